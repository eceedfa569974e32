#!/usr/bin/env bash
# The print job at scale, timed whole: a log of N QSOs from gen_adif.py (seed 42) printed to PDF
# with each shipped example template (the log page and the sheet of 3 x 8 address labels).
# Reports the pages and, over RUNS runs, the median wall time and CPU time (user + system) and
# the load average, since the machine is shared.
# Usage: bench/print_shipped_cli.sh [BUILD_DIR] [N] [RUNS]   (from the project folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-100000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
log=${VQ_BENCH_DATA:-/tmp/velloquart-bench}/log$count.adi
if [ ! -f "$log" ]; then
    mkdir -p "$(dirname "$log")"
    python3 ../shared/tools/gen_adif.py "$count" 42 "$log" 2>/dev/null
fi
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for template in LogPage.vqt AddressLabels3x8.vqt; do
    : >"$work/times"
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -f "%e %U %S" -o "$work/time" "$build/bin/velloquart-cli" \
            --settings "$work/none.ini" print "$build/bin/Labels/$template" "$log" \
            --pdf "$work/out.pdf" 2>/dev/null
        awk '{ print $1, $2 + $3 }' "$work/time" >>"$work/times"
    done
    pages=$(pdfinfo "$work/out.pdf" | awk '/^Pages:/ { print $2 }')
    echo "$template: $pages pages, median of $runs: wall $(cut -d' ' -f1 "$work/times" | median) s," \
        "CPU $(cut -d' ' -f2 "$work/times" | median) s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
done
