#!/usr/bin/env bash
# A short demonstration for a machine without a display: the window program under Xvfb
# (with openbox and a tray) on a Wednesday morning of March 1999, the simulated "Internet"
# dialed, a minute metered and hung up. Prints the log line and the path of a screenshot
# of the metering window, and ends every process it started.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARIVO_BUILD_DIR:-$root/build}
TARIVO=$build/tarivo
TARIVO_CLI=$build/tarivo-cli
scenario=demo
screenshots=$build/demo
seconds=${DEMO_SECONDS:-60}
source "$root/tests/desktop/session.sh"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config HOME=$work QT_QPA_PLATFORM=xcb

echo "Kein Bildschirm gefunden: Tarivo zeigt eine Vorführung unter Xvfb (etwa $seconds Sekunden)."
start_x
start_trayer
prepare_tarivo
start_tarivo
echo "Tarivo läuft (17.03.1999 10:00 Uhr, City Call). Gewählt wird \"Internet\"."
sim dial Internet
# Once the line is up it moves data, which the window counts beside the time.
until_true 15 "die Leitung steht" eval '"$TARIVO_CLI" sim status --dir "$work/netz" | grep -q verbunden'
sim traffic --rate 12000
echo "Die Leitung steht und bewegt 12 kB je Sekunde in jede Richtung."
for ((elapsed = 0; elapsed < seconds; elapsed += 10)); do
  sleep "$((seconds - elapsed < 10 ? seconds - elapsed : 10))"
  echo "  ... $((elapsed + 10 > seconds ? seconds : elapsed + 10)) s gezählt"
done
mkdir -p "$screenshots"
shot "$screenshots/tarivo-vorfuehrung.png" "$window"
sim hangup
wait_for_log_line 0
echo "Aufgelegt. Die Zeile der Logdatei:"
echo "  $line"
echo "Bildschirmfoto des zählenden Fensters: $screenshots/tarivo-vorfuehrung.png"
