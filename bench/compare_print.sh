#!/usr/bin/env bash
# Comparison of printed PDFs between two builds: the safety net for changes to page drawing and
# PDF output, which must leave every page as it was. Prints a generated log of N QSOs (seed 42)
# with each shipped template (log page, label sheet, QSL card) to PDF with both programs and
# compares the page counts and page sizes (pdfinfo), the text of every page as laid out
# (pdftotext -layout), and the pictures of a few pages (pdftoppm at 50 dpi, byte for byte).
# Usage: bench/compare_print.sh REFERENCE_CLI CANDIDATE_CLI [N]   (from the project folder)
# REFERENCE_CLI is a velloquart-cli built from the commit to compare against, with its run-time
# data beside it (a copy of that build's bin/ folder). Exit status 0 when all outputs are equal.
# Needs poppler-utils.
set -euo pipefail
cd "$(dirname "$0")/.."
reference=${1:?reference velloquart-cli}
candidate=${2:?candidate velloquart-cli}
count=${3:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
python3 ../shared/tools/gen_adif.py "$count" 42 "$work/log.adi" 2>/dev/null

print_pdf() { # program template out
    "$1" --settings "$work/none.ini" print "$(dirname "$1")/Labels/$2" "$work/log.adi" \
        --pdf "$3" 2>/dev/null
}

# Page count, page size and the text of every page, without the dates that differ per run.
describe() { # pdf
    pdfinfo "$1" | grep -E "^(Pages|Page size):"
    pdftotext -layout "$1" -
}

failures=0
for template in LogPage.vqt AddressLabels3x8.vqt QslCard140x90.vqt; do
    print_pdf "$reference" "$template" "$work/ref.pdf"
    print_pdf "$candidate" "$template" "$work/new.pdf"
    pages=$(pdfinfo "$work/ref.pdf" | awk '/^Pages:/ { print $2 }')
    same=yes
    cmp -s <(describe "$work/ref.pdf") <(describe "$work/new.pdf") || same="no (text or pages)"
    for page in 1 2 $((pages / 2)) $((pages / 2 + 1)) "$pages"; do
        pdftoppm -r 50 -gray -f "$page" -l "$page" -singlefile "$work/ref.pdf" "$work/ref"
        pdftoppm -r 50 -gray -f "$page" -l "$page" -singlefile "$work/new.pdf" "$work/new"
        cmp -s "$work/ref.pgm" "$work/new.pgm" || same="no (picture of page $page)"
    done
    if [ "$same" = yes ]; then
        echo "same     $template ($pages pages)"
    else
        echo "DIFFERS  $template: $same"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "all outputs equal" || echo "$failures outputs differ"
[ "$failures" -eq 0 ]
