#!/usr/bin/env bash
# Configures and builds a tree: scripts/build.sh [BUILD_DIR] [cmake options...]
# A new tree uses Ninja unless the options name a generator (-G "Unix Makefiles").
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$dir/CMakeCache.txt" ]; then
    generator=(-G Ninja)
    for option in "$@"; do
        case $option in -G*) generator=() ;; esac
    done
    cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [ $# -gt 0 ]; then
    cmake -S . -B "$dir" "$@"
fi
cmake --build "$dir" -j"$jobs"
