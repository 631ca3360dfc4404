#!/usr/bin/env bash
# Builds the suite with its tests under AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test. A finding stops the test that made it, which then fails.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh" "$top/build-tests" -DFX_BUILD_TESTS=ON -DFX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$top/build-tests" --output-on-failure --parallel "$(nproc)"
