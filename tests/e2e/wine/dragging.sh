#!/usr/bin/env bash
# A left drag on the read-out moves the window by the drag's distance, there
# and back, in the complete view and in the compact strip.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

# drag_readout DX DY WHAT: a drag from a point on the read-out; drag_window
# checks that the window followed it to within 3 pixels.
drag_readout() {
    local x y before
    before=$(position)
    read -r x y < <(readout_point 0.3 0.5)
    drag_window "$x" "$y" "$1" "$2"
    note "drag by $1,$2 on $3: the window from $before to $(position)"
}

start_session
drag_readout 60 40 "the read-out"
drag_readout -90 -25 "the read-out"

context_command 4
refresh_main
expect_compact_size 145x34
drag_readout 70 50 "the compact read-out"
