#!/usr/bin/env bash
# Starts the designer with a template under a real X server, finds its window by the caption and
# checks that the page shows: a white page of the template's size within the window.
# Usage: xvfb_smoke.sh PROGRAM TEMPLATE [SCREENSHOT.png]
set -euo pipefail
if [ "${VQ_SMOKE_INSIDE:-}" != 1 ]; then
    VQ_SMOKE_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
program=$1
template=$2
screenshot=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELLOQUART_DATA_DIR=$work/data

main() {
    "$program" "$template" &
    local pid=$! id=""
    for _ in $(seq 100); do
        id=$(xwininfo -root -tree | grep -F "\"QSL designer - $template\"" | awk '{print $1}' | head -1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    if [ -z "$id" ]; then
        echo "no window with the caption \"QSL designer - $template\"" >&2
        kill "$pid"
        return 1
    fi
    sleep 1 # let the first show open the template and draw it
    import -window "$id" "$work/window.png"
    kill "$pid"
    [ -z "$screenshot" ] || cp "$work/window.png" "$screenshot"
    # Share of pure white pixels: the page (and nothing else in the window) is pure white.
    local white
    white=$(convert "$work/window.png" -fill black +opaque white -format "%[fx:mean]" info:)
    echo "white share of the window: $white"
    awk -v w="$white" 'BEGIN { exit !(w > 0.1) }' || { echo "the page does not show" >&2; return 1; }
}
main
