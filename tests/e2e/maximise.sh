#!/usr/bin/env bash
# The complete view can be maximised from its frame and restored: the window
# manager offers it, the read-out stays where it was, and restoring gives the
# view's size back. The compact strip is never offered to be maximised.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null; }
is_maximised() { wm_state "$MAIN" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
is_restored() { ! is_maximised && size_is "$MAIN" "$1"; }

# A double click on the title bar toggles maximising, as in most window managers.
double_click_title() {
    local x y
    read -r x y _ _ < <(geometry "$MAIN")
    xdotool mousemove "$((x + 300))" "$((y - 8))" click --repeat 2 --delay 80 1
}

start_session
expect_complete_width 685
allowed_actions "$MAIN" | grep -q _NET_WM_ACTION_MAXIMIZE_HORZ ||
    fail "the window manager offers no maximising: $(allowed_actions "$MAIN")"
view=$(client_size "$MAIN")
place=$(readout_place)

double_click_title
wait_until "$WAIT_TIMEOUT" is_maximised || fail "the window was not maximised: $(wm_state "$MAIN")"
read -r _ _ width height < <(geometry "$MAIN")
read -r view_width view_height <<<"${view/x/ }"
((width > view_width && height > view_height)) || fail "maximised, the window is ${width}x$height, not larger than $view"
[ "$(readout_place)" = "$place" ] || fail "maximising moved the read-out from \"$place\" to \"$(readout_place)\""
expect_readout '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]   '

double_click_title
wait_until "$WAIT_TIMEOUT" is_restored "$view" || fail "restored, the window is $(client_size "$MAIN"), not $view"

context_command 4
refresh_main
expect_compact_size 145x34
if allowed_actions "$MAIN" | grep -q _NET_WM_ACTION_MAXIMIZE; then
    fail "the compact strip can be maximised: $(allowed_actions "$MAIN")"
fi
check_program_log
