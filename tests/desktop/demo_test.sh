#!/usr/bin/env bash
# The demonstration of run.sh on a machine without a display: it prints a whole log line
# and the path of a screenshot that exists, and leaves none of its processes behind.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
session_file=$(mktemp)
trap 'rm -f "$session_file"' EXIT
# In a session of its own, so that whatever it leaves running can be found by the session.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY DEMO_SECONDS=5 TARIVO_BUILD_DIR="$TARIVO_BUILD" \
  setsid --wait bash -c 'echo $$ >"$1"; exec dbus-run-session -- "$2"' _ "$session_file" \
  "$root/scripts/demo.sh" 2>/dev/null)
status=$?
((status == 0)) || { echo "FAIL die Vorführung endet mit $status: $out"; exit 1; }
grep -Eq '^  [A-Z][a-z]\. 17\.03\.1999 10:00:[0-9]{2} 10:00:[0-9]{2} 00:00:[0-9]{2} C V +1 +0,12 \{E=[0-9]+ S=[0-9]+\} Internet$' <<<"$out" ||
  { echo "FAIL keine Logzeile: $out"; exit 1; }
picture=$(sed -n 's/^Bildschirmfoto des zählenden Fensters: //p' <<<"$out")
[[ -s $picture ]] || { echo "FAIL kein Bildschirmfoto: $out"; exit 1; }
# A process that is ending (the session bus that dbus-run-session has just told to go,
# shown as "[dbus-daemon]") may still be listed for a moment: the session is given up to
# ten seconds to empty.
session_left() {
  ps -eo sid=,stat=,args= | awk -v sid="$(cat "$session_file")" '$1 == sid && $2 !~ /Z/'
}
for ((i = 0; i < 100; i++)); do
  left=$(session_left)
  [[ -z $left ]] && break
  sleep 0.1
done
if [[ -n $left ]]; then
  echo "FAIL Prozesse der Vorführung laufen noch: $left"
  pkill -KILL -s "$(cat "$session_file")"
  exit 1
fi
echo "ok   $(grep 'Internet$' <<<"$out" | sed 's/^ *//')"
