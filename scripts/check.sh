#!/usr/bin/env bash
# The checks beyond the tests' own build: the sources are formatted as .clang-format says; everything
# builds with clang (in the fuzz targets' build folder, whose libraries it shares), the tests compiled
# only for clang's warnings, which it gives before generating code; the suite and its benchmarks build
# fully optimised (-O3) with GCC. Warnings are errors in every build, so what only one compiler or only
# the optimiser reports does not land.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/format.sh" --check
"$top/scripts/fuzz.sh" -a
"$top/scripts/build.sh" "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DFX_BUILD_TESTS=OFF
