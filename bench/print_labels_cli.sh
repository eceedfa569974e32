#!/usr/bin/env bash
# The main job timed whole: an ADIF log of N QSOs (one label each) printed to PDF on A4 sheets
# of 2 x 5 labels with four text figures each. Reports wall time and peak memory.
# Usage: bench/print_labels_cli.sh [BUILD_DIR] [N]   (from the project folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 ../shared/tools/gen_adif.py "$count" 1 "$work/log.adi" --repeat-mean 1 >/dev/null
export QT_QPA_PLATFORM=offscreen
"$build/bin/velloquart-cli" template build bench/labels-2x5.json "$work/labels.vqt"
/usr/bin/time -f "wall %e s, user %U s, system %S s, peak memory %M KB" \
    "$build/bin/velloquart-cli" --settings "$work/settings.ini" \
    print "$work/labels.vqt" "$work/log.adi" --pdf "$work/labels.pdf"
pdfinfo "$work/labels.pdf" | grep -E "^(Pages|File size)"
