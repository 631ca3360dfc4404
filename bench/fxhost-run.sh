#!/usr/bin/env bash
# One run of plugin_run_bench alone, exactly as it runs it: a fresh `fxhost run --timings` process with the
# plug-in's actions on its generated score, in an empty folder with an empty preferences folder. The command
# comes from plugin_run_bench's own list of runs (--print-command); the score is written the first time to
# BUILD/bench-scores. Prints what fxhost prints after its change list (the timings and resident figures) and
# the process's CPU time and resident peak; with --callgrind, runs it under valgrind's callgrind instead and
# prints the instructions counted, in all and in the functions of each step, the profile staying in
# BUILD/callgrind/ for callgrind_annotate.
#
#   bench/fxhost-run.sh [-B BUILD] PLUG-IN MEASURES [--callgrind]
#
#   -B BUILD     the build folder (default build-release)
#
# For instance: bench/fxhost-run.sh Pardune 1000 --callgrind
set -euo pipefail

build="build-release"
while getopts "B:" option; do
    case $option in
        B) build=$OPTARG ;;
        *) sed -n '2,14p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ] || { [ $# -eq 3 ] && [ "$3" != --callgrind ]; } || [ $# -gt 3 ]; then
    sed -n '2,14p' "$0" >&2
    exit 2
fi
plugin=$1 measures=$2 callgrind=${3:-}
build=$(realpath "$build")

command=()
listed=$("$build/bin/plugin_run_bench" --scores="$build/bench-scores" --print-command="$plugin/$measures")
mapfile -t command <<< "$listed"

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
mkdir "$run/prefs"
cd "$run"
export FXSIM_PREFS_DIR=$run/prefs
status=0
if [ "$callgrind" = --callgrind ]; then
    command -v valgrind > /dev/null || { echo "fxhost-run.sh: valgrind is missing (apt-get install valgrind)" >&2; exit 1; }
    mkdir -p "$build/callgrind"
    profile="$build/callgrind/fxhost.$plugin.$measures.$(date +%Y%m%d-%H%M%S).$$.out"
    valgrind --tool=callgrind --callgrind-out-file="$profile" "${command[@]}" > stdout 2> stderr || status=$?
    grep -E '^(Timings|CPU time|Resident):' stdout || true
    annotated=$(callgrind_annotate --inclusive=yes --threshold=100 "$profile" 2>/dev/null)
    printf '%-22s %16s\n' instructions "$(awk '/PROGRAM TOTALS/ { print $1; exit }' <<< "$annotated")"
    # The functions of the steps the timings name, with what they call: open, run, changes, save.
    for function in OpenScores LoadedBundle::Invoke PlayStepsAfterCommand PrintChanges WriteScores; do
        count=$(awk -v name=":$function(" 'index($0, name) { print $1; exit }' <<< "$annotated")
        printf '%-22s %16s\n' "$function" "${count:-not called}"
    done
    echo "profile: $profile"
else
    # The shell's own timer gives the process's CPU time; GNU time, where installed, its resident peak too.
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f 'process: %U s user, %S s system, %M KB resident peak' -o process-time "${command[@]}" \
            > stdout 2> stderr || status=$?
    else
        TIMEFORMAT='process: %U s user, %S s system'
        { time "${command[@]}" > stdout 2> stderr || status=$?; } 2> process-time
    fi
    grep -E '^(Timings|CPU time|Resident):' stdout || true
    cat process-time
fi
if [ "$status" -ne 0 ]; then
    echo "fxhost-run.sh: fxhost exited with $status:" >&2
    grep -v '^==' stderr >&2 || true
fi
exit "$status"
