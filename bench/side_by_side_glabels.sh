#!/usr/bin/env bash
# Side by side: the label job of bench/print_labels_cli.sh (N QSOs, one label each, on A4 sheets
# of 2 x 5 labels with four text fields) printed to PDF by velloquart-cli and by glabels-3-batch
# (Debian's glabels, installed by hand for this comparison; no dependency of the project). The
# glabels document is made from the same template (bench/labels-2x5.json: label layout, text
# places, fonts) and its merge data from the same cards (`velloquart-cli cards`), so both print
# the same texts on the same number of sheets. Prints the median wall and CPU time of RUNS runs
# of each, the labels per second and the ratio of the per-label throughputs. A glabels run that
# takes longer than GLABELS_TIMEOUT seconds (default 1800) is stopped and its time is given as
# that bound (the ratio is then a lower bound).
# Usage: bench/side_by_side_glabels.sh [BUILD_DIR] [N] [RUNS]   (from the project folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-10000}
runs=${3:-3}
limit=${GLABELS_TIMEOUT:-1800}
if ! command -v glabels-3-batch >/dev/null; then
    echo "glabels-3-batch is not installed (Debian package glabels): nothing to compare"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
cli=("$build/bin/velloquart-cli" --settings "$work/settings.ini")
python3 ../shared/tools/gen_adif.py "$count" 1 "$work/log.adi" --repeat-mean 1 >/dev/null 2>&1
"${cli[@]}" template build bench/labels-2x5.json "$work/labels.vqt" 2>/dev/null
"${cli[@]}" cards "$work/log.adi" >"$work/cards.json" 2>/dev/null

# The glabels document and its CSV data: every text figure of the template becomes a text
# object at the same place in the label, with its macros as merge fields.
python3 - bench/labels-2x5.json "$work/cards.json" "$work/labels.glabels" "$work/cards.csv" <<'PY'
import csv, json, re, sys
from xml.sax.saxutils import escape
template, cards, document, data = sys.argv[1:]
page = json.load(open(template))
mm = lambda pixels: pixels * 25.4 / 96
fields = []
objects = []
for figure in page["Figures"]:
    parts = []
    for piece in re.split(r"(\[[A-Z_]+\])", figure["Text"]):
        if re.fullmatch(r"\[[A-Z_]+\]", piece):
            fields.append(piece[1:-1])
            parts.append('<Field name="%s"/>' % piece[1:-1])
        elif piece:
            parts.append(escape(piece))
    objects.append(
        '<Object-text x="%.2fmm" y="%.2fmm" w="%.2fmm" h="%.2fmm" justify="Left" valign="Top"'
        ' auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"><Span color="0x000000ff"'
        ' font_family="%s" font_size="%d" font_weight="%s" font_italic="False" line_spacing="1">'
        "%s</Span></Object-text>" % (
            mm(figure["XBegin"]) - page["LabelLeftMarginMM"],
            mm(figure["YBegin"]) - page["LabelTopMarginMM"],
            mm(figure["XEnd"] - figure["XBegin"]), mm(figure["YEnd"] - figure["YBegin"]),
            figure["FontName"], figure["FontSize"],
            "Bold" if figure["FontStyle"] & 1 else "Normal", "".join(parts)))
fields = list(dict.fromkeys(fields))
with open(document, "w") as out:
    out.write('<?xml version="1.0"?>\n<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">\n'
              '<Template brand="Bench" part="2x5" size="A4" _description="labels">'
              '<Meta category="label"/><Label-rectangle id="0" width="%gmm" height="%gmm"'
              ' round="0mm" x_waste="0mm" y_waste="0mm"><Markup-margin size="0mm"/>'
              '<Layout nx="%d" ny="%d" x0="%gmm" y0="%gmm" dx="%gmm" dy="%gmm"/>'
              "</Label-rectangle></Template>\n<Objects id=\"0\" rotate=\"False\">\n%s\n"
              '</Objects>\n<Merge type="Text/Comma/Line1Keys" src="%s"/>\n</Glabels-document>\n'
              % (
                  page["LabelWidthMM"], page["LabelHeightMM"], page["LabelColumns"],
                  page["LabelRows"], page["LabelLeftMarginMM"], page["LabelTopMarginMM"],
                  page["LabelHorzStepMM"], page["LabelVertStepMM"], "\n".join(objects), data))
with open(data, "w", newline="") as out:
    writer = csv.writer(out)
    writer.writerow(fields)
    for card in json.load(open(cards)):
        writer.writerow([card.get(field, "") for field in fields])
PY

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
timed() { # log-file command...
    if /usr/bin/time -f "%e %U %S" -o "$work/time" timeout "$limit" "${@:2}" >/dev/null 2>&1; then
        awk '{ print $1, $2 + $3 }' "$work/time" >>"$1"
    else
        echo "$limit $limit" >>"$1"
        echo "$2 stopped after $limit s" >&2
    fi
}
: >"$work/ours"
: >"$work/theirs"
for ((i = 0; i < runs; i++)); do
    timed "$work/ours" "${cli[@]}" print "$work/labels.vqt" "$work/log.adi" --pdf "$work/ours.pdf"
    timed "$work/theirs" glabels-3-batch -o "$work/theirs.pdf" "$work/labels.glabels"
done
sheets() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
labels=$(($(wc -l <"$work/cards.csv") - 1))
ours=$(cut -d' ' -f1 "$work/ours" | median)
theirs=$(cut -d' ' -f1 "$work/theirs" | median)
echo "$labels labels; sheets: velloquart-cli $(sheets "$work/ours.pdf"), glabels-3-batch $(sheets "$work/theirs.pdf")"
echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
for who in ours theirs; do
    wall=$(cut -d' ' -f1 "$work/$who" | median)
    cpu=$(cut -d' ' -f2 "$work/$who" | median)
    name=$([ "$who" = ours ] && echo "velloquart-cli print " || echo "glabels-3-batch      ")
    awk -v n="$name" -v w="$wall" -v c="$cpu" -v l="$labels" -v r="$runs" 'BEGIN {
        printf "%s median of %d: wall %.2f s, CPU %.2f s, %.0f labels/s\n", n, r, w, c, l / w }'
done
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "per-label throughput, ours / glabels-3-batch: %.1fx\n", b / a }'
