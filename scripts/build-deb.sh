#!/usr/bin/env bash
# Builds the Debian package velloquart_<version>_<arch>.deb into the current folder:
# scripts/build-deb.sh [BUILD_DIR] (default build-deb: a release build without tests).
set -euo pipefail
out=$PWD
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=$(realpath -m "${1:-build-deb}")
scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DVELLOQUART_TESTS=OFF -DVELLOQUART_BENCH=OFF
(cd "$out" && cpack -G DEB --config "$dir/CPackConfig.cmake")
