#!/usr/bin/env bash
# Builds the fuzz targets under fuzz/ with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each on its seed corpus and mutations of it. A finding (a crash, a sanitizer
# report, a leak, a broken property, an input that runs longer than 10 seconds) fails the script; the
# input that caused it is kept in build-fuzz/findings/<target>/.
#
#   scripts/fuzz.sh                                  every target for 20 seconds
#   scripts/fuzz.sh -t 600 stored_records            one target for ten minutes
#   scripts/fuzz.sh -n 10000000 selection action_script
#                                                    targets for ten million executions each
#   scripts/fuzz.sh -a                               builds every target and compiles the tests for
#                                                    clang's warnings; runs none
#
# Targets: preferences_file, legacy_preferences, resource_file, stored_records, text_conversions,
# raw_texts, text_expressions, serialized_blocks, shapes, selection, action_script, score_file,
# settings_conversion, nolvatch_settings, mirabec_stored_items, mirabec_settings. New inputs a run finds
# go to build-fuzz/corpus/<target>; the committed seeds in fuzz/corpus/<target> are only read.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-fuzz"
limit=(-max_total_time=20)
buildAll=0
while getopts "t:n:a" option; do
    case "$option" in
        t) limit=(-max_total_time="$OPTARG") ;;
        n) limit=(-runs="$OPTARG") ;;
        a) buildAll=1 ;;
        *) sed -n '2,17p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(preferences_file legacy_preferences resource_file stored_records text_conversions raw_texts
             text_expressions serialized_blocks shapes selection action_script score_file settings_conversion
             nolvatch_settings mirabec_stored_items mirabec_settings)
fi

"$top/scripts/deps.sh" --fuzz
mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DFX_FUZZ=ON \
    -DFX_BUILD_TESTS=ON -DFX_TESTS_DIAGNOSTICS_ONLY=ON -DFX_BUILD_BENCH=OFF > "$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
if [ "$buildAll" -eq 1 ]; then
    exec cmake --build "$build"
fi
cmake --build "$build" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One target per core at a time: each run is a single process, so side by side they take the time of
# the longest column, not the sum.
run_target() {
    local target="$1" log="$build/findings/$1/run.log"
    "$build/bin/${target}_fuzz" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target/" "$build/corpus/$target" "$top/fuzz/corpus/$target" \
        > "$log" 2>&1
}
report() {
    local target="$1" status="$2" log="$build/findings/$1/run.log"
    echo "== $target"
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "fuzz.sh: $target found a fault; the input is in $build/findings/$target/" >&2
        return 1
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$log" || true
}

declare -A running=()
failed=0
finish_one() {
    local pid status=0
    wait -n -p pid "${!running[@]}" || status=$?
    report "${running[$pid]}" "$status" || failed=1
    unset "running[$pid]"
}
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    while [ "${#running[@]}" -ge "$(nproc)" ]; do finish_one; done
    run_target "$target" &
    running[$!]="$target"
done
while [ "${#running[@]}" -gt 0 ]; do finish_one; done
exit "$failed"
