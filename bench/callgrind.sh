#!/usr/bin/env bash
# Instruction counts of benchmarks, which do not depend on the machine's load: runs a benchmark program of
# an optimised build under valgrind's callgrind, one iteration of each benchmark the filter picks, and
# prints the instructions counted and the inclusive count of each function named (its own and its callees').
#
#   bench/callgrind.sh [-B BUILD] [-c FUNCTION] PROGRAM FILTER [FUNCTION...]
#
#   -B BUILD     the build folder (default build-release)
#   -c FUNCTION  count only inside FUNCTION (callgrind's --toggle-collect), leaving out the set-up
#
# For instance, the score file opened and saved at 1,000 measures:
#   bench/callgrind.sh score_file_bench 'OpenSave' FXSim_OpenScore FXSim_SaveScore
# The profile stays in BUILD/callgrind/ for callgrind_annotate or kcachegrind. plugin_run_bench runs each
# plug-in as a fresh fxhost process: bench/fxhost-run.sh PLUG-IN MEASURES --callgrind counts one of them.
set -euo pipefail

build=build-release
collect=()
while getopts "B:c:" option; do
    case $option in
        B) build=$OPTARG ;;
        c) collect=(--collect-atstart=no "--toggle-collect=$OPTARG") ;;
        *) sed -n '2,14p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
    sed -n '2,14p' "$0" >&2
    exit 2
fi
program=$1 filter=$2
shift 2
command -v valgrind > /dev/null || { echo "callgrind.sh: valgrind is missing (apt-get install valgrind)" >&2; exit 1; }

mkdir -p "$build/callgrind"
profile="$build/callgrind/$program.$(date +%Y%m%d-%H%M%S).$$.out"  # the pid keeps parallel runs apart
valgrind --tool=callgrind --callgrind-out-file="$profile" "${collect[@]}" \
    "$build/bin/$program" --benchmark_filter="$filter" --benchmark_min_time=0 > "$profile.log" 2>&1 ||
    { cat "$profile.log" >&2; exit 1; }
grep -E '^[^=]' "$profile.log" || true

annotated=$(callgrind_annotate --inclusive=yes --threshold=100 "$profile" 2>/dev/null)
printf '%-28s %16s\n' "instructions" "$(awk '/PROGRAM TOTALS/ { print $1; exit }' <<< "$annotated")"
for function in "$@"; do
    # C++ names are followed by their parameters, C names by the object file.
    count=$(awk -v name=":$function" 'index($0, name "(") || index($0, name " [") { print $1; exit }' \
        <<< "$annotated")
    printf '%-28s %16s\n' "$function" "${count:-not called}"
done
echo "profile: $profile"
