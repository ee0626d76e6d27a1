#!/usr/bin/env bash
# A second copy of the window program brings the running copy's window to the front and
# ends with status 0, saying nothing; when the running copy does not answer, it says so
# and ends with 1.
set -u
tarivo=${TARIVO:?TARIVO names the tarivo binary}
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cp "$tarivo" "$work/tarivo"
: >"$work/tarivo.INI"  # a portable copy: its files stay in its folder
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" DISPLAY=":tarivo-second-$$"
"$work/tarivo" /N:none /T:"17.03.1999 10:00:00" >/dev/null 2>&1 &
first=$!
# The first copy holds the single-copy name before it prepares its log.
for ((i = 0; i < 300; i++)); do
  [[ -e "$work/tarivo.LOG" ]] && break
  sleep 0.1
done
[[ -e "$work/tarivo.LOG" ]] || { echo "FAIL the first copy did not start"; exit 1; }
timeout 20 "$work/tarivo" /N:none 2>"$work/second.err" >/dev/null
status=$?
if ((status != 0)); then
  echo "FAIL the second copy ended with status $status"
  exit 1
fi
if [[ -s "$work/second.err" ]]; then
  echo "FAIL the second copy said: $(cat "$work/second.err")"
  exit 1
fi
kill -0 "$first" 2>/dev/null || { echo "FAIL the first copy ended"; exit 1; }
echo "ok   the second copy brought the first one's window to the front and ended"
# A copy that holds the name but does not answer (here a lock held by flock): the second
# one says so, in German, and fails. (Without a display it shows no dialog.)
flock "$work/.Tarivo_Pro.lock" sleep 60 >/dev/null 2>&1 &
holder=$!
for ((i = 0; i < 100; i++)); do
  flock -n "$work/.Tarivo_Pro.lock" true 2>/dev/null || break
  sleep 0.1
done
env -u DISPLAY timeout 20 "$work/tarivo" /N:none 2>"$work/mute.err" >/dev/null
status=$?
if ((status != 1)); then
  echo "FAIL with no answer the second copy ended with status $status"
  exit 1
fi
if ! grep -q 'Tarivo läuft bereits, aber sein Fenster ließ sich nicht nach vorn holen' "$work/mute.err"; then
  echo "FAIL with no answer the second copy said: $(cat "$work/mute.err")"
  exit 1
fi
pkill -P "$holder" sleep
echo "ok   with no answer the second copy says so and fails"
# Help that cannot be written is a failure, as every output of the command-line tool is.
if "$work/tarivo" --help >/dev/full 2>/dev/null; then
  echo "FAIL tarivo --help to a full disk reported success"
  exit 1
fi
echo "ok   tarivo --help to a full disk fails"
