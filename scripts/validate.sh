#!/usr/bin/env bash
# Runs the suite validator long: builds the tests under the sanitizers (as scripts/test.sh does), or with
# --release optimised without them (faster; in build-validate/), then runs
# the bundles' life cycle and, for every working plug-in at once, random cases until --cases N of them
# passed or --seconds S went by (per plug-in). A failing case prints its seed and the fxhost command that
# runs it again, and leaves its files in the build's validator-failures/.
#   scripts/validate.sh --cases 20000 --seconds 3600 [--seed S] [--plug-in Tosquel] [--release]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build-tests"
type=Sanitize
cases=1000
seconds=0
seed=$(date +%s)
plugins=(Yarvex Zelbrin Pardune Lusketh Tosquel Drumbrel Corvaly Quintar Embrisk Vesselor Grelvin Nolvatch Mirabec)
while [ $# -gt 0 ]; do
    case "$1" in
        --cases) cases="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --plug-in) plugins=("$2"); shift 2 ;;
        --release) build="$top/build-validate"; type=RelWithDebInfo; shift ;;
        *) echo "validate.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
"$top/scripts/build.sh" "$build" -DFX_BUILD_TESTS=ON -DFX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=$type
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
validator="$build/bin/fx_validator"
logs="$build/validator-logs"
mkdir -p "$logs"
echo "seed $seed, up to $cases cases per plug-in${seconds:+, $seconds seconds each}"
"$validator" --gtest_filter='BundleLifecycle.*' --seed "$seed"
pids=()
for plugin in "${plugins[@]}"; do
    FXSIM_PREFS_DIR="$logs/prefs-$plugin" "$validator" --gtest_filter="*/$plugin" --seed "$seed" \
        --cases "$cases" --seconds "$seconds" --keep-going 1 --folder "$build/validator-failures" \
        > "$logs/$plugin.log" 2>&1 &
    pids+=($!)
done
failed=0
for index in "${!plugins[@]}"; do
    log="$logs/${plugins[$index]}.log"
    wait "${pids[$index]}" || failed=1
    grep -h "case(s), " "$log" || tail -20 "$log"
    grep -h "failed (" "$log" || true
done
[ "$failed" = 0 ] || echo "failing cases are listed in $logs with the commands that run them again"
exit $failed
