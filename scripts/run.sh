#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarivo on the simulated dial-up network.
# Arguments are passed on to tarivo (for instance /T:"24.12.1998 10:00:00").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARIVO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
# Without a display nobody could see the window or answer it: a short demonstration runs
# instead, and ends with everything it started.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  TARIVO_BUILD_DIR="$build" exec dbus-run-session -- "$root/scripts/demo.sh"
fi
echo "Tarivo startet. Eine Verbindung wählen Sie über das Menü (rechte Maustaste) oder mit"
echo "  $build/tarivo-cli sim dial Internet"
exec "$build/tarivo" "$@"
