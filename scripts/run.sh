#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program's main job: for now the meter
# of tarivo-cli pricing an example connection (arguments are passed on to `tarivo-cli rate`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARIVO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
if [[ $# -eq 0 ]]; then
  set -- --start "15.03.1999 14:05:33" --duration 0:16:37 --name Internet
fi
exec "$build/tarivo-cli" rate "$@"
