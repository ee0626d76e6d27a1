#!/usr/bin/env bash
# Configures and builds everything into build/ (or $TARIVO_BUILD_DIR), as
# RelWithDebInfo (or $TARIVO_BUILD_TYPE); a warning fails the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARIVO_BUILD_DIR:-$root/build}
type=${TARIVO_BUILD_TYPE:-RelWithDebInfo}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DTARIVO_WERROR=ON >/dev/null
cmake --build "$build" --parallel
