#!/usr/bin/env bash
# Whole `velloquart-cli cards` runs on generated logs of 10k, 100k and 1M QSOs (seed 42), output
# to /dev/null, for QSOCountOnQSL 3 and 1 and SortOption 0, 2 and 4: the median wall time of RUNS
# runs, its user and system time, peak memory, and the wall time per QSO.
# Usage: bench/cards_matrix.sh [BUILD_DIR] [RUNS] [SIZES...]   (from the project folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000)
data=${VQ_BENCH_DATA:-/tmp/velloquart-bench}
mkdir -p "$data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-8s %-6s %-5s %9s %8s %8s %10s %12s\n' QSOs perQSL sort "wall s" "user s" "sys s" "peak MB" "us per QSO"
for n in "${sizes[@]}"; do
    log=$data/log$n.adi
    [ -f "$log" ] || python3 ../shared/tools/gen_adif.py "$n" 42 "$log" >/dev/null
    for perCard in 3 1; do
        for sort in 0 2 4; do
            for ((r = 0; r < runs; r++)); do
                /usr/bin/time -f "%e %U %S %M" -o "$work/t$r" "$build/bin/velloquart-cli" \
                    --settings "$work/none.ini" --set General/QSOCountOnQSL=$perCard \
                    --set ADIF/SortOption=$sort cards "$log" >/dev/null 2>&1
            done
            median=$(cat "$work"/t* | sort -n | sed -n "$(((runs + 1) / 2))p")
            read -r wall user sys peak <<<"$median"
            printf '%-8s %-6s %-5s %9s %8s %8s %10d %12.2f\n' "$n" "$perCard" "$sort" "$wall" \
                "$user" "$sys" $((peak / 1024)) "$(echo "$wall * 1000000 / $n" | bc -l)"
            rm -f "$work"/t*
        done
    done
done
