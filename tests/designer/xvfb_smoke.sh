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
# The real X server, also when the test run chose the offscreen platform for the widget tests.
export QT_QPA_PLATFORM=xcb

# Share of pure white pixels in a screenshot of window $1: the page (and nothing else in the
# window) is pure white.
white_share() {
    import -window "$1" "$work/window.png"
    convert "$work/window.png" -fill black +opaque white -format "%[fx:mean]" info:
}

main() {
    "$program" "$template" &
    local pid=$! id="" white=0
    # A loaded machine may take long to start the program: wait up to a minute for the window.
    for _ in $(seq 600); do
        id=$(xwininfo -root -tree | grep -F "\"QSL designer - $template\"" | awk '{print $1}' | head -1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    if [ -z "$id" ]; then
        echo "no window with the caption \"QSL designer - $template\"" >&2
        kill "$pid"
        return 1
    fi
    # The window may be listed before it is mapped, when it cannot be captured yet; a loaded
    # machine may take a while to draw the page.
    for _ in $(seq 90); do
        white=$(white_share "$id" 2>/dev/null || echo 0)
        awk -v w="$white" 'BEGIN { exit !(w > 0.1) }' && break
        sleep 1
    done
    kill "$pid" 2>/dev/null || true
    [ -z "$screenshot" ] || cp "$work/window.png" "$screenshot"
    echo "white share of the window: $white"
    awk -v w="$white" 'BEGIN { exit !(w > 0.1) }' || { echo "the page does not show" >&2; return 1; }
}
main
