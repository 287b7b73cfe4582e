#!/usr/bin/env bash
# Runs the core test programs once under AddressSanitizer and
# UndefinedBehaviorSanitizer. They are built in the fuzz targets' folder
# (build-fuzz/, clang), whose libraries already carry both sanitizers, so the
# two stages share one build. The window tests are left out: under the
# sanitizers they take longer than the rest of the CI run together, and the
# windows sit on the same core.
set -euo pipefail
cd "$(dirname "$0")/.."
core_tests=(test_model test_records test_pictures test_events test_maps test_script test_config test_sheets test_cli test_demo test_update)
CC=clang CXX=clang++ BUILD_DIR=build-fuzz VASTOR_CMAKE_ARGS="-DVASTOR_FUZZ=ON" \
  bash scripts/build.sh --target "${core_tests[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
regex="^($(IFS='|'; echo "${core_tests[*]}"))\$"
ctest --test-dir build-fuzz --output-on-failure --parallel "$(nproc)" --timeout 1200 -R "$regex"
