#!/usr/bin/env bash
# Takes the screenshots for the README. The main window metering a connection, its menu
# and the redial dialog come from the desktop tests (an X session with openbox and a tray,
# driven with xdotool): doc/tarivo.png, doc/menu.png, doc/wahlwiederholung.png, and the
# budget window and a budget's message: doc/budget.png, doc/budget-meldung.png. The tariff
# overview and the log viewer come from their form tests: doc/tarifuebersicht.png,
# doc/logdatei.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARIVO_BUILD_DIR:-$root/build}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
for scenario in dial_from_menu busy_redial budget_notification; do
  TARIVO="$build/tarivo" TARIVO_CLI="$build/tarivo-cli" SCREENSHOTS="$shots" \
    TEST_WINDOW="$build/tests/tarivo_test_window" \
    dbus-run-session -- bash "$root/tests/desktop/desktop_test.sh" "$scenario" 2>/dev/null
done
pngtopnm "$shots/tarivo-zaehlt.png" | pnmscale 2 | pnmtopng >"$root/doc/tarivo.png"
cp "$shots/menu.png" "$root/doc/menu.png"
cp "$shots/wahlwiederholung.png" "$root/doc/wahlwiederholung.png"
cp "$shots/budget.png" "$root/doc/budget.png"
cp "$shots/budget-meldung.png" "$root/doc/budget-meldung.png"
echo "doc/tarivo.png doc/menu.png doc/wahlwiederholung.png doc/budget.png doc/budget-meldung.png"
TARIVO_SCREENSHOT="$root/doc/tarifuebersicht.png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-noreset" "$build/tests/tarivo_tariff_overview_tests" >/dev/null
echo "doc/tarifuebersicht.png"
TARIVO_SCREENSHOT="$root/doc/logdatei.png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-noreset" "$build/tests/tarivo_log_viewer_tests" >/dev/null
echo "doc/logdatei.png"
