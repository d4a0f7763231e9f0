#!/usr/bin/env bash
# With "Sempre Visible" on, in the complete view and in the compact strip, every
# modal window (the countdown dialog, the About box, the end-of-countdown message
# and the error box) opens above the main window with the keyboard focus, holds
# the main window's function keys off while it is open, and leaves the main
# window on top and shown when it closes.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

DIALOG="Establecer conta atrás"
ABOUT="Acerca de Vorquel"
BOX=vorquel # the message and error boxes carry the application title

window_width() { client_size "$MAIN" | cut -dx -f1; }

width_is() { [ "$(window_width)" -eq "$1" ]; }

readout_differs() { ! readout_is "$1"; }

# expect_width WIDTH WHAT: waits for the main window to take WIDTH.
expect_width() {
    wait_until "$WAIT_TIMEOUT" width_is "$1" || fail "$2: the main window is $(client_size "$MAIN"), expected $1 wide"
}

# check_modal ID WHAT: ID is stacked above the main window by the window
# manager, is transient for it and has the focus; a mode key pressed meanwhile
# does not reach the main window. F1 changes the width in clock mode, F3 in the
# other two.
check_modal() {
    local modal=$1 what=$2 width key transient
    wait_until "$WAIT_TIMEOUT" stacked_above "$modal" "$MAIN" ||
        fail "$what ($modal) is not above the main window ($MAIN) in the stacking order: $(stacking_order | tr '\n' ' ')"
    wait_until "$WAIT_TIMEOUT" has_focus "$modal" ||
        fail "$what does not have the keyboard focus; $(xdotool getwindowfocus) has"
    wait_until "$WAIT_TIMEOUT" is_active "$modal" ||
        fail "$what is not the active window; $(active_window) is"
    transient=$(xprop -id "$modal" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [ "$((${transient:-0}))" -eq "$((MAIN))" ] || fail "$what is not transient for the main window (WM_TRANSIENT_FOR: ${transient:-none})"
    is_above "$MAIN" || fail "the main window left the top layer while $what is open: $(wm_state "$MAIN")"

    width=$(window_width)
    if [ "$width" -eq "$CLOCK_WIDTH" ]; then key=F1; else key=F3; fi
    press "$key"
    holds 1 width_is "$width" || fail "$key reached the main window while $what is open: $width wide, now $(window_width)"
    stacked_above "$modal" "$MAIN" || fail "$what went under the main window after $key: $(stacking_order | tr '\n' ' ')"
    note "$what: above the main window with the focus; $key held off"
}

# close_modal NAME KEY WHAT: closes the modal window captioned NAME with KEY;
# the main window is then on top, shown and has the focus again.
close_modal() {
    press "$2"
    wait_window_gone "$1"
    wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "the main window is not on top after $3 closed: $(wm_state "$MAIN")"
    is_viewable "$MAIN" || fail "the main window is not shown after $3 closed: map state $(map_state "$MAIN")"
    wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "the main window did not take the focus back after $3 closed"
}

# round VIEW CLOCK-WIDTH OTHER-WIDTH: the four modal windows over the main
# window in VIEW, whose width is CLOCK-WIDTH in clock mode and OTHER-WIDTH in the
# other two; starts and ends in clock mode.
round() {
    local view=$1 id shown
    CLOCK_WIDTH=$2
    OTHER_WIDTH=$3

    context_command 7
    id=$(wait_window "$ABOUT")
    check_modal "$id" "the About box ($view)"
    close_modal "$ABOUT" Return "the About box"

    # The mode keys reach the main window again.
    press F2
    expect_width "$OTHER_WIDTH" "F2 after the About box closed"

    press F6
    id=$(wait_window "$DIALOG")
    check_modal "$id" "the countdown dialog ($view)"
    close_modal "$DIALOG" Escape "the countdown dialog"

    set_countdown 0 0 1 0
    expect_readout '00:00:01\.00'
    press F5
    id=$(wait_window "$BOX")
    check_modal "$id" "the end-of-countdown message ($view)"
    close_modal "$BOX" Return "the end-of-countdown message"
    expect_readout '00:00:00:00'

    # 100 hours: the start cannot read the read-out back and the error box opens.
    # 100 hours: the start cannot read the read-out back and the error box
    # opens. The probe cannot read this text (its colons fall in cells without
    # dots), but what it reads must stay put: a countdown that started anyway
    # would show 03:59:59 and count down.
    set_countdown 100 0 0 0
    wait_until "$WAIT_TIMEOUT" readout_differs 00:00:00:00 || fail "100 hours in the dialog left the read-out at 00:00:00:00"
    shown=$(read_readout)
    press F5
    id=$(wait_window "$BOX")
    check_modal "$id" "the error box ($view)"
    close_modal "$BOX" Return "the error box"
    holds 1 readout_is "$shown" || fail "the read-out went from \"$shown\" to \"$(read_readout)\" after the error box"

    press F3
    expect_width "$CLOCK_WIDTH" "F3 after the error box closed"
}

start_session
context_command 6
refresh_main
wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "\"Sempre Visible\" did not put the window on top: $(wm_state "$MAIN")"
expect_complete_width 685
round "complete view" 685 850

context_command 4
refresh_main
expect_compact_size 145x34
wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "the compact strip is not on top: $(wm_state "$MAIN")"
round "compact view" 145 178
check_program_log
