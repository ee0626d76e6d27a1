#!/usr/bin/env bash
# The window program killed with SIGKILL while it meters a simulated line that moves data
# (the first bytes as it comes up, before the meter's first count), and started again while
# the line stays up: the line the kill left is completed from its
# marker, the restarted meter goes on from the counters in the marker, and the two lines
# hold every byte the line moved, exactly. Offscreen, in a folder of its own.
set -u
tarivo=${TARIVO:?TARIVO names the tarivo binary}
cli=${TARIVO_CLI:?TARIVO_CLI names the tarivo-cli binary}
work=$(mktemp -d)
trap 'kill -9 $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cp "$tarivo" "$work/tarivo"
: >"$work/tarivo.INI"
mkdir "$work/netz"
printf '[Internet]\r\nVerbindungsaufbau=1\r\n' >"$work/netz/simnet-phonebook.ini"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" DISPLAY=":tarivo-bytes-$$"
sim() { "$cli" sim "$@" --dir "$work/netz" >/dev/null; }
fail() {
  echo "FAIL $*"
  cat "$work/tarivo.LOG" 2>/dev/null
  exit 1
}
# Waits up to ten seconds for a condition.
wait_for() {
  for ((i = 0; i < 100; i++)); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
# The bytes received of the log lines and the marker's tail in the files named, added up.
bytes_of() {
  local sum=0 e
  # The marker's own line of the line's counters is no line's bytes.
  for e in $(cat "$@" 2>/dev/null | grep -v '^Leitung=' | grep -o '{E=[0-9]*' | tr -d '{E='); do
    sum=$((sum + e))
  done
  echo "$sum"
}
start() {
  "$work/tarivo" /N:sim:"$work/netz" /T:"17.03.1999 10:00:00" >/dev/null 2>&1 &
  pid=$!
}
# The log holds $1 whole lines and the head of the line being metered.
metering_after() {
  [[ -e $work/tarivo.ERR && $(tail -c 1 "$work/tarivo.LOG") == " " ]] &&
    (($(grep -c '{E=' "$work/tarivo.LOG") == $1))
}

start
sim dial Internet
# Moved as the line comes up, before the meter's first count: counted all the same.
sim traffic --received 100000 --sent 50000
wait_for 'metering_after 0' || fail "the meter did not start"
# Moved at once while metering; the kill comes before the marker has them or after.
sim traffic --received 40000 --sent 20000
lines=0
for kill_after in 0 4; do
  sleep "$kill_after"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  start
  # The restarted program completes the killed line, then meters the line again.
  lines=$((lines + 1))
  wait_for "metering_after $lines" || fail "no meter after restart $lines"
  sim traffic --received 5000 --sent 2500
done
# The meter sees a line's bytes at its ticks, and a line that has gone shows none: the
# last ones are in once the marker, which follows them, has them with the lines before.
wait_for '(($(bytes_of "$work/tarivo.LOG" "$work/tarivo.ERR") == 150000))' ||
  fail "the marker did not follow the bytes"
sim hangup
wait_for '[[ ! -e $work/tarivo.ERR ]] && (( $(grep -c "{E=" "$work/tarivo.LOG") == 3 ))' ||
  fail "the lines were not all logged"
kill "$pid"
wait "$pid" 2>/dev/null
received=0 sent=0
while read -r e s; do
  received=$((received + e)) sent=$((sent + s))
done < <(grep -o '{E=[0-9]* S=[0-9]*}' "$work/tarivo.LOG" | tr -d '{}ES=')
if ((received != 150000 || sent != 75000)); then
  fail "the lines hold $received / $sent bytes, the line moved 150000 / 75000"
fi
echo "ok   3 lines of one connection killed twice hold 150000 / 75000 bytes"
