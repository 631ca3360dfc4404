#!/usr/bin/env bash
# Compiler launcher for sources compiled only for their diagnostics: runs the compile with
# -fsyntax-only (clang reports its warnings before generating code) and leaves an empty object behind,
# so the build counts the source as done until it changes. Precompiled headers are made as usual.
set -euo pipefail
case " $* " in
    *" -emit-pch "*) exec "$@" ;;
esac
output=
previous=
for argument in "$@"; do
    [ "$previous" = "-o" ] && output="$argument"
    previous="$argument"
done
"$@" -fsyntax-only
: > "$output"
