#!/usr/bin/env bash
# A left drag on the read-out, and on the compact strip's emblem, moves the
# window by the drag's distance; right and middle drags leave it where it is.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

TOLERANCE=3

# drag BUTTON X Y DX DY WHAT
drag() {
    local button=$1 x=$2 y=$3 dx=$4 dy=$5 what=$6 wx wy i
    read -r wx wy < <(position)
    if [ "$button" -eq 1 ]; then
        drag_window "$x" "$y" "$dx" "$dy"
    else
        xdotool mousemove "$x" "$y"
        sleep 0.1
        xdotool mousedown "$button"
        for i in 1 2 3 4 5 6 7 8 9 10; do
            xdotool mousemove $((x + dx * i / 10)) $((y + dy * i / 10))
            sleep 0.03
        done
        sleep 0.3
        xdotool mouseup "$button"
        sleep 0.5
        window_near "$wx" "$wy" "$TOLERANCE" ||
            fail "a drag with button $button on $what moved the window from $wx $wy to $(position)"
        # The right button opens the context menu instead.
        if ! no_popups; then
            press Escape
            wait_until "$WAIT_TIMEOUT" no_popups || fail "Escape did not close the context menu"
        fi
    fi
    note "drag with button $button on $what: window at $(position), from $wx $wy"
}

start_session
read -r x y < <(readout_point 0.3 0.5)
drag 1 "$x" "$y" 60 40 "the read-out"
read -r x y < <(readout_point 0.3 0.5)
drag 1 "$x" "$y" -90 -25 "the read-out"
read -r x y < <(readout_point 0.7 0.5)
# Up and to the left, so that the release falls outside a menu opened at the press.
drag 3 "$x" "$y" -60 -40 "the read-out"
drag 2 "$x" "$y" 60 40 "the read-out"

context_command 4
refresh_main
expect_compact_size 145x34
read -r x y < <(readout_point 0.3 0.5)
drag 1 "$x" "$y" 70 50 "the compact read-out"
read -r wx wy _ _ < <(geometry "$MAIN")
drag 1 $((wx + 8)) $((wy + 8)) -50 30 "the emblem"
read -r x y < <(readout_point 0.3 0.5)
drag 3 "$x" "$y" -60 -40 "the compact read-out"
drag 2 "$x" "$y" 60 40 "the compact read-out"
check_program_log
