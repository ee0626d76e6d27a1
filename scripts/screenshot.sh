#!/usr/bin/env bash
# Takes the screenshots for the README: the main window of Tarivo under Xvfb, metering a
# connection of the simulated network (doc/tarivo.png), and the tariff overview as its form
# test leaves it (doc/tarifuebersicht.png), and the log viewer (doc/logdatei.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARIVO_BUILD_DIR:-$root/build}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
display=:93
Xvfb $display -screen 0 640x480x24 >/dev/null 2>&1 &
sleep 1
printf '[Internet]\r\nVerbindungsaufbau=1\r\n' >"$work/simnet-phonebook.ini"
DISPLAY=$display "$build/tarivo" /N:sim:"$work" /T:"15.03.1999 14:05:00" >/dev/null 2>&1 &
sleep 2
"$build/tarivo-cli" sim dial Internet --dir "$work" >/dev/null
sleep "${SCREENSHOT_SECONDS:-95}"
DISPLAY=$display xwd -root -silent | xwdtopnm 2>/dev/null |
  pnmcut -left 326 -top 328 -width 222 -height 71 | pnmscale 2 | pnmtopng >"$root/doc/tarivo.png"
"$build/tarivo-cli" sim hangup --dir "$work" >/dev/null
echo "doc/tarivo.png"
TARIVO_SCREENSHOT="$root/doc/tarifuebersicht.png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-noreset" "$build/tests/tarivo_tariff_overview_tests" >/dev/null
echo "doc/tarifuebersicht.png"
TARIVO_SCREENSHOT="$root/doc/logdatei.png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-noreset" "$build/tests/tarivo_log_viewer_tests" >/dev/null
echo "doc/logdatei.png"
