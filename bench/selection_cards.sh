#!/usr/bin/env bash
# CPU time, wall time and peak memory of `velloquart-cli cards` on a generated log of N QSOs
# (seed 42): the reference build and this one on the whole log, and this one with a selection
# (by default --qsl-sent R, about 13 % of the QSOs). Runs interleave, five rounds; each line is
# "label wall_s user_s sys_s max_rss_kb". The machine is shared: compare the medians of CPU time.
# Usage: bench/selection_cards.sh REFERENCE_CLI CANDIDATE_CLI [N] [SELECTION...]
# REFERENCE_CLI is a velloquart-cli built from the commit to compare against, with its run-time
# data beside it (a copy of that build's bin/ folder).
set -euo pipefail
cd "$(dirname "$0")/.."
reference=${1:?reference velloquart-cli}
candidate=${2:?candidate velloquart-cli}
count=${3:-1000000}
shift $(($# < 3 ? $# : 3))
selection=(--qsl-sent R)
if [[ $# -gt 0 ]]; then selection=("$@"); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELLOQUART_DATA_DIR="$work/data"
python3 ../shared/tools/gen_adif.py "$count" 42 "$work/log.adi" 2>/dev/null
: >"$work/none.ini"

run() { # label program [options]
    local label=$1 program=$2
    shift 2
    /usr/bin/time -f "$label %e %U %S %M" -o "$work/time" \
        "$program" --settings "$work/none.ini" cards "$work/log.adi" "$@" >/dev/null 2>"$work/err"
    cat "$work/time"
}

for round in 1 2 3 4 5; do
    run reference-all "$reference"
    run candidate-all "$candidate"
    run candidate-selected "$candidate" "${selection[@]}"
done
tail -n 1 "$work/err"
