#!/usr/bin/env bash
# F2, F6: the countdown dialog opens as a window of its own and takes the typed
# hours, minutes, seconds and hundredths, in that order; set to three seconds
# and started with F5, the countdown ends in one message box, over the main
# window and with the keyboard focus, which Enter closes; no second box follows.
# The box's text is drawn by Qt inside its window, which X cannot read.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

BOX=vorquel

# open_dialog: F6 opens the dialog, which takes the keyboard focus.
open_dialog() {
    local dialog
    press F6
    dialog=$(wait_window "$COUNTDOWN_DIALOG")
    wait_until "$WAIT_TIMEOUT" has_focus "$dialog" || fail "the countdown dialog did not take the keyboard focus"
    note "the dialog: $dialog, $(client_size "$dialog")"
}

boxes() { windows_named "$BOX" | wc -l; }
boxes_are() { [ "$(boxes)" -eq "$1" ]; }

start_session
press F2
expect_readout '00:00:00:00'

# Four fields, each its own: every one takes a different value.
open_dialog
type_fields 1 2 3 45
expect_readout '01:02:03\.45'

# Opened again, the dialog has the focus where it last was (the hundredths):
# three fields back is the hours.
open_dialog
press shift+Tab shift+Tab shift+Tab ctrl+a
type_fields 0 0 3 0
expect_readout '00:00:03\.00'

press F5
started=$(now_ms)
expect_readout '00:00:(0[12]:[0-9]{2}|00:(0[1-9]|[1-9][0-9]))'
box=$(wait_window "$BOX")
elapsed=$(($(now_ms) - started))
note "the end message came $elapsed ms after F5"
((elapsed >= 2500 && elapsed <= 12000)) || fail "a three-second countdown ended after $elapsed ms"

transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ "$((transient))" -eq "$((MAIN))" ] || fail "the end message is not transient for the main window (WM_TRANSIENT_FOR: ${transient:-none})"
wait_until "$WAIT_TIMEOUT" has_focus "$box" || fail "the end message did not take the keyboard focus"
stacked_above "$box" "$MAIN" || fail "the end message is under the main window: $(stacking_order | tr '\n' ' ')"
holds 2 boxes_are 1 || fail "$(boxes) end messages are open"

press Return
wait_window_gone "$BOX"
holds 2 boxes_are 0 || fail "another end message came after the first was closed"
expect_readout '00:00:00:00'
