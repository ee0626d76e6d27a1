#!/usr/bin/env bash
# Configures and builds everything into build/ (or $TARIVO_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARIVO_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARIVO_WERROR=ON >/dev/null
cmake --build "$build" --parallel
