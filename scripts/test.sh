#!/usr/bin/env bash
# Builds the suite with its tests and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh" "$top/build" -DFX_BUILD_TESTS=ON
ctest --test-dir "$top/build" --output-on-failure --parallel "$(nproc)"
