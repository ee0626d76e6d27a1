#!/bin/bash
# The window program's use of a core over 60 seconds on the simulated line, idle, while
# metering and while metering a line that moves data, beside the goals (0.03 %, 0.08 %, and
# no more than 0.01 % beyond metering without data): under Xvfb with openbox and trayer's
# tray, as the desktop tests run it.
#
#     bench/window_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
work=$(mktemp -d /tmp/tarivo-cpu-XXXXXX)
display=:$((60 + RANDOM % 200))
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
trayer --edge bottom >/dev/null 2>&1 &
pids+=($!)
sleep 1
cp "$build/tarivo" "$work/"
: >"$work/tarivo.INI"  # a portable copy: its data stay in its folder
mkdir "$work/netz"
(cd "$work" && exec ./tarivo /N:sim:"$work/netz/" /T:"17.03.1999 10:00:00") >/dev/null 2>&1 &
tarivo=$!
pids+=($tarivo)
sleep 4
# Nanoseconds on a core of all the program's threads.
used() { cat /proc/"$tarivo"/task/*/schedstat | awk '{s += $1} END {print s}'; }
share() {
  local before after
  before=$(used)
  sleep "$seconds"
  after=$(used)
  echo "scale=4; ($after - $before) / 10000000 / $seconds" | bc
}
echo "idle:     $(share) % of a core in $seconds s (goal 0.03 %)"
"$build/tarivo-cli" sim dial Internet --dir "$work/netz/" >/dev/null
sleep 6
metering=$(share)
echo "metering: $metering % of a core in $seconds s (goal 0.08 %)"
"$build/tarivo-cli" sim traffic --rate 50000 --dir "$work/netz/" >/dev/null
sleep 2
with_data=$(share)
echo "with data: $with_data % of a core in $seconds s, $(echo "scale=4; $with_data - $metering" | bc) % beyond metering (goal 0.01 %)"
