#!/usr/bin/env bash
# "Sempre Visible" puts the window in the window manager's above layer and
# keeps it there across view changes: another program's window, activated by a
# click while it lies over the main window, stays under it and the read-out
# stays in sight. A second "Sempre Visible" takes it out: the other window then
# comes over it.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

CLOCK='[0-2][0-9]:[0-5][0-9]:[0-5][0-9]   '

expect_above() {
    refresh_main
    wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "not on top $1: $(wm_state "$MAIN")"
}

# expect_over_cover WHAT: with the other window activated over it, the main
# window stays above it and shows its read-out.
expect_over_cover() {
    activate_cover
    wait_until "$WAIT_TIMEOUT" stacked_above "$MAIN" "$COVER" ||
        fail "$1: the other window went over the main window: $(stacking_order | tr '\n' ' ')"
    is_above "$MAIN" || fail "$1: the main window left the top layer: $(wm_state "$MAIN")"
    expect_screen_readout "$CLOCK" "$1"
}

start_session
is_not_above "$MAIN" || fail "on top at start-up: $(wm_state "$MAIN")"

# The other window spreads well beyond the main window on every side.
read -r x y w h < <(geometry "$(frame_of "$MAIN")")
open_cover $((w + 300)) $((h + 300)) $((x - 150)) $((y - 150))
activate_cover
wait_until "$WAIT_TIMEOUT" stacked_above "$COVER" "$MAIN" ||
    fail "an ordinary main window stays over the other window activated over it: $(stacking_order | tr '\n' ' ')"

# Back to the front, as a user does from the task bar.
xdotool windowactivate "$MAIN"
wait_until "$WAIT_TIMEOUT" stacked_above "$MAIN" "$COVER" || fail "the main window did not come back to the front"
context_command 6
expect_above "after \"Sempre Visible\""
expect_over_cover "on top in the complete view"

context_command 4
refresh_main
expect_compact_size 145x34
expect_above "in the compact view"
expect_over_cover "on top in the compact view"

context_command 5
refresh_main
expect_complete_width 685
expect_above "back in the complete view"
expect_over_cover "on top back in the complete view"

context_command 6
refresh_main
wait_until "$WAIT_TIMEOUT" is_not_above "$MAIN" || fail "still on top after a second \"Sempre Visible\": $(wm_state "$MAIN")"
activate_cover
wait_until "$WAIT_TIMEOUT" stacked_above "$COVER" "$MAIN" ||
    fail "after a second \"Sempre Visible\" the main window stays over the other window: $(stacking_order | tr '\n' ' ')"
close_cover
check_program_log
