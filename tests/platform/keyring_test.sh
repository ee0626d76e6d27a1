#!/usr/bin/env bash
# Runs the keyring tests: with a real Secret Service (gnome-keyring-daemon on the private
# session bus of dbus-run-session, unlocked with a test password, in a home folder of its
# own), and on a private bus that has no keyring and starts none.
#   keyring_test.sh TESTS BUS_CONFIG
set -u
tests=$1
bus_config=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run"
chmod 700 "$home/run"
export HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config

with_keyring() {
  printf 'tarivo-test' | gnome-keyring-daemon --unlock --components=secrets --foreground \
    >"$home/keyring.out" 2>&1 &
  local keyring=$!
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
      grep -q 'boolean true' && break
    sleep 0.1
  done
  "$tests" --gtest_filter='WithKeyring.*'
  local status=$?
  kill "$keyring" 2>/dev/null
  wait "$keyring" 2>/dev/null
  return $status
}
export -f with_keyring
export home tests

dbus-run-session --config-file="$bus_config" -- bash -c with_keyring || exit 1
dbus-run-session --config-file="$bus_config" -- "$tests" --gtest_filter='WithoutKeyring.*'
