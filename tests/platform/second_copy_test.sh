#!/usr/bin/env bash
# A second copy of the window program ends at once with status 0 and says on standard
# error that Tarivo is already running (a window would say nothing: nobody reads it there).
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
if ! grep -q '^Tarivo läuft bereits\.$' "$work/second.err"; then
  echo "FAIL the second copy said: $(cat "$work/second.err")"
  exit 1
fi
kill -0 "$first" 2>/dev/null || { echo "FAIL the first copy ended"; exit 1; }
echo "ok   the second copy said so and ended"
# Help that cannot be written is a failure, as every output of the command-line tool is.
if "$work/tarivo" --help >/dev/full 2>/dev/null; then
  echo "FAIL tarivo --help to a full disk reported success"
  exit 1
fi
echo "ok   tarivo --help to a full disk fails"
