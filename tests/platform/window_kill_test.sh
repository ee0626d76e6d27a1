#!/usr/bin/env bash
# The window program killed with SIGKILL at random moments while it meters a simulated
# line: every line of its log stays whole. The next program to prepare the log (here
# tarivo-cli, whose writer is the same) completes a killed connection's line from its
# marker. Runs offscreen in a folder of its own, with a copy of the program there, so that
# its settings and logs are written nowhere else.
set -u
tarivo=${TARIVO:?TARIVO names the tarivo binary}
cli=${TARIVO_CLI:?TARIVO_CLI names the tarivo-cli binary}
runs=${RUNS:-20}
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cp "$tarivo" "$work/tarivo"
: >"$work/tarivo.INI"  # a portable copy: its files stay in its folder
mkdir "$work/netz"
printf '[Internet]\r\nVerbindungsaufbau=1\r\n' >"$work/netz/simnet-phonebook.ini"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" DISPLAY=":tarivo-kill-$$"
for ((run = 1; run <= runs; run++)); do
  "$work/tarivo" /N:sim:"$work/netz" /T:"17.03.1999 10:00:00" >/dev/null 2>&1 &
  pid=$!
  sleep 0.5
  "$cli" sim dial Internet --dir "$work/netz" >/dev/null
  # Killed at a moment between the dial and some units into the connection.
  sleep "$((RANDOM % 3 + 1)).$((RANDOM % 10))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  "$cli" sim hangup --dir "$work/netz" >/dev/null
  # The next writer prepares the log, completing a killed line, and adds one of its own.
  "$cli" rate --start "17.03.1999 12:00:00" --duration 0:00:05 --log "$work/tarivo.LOG" \
    >/dev/null 2>"$work/rate.err" || { echo "FAIL run $run: $(cat "$work/rate.err")"; exit 1; }
done
# Every line reads: a glued or cut line would stop the summary with a conversion message.
if ! summary=$("$cli" summary "$work/tarivo.LOG" --json 2>"$work/summary.err"); then
  echo "FAIL the log has a broken line: $(cat "$work/summary.err")"
  cat "$work/tarivo.LOG"
  exit 1
fi
rows=$(grep -o '"rows":[0-9]*' <<<"$summary" | grep -o '[0-9]*')
if ((rows < runs)); then
  echo "FAIL $rows lines after $runs runs"
  exit 1
fi
if grep -c 'unvollständig' "$work/tarivo.LOG" >/dev/null && [[ -e "$work/tarivo.ERR" ]]; then
  echo "FAIL a marker was left behind"
  exit 1
fi
echo "ok   $runs kills, $rows whole lines"
