#!/usr/bin/env bash
# Side by side on one ADIF file: the whole `velloquart-cli cards` (read, resolve, group, sort,
# JSON to /dev/null) against the bare parse of the npm package adif-parser-ts. The package is
# installed into a temporary folder for this run only; it is no dependency of the project.
# Prints the median wall time of each over RUNS runs and the ratio.
# Usage: bench/side_by_side_adif_parser_ts.sh [BUILD_DIR] [N] [RUNS]   (from the project folder)
# N: QSOs in the log made by gen_adif.py (seed 42), default 1000000. Needs node and npm.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-1000000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=${VQ_BENCH_DATA:-/tmp/velloquart-bench}/log$count.adi
if [ ! -f "$log" ]; then
    mkdir -p "$(dirname "$log")"
    python3 ../shared/tools/gen_adif.py "$count" 42 "$log" 2>/dev/null
fi
npm install --prefix "$work" --no-audit --no-fund --silent adif-parser-ts >/dev/null
cat >"$work/parse.js" <<'JS'
// Reads the file, then times the parse alone.
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
const text = fs.readFileSync(process.argv[2], 'latin1');
const start = process.hrtime.bigint();
const parsed = AdifParser.parseAdi(text);
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log(`${seconds.toFixed(3)} ${parsed.records.length}`);
JS

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/ours"
: >"$work/theirs"
for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f "%e %U" -o "$work/time" "$build/bin/velloquart-cli" \
        --settings "$work/none.ini" --set General/QSOCountOnQSL=3 --set ADIF/SortOption=0 \
        cards "$log" >/dev/null 2>"$work/cards.err"
    cat "$work/time" >>"$work/ours"
    node --max-old-space-size=8192 "$work/parse.js" "$log" >>"$work/theirs"
done
ours=$(cut -d' ' -f1 "$work/ours" | median)
oursUser=$(cut -d' ' -f2 "$work/ours" | median)
theirs=$(cut -d' ' -f1 "$work/theirs" | median)
echo "log: $log ($(tail -1 "$work/cards.err"); adif-parser-ts read $(cut -d' ' -f2 "$work/theirs" | head -1) records)"
echo "velloquart-cli cards, whole command: median wall $ours s (user $oursUser s) of $runs runs"
echo "adif-parser-ts parseAdi alone:       median wall $theirs s of $runs runs"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio (adif-parser-ts / ours): %.2f\n", b / a }'
