#!/usr/bin/env bash
# Builds the suite and runs the main job through the command-line host: every plug-in bundle is loaded
# as the host loads it and its menu items are listed with help texts and enable states.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh" "$top/build" -DFX_BUILD_TESTS=OFF
"$top/build/bin/fxhost" list "$@"
