#!/usr/bin/env bash
# The checks beyond the tests' own build: the sources are formatted as .clang-format says; everything,
# the tests too, builds with clang; the suite builds fully optimised (-O3) with GCC. Warnings are errors
# in every build, so what only one compiler or only the optimiser reports does not land.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/format.sh" --check
"$top/scripts/deps.sh" --clang
CC=clang CXX=clang++ "$top/scripts/build.sh" "$top/build-clang" -DCMAKE_BUILD_TYPE= -DFX_BUILD_TESTS=ON
"$top/scripts/build.sh" "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DFX_BUILD_TESTS=OFF
