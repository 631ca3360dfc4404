#!/usr/bin/env bash
# Writes the functions a bundle runs while it starts (loaded, main, init, its menu items enumerated), as
# fxhost list runs every bundle of an optimised build under callgrind, one mangled name a line. The
# bundles' link lays these functions out first and together (cmake/BundleStartOrder.txt), so that a start
# faults in a page or two of code rather than one for each function scattered through the bundle.
#
#   scripts/bundle-start-order.sh [BUILD] > cmake/BundleStartOrder.txt
#
# BUILD is an optimised build folder (default build-release). A name the bundles no longer define is
# passed over by the link, so a list left behind by a change only lays out less well.
set -euo pipefail

build=$(cd "${1:-build-release}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One process for each bundle (a bundle loaded where another was unloaded would be profiled under the
# other's names). The profile's second part is the start: parts end before the bundle is loaded and after
# its items are enumerated.
for bundle in "$build"/bundles/*.so; do
    name=$(basename "$bundle" .so)
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/$name.%p" \
        --dump-before='_ZN12LoadedBundle4Load*' --dump-after='_ZN12LoadedBundle9Enumerate*' \
        "$build/bin/fxhost" --bundles "$build/bundles" list "$name" > /dev/null 2> "$work/$name.log"
done

echo "# Functions the bundles run while they start, laid out first and together by the link."
echo "# Written by scripts/bundle-start-order.sh from an optimised build; see there."
for part in "$work"/*.*.2; do
    callgrind_annotate --threshold=100 "$part" 2> /dev/null |
        awk -v bundles="$build/bundles/" 'index($0, "[" bundles) {
            name = $0
            sub(/ \[.*$/, "", name)
            sub(/^.*\?\?\?:/, "", name)
            sub(/^[^ ]*:/, "", name)
            sub(/'"'"'[0-9]+$/, "", name)
            if (name !~ /^0x/) print name
        }'
done | LC_ALL=C sort -u
