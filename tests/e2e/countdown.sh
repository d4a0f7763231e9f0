#!/usr/bin/env bash
# Countdown set to two seconds in the dialog, run to its end, and the end
# message closed with Enter.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

DIALOG="Establecer conta atrás"

start_session

press F2
expect_readout '00:00:00:00'

press F6
dialog=$(wait_window "$DIALOG")
wait_until "$WAIT_TIMEOUT" has_focus "$dialog" || fail "the dialog did not take the keyboard focus"
# Each field is entered with its text selected, so typing replaces it.
press 0 Tab 0 Tab 2 Tab 0 Return
wait_window_gone "$DIALOG"
# Cell 9 shows the full stop's lower dot under C number formats.
expect_readout '00:00:02\.00'

press F5
started=$(now_ms)
# Counting down: a time strictly between the two seconds set and zero.
expect_readout '00:00:(01:[0-9]{2}|00:(0[1-9]|[1-9][0-9]))'
box=$(wait_window vorquel)
ended=$(now_ms)
elapsed=$((ended - started))
note "the end message came $elapsed ms after F5"
((elapsed >= 1500 && elapsed <= 10000)) || fail "a two-second countdown ended after $elapsed ms"

transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ "$((transient))" -eq "$((MAIN))" ] || fail "the end message is not transient for the main window (WM_TRANSIENT_FOR: ${transient:-none})"
wm_state "$box" | grep -q _NET_WM_STATE_MODAL || fail "the end message is not modal: $(wm_state "$box")"
wait_until "$WAIT_TIMEOUT" has_focus "$box" || fail "the end message did not take the keyboard focus"

press Return
wait_window_gone vorquel
expect_readout '00:00:00:00'
check_program_log
