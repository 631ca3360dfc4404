#!/usr/bin/env bash
# Formats the C++ sources with .clang-format: scripts/format.sh rewrites them, scripts/format.sh --check
# only lists the files it would change and fails when there are any.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh" --format
cd "$top"
mapfile -t sources < <(find bench framework fuzz host platform plugins tests tools \
    -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run -Werror "${sources[@]}"
else
    clang-format -i "${sources[@]}"
fi
