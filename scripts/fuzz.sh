#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang into build-fuzz and runs each for
# SECONDS (default 300) at once, starting from the seed corpus; a finding stops its
# harness and is kept in build-fuzz/findings.
#   ./scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARIVO_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-300}
"$root/scripts/setup.sh"
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARIVO_FUZZ=ON -DTARIVO_WINDOW_PROGRAM=OFF -DTARIVO_BENCHMARKS=OFF -DBUILD_TESTING=OFF \
  >/dev/null
cmake --build "$build" --parallel --target ini_fuzz log_fuzz sim_fuzz readers_fuzz ruleset_fuzz
mkdir -p "$build/findings"
status=0
pids=()
for harness in ini log sim readers ruleset; do
  corpus="$build/corpus/$harness"
  mkdir -p "$corpus"
  cp -n "$root/tests/fuzz/corpus/$harness/"* "$corpus/" 2>/dev/null || true
  # Every ruleset that comes with the program is a valid input of its reader.
  [[ $harness == ruleset ]] && cp -n "$root/rulesets/"*.rst "$corpus/"
  # A harness that traps on a valid input would find faults where there are none and be
  # blind to the real ones: each seed, all valid, must pass first.
  if ! "$build/tests/fuzz/${harness}_fuzz" -runs=0 "$root/tests/fuzz/corpus/$harness" \
    $([[ $harness == ruleset ]] && echo "$root/rulesets") >"$build/$harness-seeds.log" 2>&1; then
    echo "$harness: eine gültige Eingabe gilt als Fund, siehe $build/$harness-seeds.log"
    exit 1
  fi
  "$build/tests/fuzz/${harness}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$harness-" "$corpus" >"$build/$harness.log" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  harness=(ini log sim readers ruleset)
  if ! wait "${pids[$i]}"; then
    echo "${harness[$i]}: Fund, siehe $build/${harness[$i]}.log"
    status=1
  fi
done
for harness in ini log sim readers ruleset; do
  echo "$harness: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$harness.log" | grep -o '[0-9]*$') Läufe"
done
exit $status
