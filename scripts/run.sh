#!/usr/bin/env bash
# Builds the suite and runs the main job through the command-line host: Yarvex beams a selection of an
# example score; the changed score is written to build/string-quartet.out.json and the changes are shown.
# Arguments, when given, go to fxhost instead (for example: list, or run Yarvex score.json --measures 2-3).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh" "$top/build" -DFX_BUILD_TESTS=OFF
if [ $# -gt 0 ]; then
    exec "$top/build/bin/fxhost" "$@"
fi
# The main job runs from the top folder, so that what it prints names its files relative to it.
cd "$top"
exec build/bin/fxhost run Yarvex examples/string-quartet.json --measures 1:3-3 --staves 1-2 \
    --output build/string-quartet.out.json
