#!/usr/bin/env bash
# "Sempre Visible" from the context menu keeps the window above another
# program's window (xev's) activated over it: _NET_WM_STATE_ABOVE, the X
# server's stacking order, and the screen showing the read-out there. A
# second "Sempre Visible" lets the other window come over it again.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

CLOCK='[0-2][0-9]:[0-5][0-9]:[0-5][0-9]   '

start_session
is_not_above "$MAIN" || fail "on top at start-up: $(wm_state "$MAIN")"

# The other window covers the main window and spreads beyond it, on the screen
# (Windows may have placed the main window at a corner).
read -r x y w h < <(geometry "$(frame_of "$MAIN")")
cover_x=$((x > 150 ? x - 150 : 0))
cover_y=$((y > 150 ? y - 150 : 0))
open_cover $((x + w + 150 - cover_x)) $((y + h + 150 - cover_y)) "$cover_x" "$cover_y"
activate_cover
wait_until "$WAIT_TIMEOUT" stacked_above "$COVER" "$MAIN" ||
    fail "an ordinary main window stays over the other window activated over it: $(stacking_order | tr '\n' ' ')"

xdotool windowactivate "$MAIN"
wait_until "$WAIT_TIMEOUT" stacked_above "$MAIN" "$COVER" || fail "the main window did not come back to the front"
wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the main window did not take the keyboard focus back"
context_command 6
refresh_main
wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "not on top after \"Sempre Visible\": $(wm_state "$MAIN")"
activate_cover
wait_until "$WAIT_TIMEOUT" stacked_above "$MAIN" "$COVER" ||
    fail "the other window went over the main window kept on top: $(stacking_order | tr '\n' ' ')"
expect_screen_readout "$CLOCK" "on top, the other window activated"

xdotool windowactivate "$MAIN"
wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the main window did not take the keyboard focus back"
context_command 6
refresh_main
wait_until "$WAIT_TIMEOUT" is_not_above "$MAIN" || fail "still on top after a second \"Sempre Visible\": $(wm_state "$MAIN")"
activate_cover
wait_until "$WAIT_TIMEOUT" stacked_above "$COVER" "$MAIN" ||
    fail "after a second \"Sempre Visible\" the main window stays over the other window: $(stacking_order | tr '\n' ' ')"
close_cover
