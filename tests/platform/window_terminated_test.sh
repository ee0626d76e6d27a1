#!/usr/bin/env bash
# The window program ended by SIGTERM (a logout, systemctl, kill) while its settings file
# still holds an older copy's password and no keyring answers: it ends at once, asking and
# showing nothing, and the password stays in the file where it was. Offscreen, in a folder
# of its own, on a session bus that is not there.
set -u
tarivo=${TARIVO:?TARIVO names the tarivo binary}
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cp "$tarivo" "$work/tarivo"
printf '[Internet]\r\n1=geheim\r\n' >"$work/tarivo.INI"
mkdir "$work/netz"
printf '[Internet]\r\nVerbindungsaufbau=1\r\n' >"$work/netz/simnet-phonebook.ini"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" DISPLAY=":tarivo-term-$$"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
"$work/tarivo" /N:sim:"$work/netz" /T:"17.03.1999 10:00:00" >/dev/null 2>&1 &
pid=$!
# Up once its log is prepared.
for ((i = 0; i < 100; i++)); do [[ -e $work/tarivo.LOG ]] && break; sleep 0.1; done
[[ -e $work/tarivo.LOG ]] || { echo "FAIL the program did not start"; exit 1; }
sleep 1
kill -TERM "$pid"
# Two seconds are the goal; the bound is far above it, only so that a hang fails.
for ((i = 0; i < 100; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL still running 10 s after SIGTERM"
  exit 1
fi
grep -q '^1=geheim' "$work/tarivo.INI" || { echo "FAIL the password left the file:"; cat "$work/tarivo.INI"; exit 1; }
echo "ok   ended after SIGTERM in $((i / 10)).$((i % 10)) s, the password where it was"
