#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the shipped example data: the
# example log printed with the example QSL card into a PDF file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
out=build/example
mkdir -p "$out"
build/bin/velloquart-cli print build/bin/Labels/QslCard140x90.vqt \
    build/bin/examples/example-log.adi --pdf "$out/example-cards.pdf"
echo "The example QSL cards are in $PWD/$out/example-cards.pdf"
