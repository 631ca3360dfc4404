#!/usr/bin/env bash
# Configures and builds into a build folder: scripts/build.sh [folder] [extra CMake options...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$top/build}"
shift || true
"$top/scripts/deps.sh"
mkdir -p "$folder"
cmake -S "$top" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$folder/configure.log" 2>&1 ||
    { cat "$folder/configure.log"; exit 1; }
# Ninja chooses the number of jobs unless CMAKE_BUILD_PARALLEL_LEVEL is set.
cmake --build "$folder"
