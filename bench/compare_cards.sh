#!/usr/bin/env bash
# Byte comparison of `velloquart-cli cards` between two builds: the safety net for changes to the
# QSO table, the reader and the card builder, which must leave every card, value and order as
# they were. Runs both programs on a generated log of N QSOs (seed 42) and on a smaller log with
# UTF-8 names, CR LF line breaks, multi-line notes and more fields, for every SortOption
# 0-4 with QSOCountOnQSL 1 and 3, and compares the outputs byte for byte.
# Usage: bench/compare_cards.sh REFERENCE_CLI CANDIDATE_CLI [N]   (from the project folder)
# REFERENCE_CLI is a velloquart-cli built from the commit to compare against, with its run-time
# data beside it (a copy of that build's bin/ folder). Exit status 0 when all outputs are equal.
set -euo pipefail
cd "$(dirname "$0")/.."
reference=${1:?reference velloquart-cli}
candidate=${2:?candidate velloquart-cli}
count=${3:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 ../shared/tools/gen_adif.py "$count" 42 "$work/plain.adi" 2>/dev/null
python3 ../shared/tools/gen_adif.py $((count / 5)) 7 "$work/varied.adi" --crlf --fat \
    --utf8-frac 0.1 --notes-frac 0.05 2>/dev/null

run_cards() { # program log sort count out
    "$1" --settings "$work/none.ini" --set ADIF/SortOption="$3" \
        --set General/QSOCountOnQSL="$4" cards "$2" >"$5" 2>"$5.err" || true
    # Messages name the program that shows them.
    sed -i "s|$1|velloquart-cli|g" "$5.err"
}

failures=0
for log in plain varied; do
    for sort in 0 1 2 3 4; do
        for perCard in 1 3; do
            run_cards "$reference" "$work/$log.adi" "$sort" "$perCard" "$work/ref.json"
            run_cards "$candidate" "$work/$log.adi" "$sort" "$perCard" "$work/new.json"
            cards=$(grep -c '^{' "$work/ref.json" || true)
            # Messages may change wording between builds; the cards may not.
            note=""
            cmp -s "$work/ref.json.err" "$work/new.json.err" || note=", messages differ"
            if [ "$cards" -gt 0 ] && cmp -s "$work/ref.json" "$work/new.json"; then
                echo "same     $log SortOption=$sort QSOCountOnQSL=$perCard ($cards cards$note)"
            else
                echo "DIFFERS  $log SortOption=$sort QSOCountOnQSL=$perCard ($cards cards)"
                cmp "$work/ref.json" "$work/new.json" | head -1 || true
                failures=$((failures + 1))
            fi
        done
    done
done
[ "$failures" -eq 0 ] && echo "all outputs equal" || echo "$failures outputs differ"
[ "$failures" -eq 0 ]
