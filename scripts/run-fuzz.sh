#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ (same
# ccache) and runs each over its seed corpus (the demo game, cut up at build
# time) for a fixed number of inputs, two targets at a time. Any crash,
# sanitizer report, leak or time-out fails the run; the input that caused it
# is kept as build-fuzz/findings/<target>-crash-* and the log beside it.
# Usage: scripts/run-fuzz.sh [RUNS [SECONDS]]
#   RUNS: inputs per target (default 3000; -1 = no limit);
#   SECONDS: a time limit per target as well (for long release runs).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3000}"
limit="${2:+-max_total_time=$2}"
CC=clang CXX=clang++ BUILD_DIR=build-fuzz VASTOR_CMAKE_ARGS="-DVASTOR_FUZZ=ON" bash scripts/build.sh --target fuzz_all

bin=$PWD/build-fuzz/bin
seeds=$PWD/build-fuzz/fuzz-corpus/seeds
work=$PWD/build-fuzz/fuzz-work
findings=$PWD/build-fuzz/findings
rm -rf "$work" "$findings"
mkdir -p "$work" "$findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

run_target() {
  local t=$1
  mkdir -p "$work/$t" "$seeds/$t"
  # New inputs go to the first folder, so the generated seeds stay as made.
  if "$bin/$t" -runs="$2" $3 -timeout=30 -rss_limit_mb=3072 -print_final_stats=1 \
      -artifact_prefix="$findings/$t-" "$work/$t" "$seeds/$t" >"$findings/$t.log" 2>&1; then
    echo "$t: ok, $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$findings/$t.log" | tail -1)"
  else
    echo "$t: FAILED (see $findings/$t.log)"
    tail -n 40 "$findings/$t.log"
    return 1
  fi
}
export -f run_target
export bin seeds work findings

targets=$(cd "$bin" && ls fuzz_* | sort)
status=0
printf '%s\n' $targets | xargs -P "$(nproc)" -I{} bash -c 'run_target {} '"$runs $limit" | tee "$findings/summary.txt" || status=1
passed=$(grep -c ': ok,' "$findings/summary.txt" || true)
failed=$(grep -c ': FAILED' "$findings/summary.txt" || true)
echo "fuzz: $passed passed, $failed failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
