#!/usr/bin/env bash
# Runs every command of the README's ```sh blocks as a reader would type it, and fails on
# the first that does not end with status 0. Those of ./build/ run in a folder of their own
# that holds a copy of tarivo-cli and a log, as a build tree does (so that the test leaves
# the real build tree alone); `cmake --install` installs into a home folder of its own.
#   readme_commands_test.sh ROOT BUILD
set -u
root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/build" "$work/home"
cp "$build/tarivo-cli" "$work/tree/build/"
: >"$work/tree/build/tarivo.INI"  # a portable copy: its files stay in its folder
"$work/tree/build/tarivo-cli" rate --start "17.03.1999 10:00:00" --duration 0:03:00 \
  --log "$work/tree/build/tarivo.LOG" --name Internet >/dev/null || { echo "FAIL no log to try with"; exit 1; }

commands=$(awk '/^```sh$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$root/README.md" |
  sed -e 's/[[:space:]]\+#.*$//' -e '/^[[:space:]]*$/d')
[[ -n $commands ]] || { echo "FAIL the README has no commands in sh blocks"; exit 1; }
ran=0
while IFS= read -r command; do
  if [[ $command == cmake\ --install* ]]; then
    (cd "$root" && HOME="$work/home" bash -c "${command/cmake --install build/cmake --install $build}") \
      >"$work/out" 2>&1
  else
    (cd "$work/tree" && HOME="$work/home" bash -c "$command") >"$work/out" 2>&1
  fi
  status=$?
  if ((status != 0)); then
    echo "FAIL '$command' ended with $status:"
    cat "$work/out"
    exit 1
  fi
  echo "ok   $command"
  ran=$((ran + 1))
done <<<"$commands"
# What the install promises is there.
[[ -x $work/home/.local/bin/tarivo-cli ]] || { echo "FAIL the install put no tarivo-cli in ~/.local/bin"; exit 1; }
echo "ok   $ran commands of the README"
