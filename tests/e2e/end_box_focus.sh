#!/usr/bin/env bash
# A countdown that ends while the user types in another program leaves that
# program the keyboard: the end's box opens above the timer's window without
# the focus, and a Return typed meanwhile reaches the other program and leaves
# the box open. The box takes the keyboard once the user turns to it (a click
# on it, a click on the timer's window, Alt+Tab), and Return closes it then.
# Where the timer's window is the active one at the end, the box takes the
# keyboard at once, as ever.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

command -v xev >/dev/null || fail "xev is missing (see scripts/install-deps.sh)"
BOX=vorquel
KEYS=$WORK/other-keys.log
# Long enough for the other window to take the keyboard and be typed in before
# the end, on a busy machine too.
SECONDS_SET=6

# activate_main WHAT: the timer's window made active, as a click on its title would.
activate_main() {
    xdotool windowactivate "$MAIN" 2>/dev/null || true
    wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || fail "$1: the timer's window did not take the keyboard"
}

start_session
open_cover 300 200 40 40 "$KEYS"
activate_main "the start"
press F2
set_countdown 0 0 "$SECONDS_SET" 0
expect_readout "00:00:0${SECONDS_SET}\\.00"

returns_typed() { grep -c 'keysym 0xff0d, Return' "$KEYS" || true; }
returns_beyond() { (($(returns_typed) > $1)); }
box_open() { ! window_gone "$BOX"; }

# start_again WHAT: the countdown set once more (F6, Return), and started.
start_again() {
    press F6
    wait_until "$WAIT_TIMEOUT" window_named "$COUNTDOWN_DIALOG" || fail "$1: no countdown dialog"
    press Return
    wait_window_gone "$COUNTDOWN_DIALOG"
    press F5
}

# ends_in_other_window WHAT: the countdown set runs out while the user types in
# the other window; the box opens above the timer's window and leaves the other
# window the keyboard, which a Return typed there shows.
ends_in_other_window() {
    activate_main "$1"
    start_again "$1"
    activate_cover
    xdotool type --delay 120 "escribindo"
    window_gone "$BOX" || fail "$1: the countdown ended before the other window had the keyboard"
    local box before
    box=$(wait_window "$BOX")
    note "$1: the box is open"
    holds 1 has_focus "$COVER" ||
        fail "$1: the box took the keyboard from the other window (focus on $(xdotool getwindowfocus), box $box)"
    wait_until "$WAIT_TIMEOUT" stacked_above "$box" "$MAIN" || fail "$1: the box is not above the timer's window"
    before=$(returns_typed)
    press Return
    wait_until "$WAIT_TIMEOUT" returns_beyond "$before" ||
        fail "$1: a Return typed in the other window did not reach it"
    holds 1 box_open || fail "$1: a Return typed in the other window closed the box"
    note "$1: the other window kept the keyboard and the box stayed open"
    END_BOX=$box
}

# closes_after WHAT: the box took the keyboard, and Return closes it.
closes_after() {
    wait_until "$WAIT_TIMEOUT" has_focus "$END_BOX" ||
        fail "$1 did not give the box the keyboard (focus on $(xdotool getwindowfocus), box $END_BOX)"
    press Return
    wait_window_gone "$BOX"
    note "$1 gave the box the keyboard, and Return closed it"
    expect_readout '00:00:00:00'
}

ends_in_other_window "first end"
read -r x y _ _ < <(geometry "$END_BOX")
xdotool mousemove $((x + 12)) $((y + 12)) click 1
closes_after "a click on the box"

ends_in_other_window "second end"
read -r x y _ _ < <(geometry "$MAIN")
xdotool mousemove $((x + 100)) $((y + 60)) click 1
closes_after "a click on the timer's window"

ends_in_other_window "third end"
xdotool key alt+Tab
closes_after "Alt+Tab"

# The timer's own window active at the end: the box takes the keyboard.
activate_main "the last end"
start_again "the last end"
END_BOX=$(wait_window "$BOX")
closes_after "the end with the timer's window active"
check_program_log
