#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   --sanitize   builds into build-sanitize with the address and undefined-behaviour
#                sanitizers and runs the whole suite there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
if [[ "${1:-}" == "--sanitize" ]]; then
  build=${TARIVO_BUILD_DIR:-$root/build-sanitize}
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARIVO_WERROR=ON \
    -DTARIVO_SANITIZE=ON -DTARIVO_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" --parallel
  cd "$build"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizer.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --output-on-failure --parallel "$(nproc)"
  exit
fi
build=${TARIVO_BUILD_DIR:-$root/build}
TARIVO_BUILD_DIR="$build" "$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
