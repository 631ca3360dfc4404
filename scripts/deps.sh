#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. With --fuzz, also clang and its
# runtime libraries (libFuzzer and the sanitizers) for the fuzz targets; with --clang, clang alone; with
# --format, clang-format.
set -euo pipefail

packages=(cmake ninja-build g++ lld googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
          nlohmann-json3-dev)
case "${1:-}" in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --clang) packages+=(clang) ;;
    --format) packages+=(clang-format) ;;
esac
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
