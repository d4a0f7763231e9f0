#!/usr/bin/env bash
# A countdown on the taskbar button and its end while another program is the
# active one, against Wine's shell, which has no taskbar progress, jump list
# nor notifications of Windows' kind, and names only the first call of each
# kind it is given on its "fixme" channels (the calls one by one are the unit
# layer's, against a fake taskbar). The program gives itself its
# AppUserModelID before any window shows; the clock and a countdown set but not
# started ask nothing of the taskbar; a countdown started asks for a normal bar
# (flags 2) a little filled. Then the calls and the notification do no harm:
# stopped part-way the countdown holds, run again it ends while another
# program is active, with one box over the window that closes as ever, and
# the program goes on. The compact strip keeps its taskbar button (Wine tells
# the window manager to skip the taskbar for a window Windows would keep off
# it), and F10 ends the program with status 0.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

PROGRAM_ENV=("WINEDEBUG=-all,fixme+explorerframe,fixme+shcore")
BOX=vorquel

# Wine's words for the calls, in the program's output.
shell_log() { grep -a 'fixme:' "$WORK/vorquel.log" || true; }
states() { shell_log | sed -n 's/.*taskbar_list_SetProgressState.* flags \([0-9]*\).*/\1/p'; }
# The values given, in thousandths (Wine prints them in hexadecimal).
values() {
    local hex
    for hex in $(shell_log | sed -n 's/.*taskbar_list_SetProgressValue.* ullCompleted \([0-9a-f]*\), ullTotal 3e8.*/\1/p'); do
        echo $((16#$hex))
    done
}
first_state_is() { [ "$(states | head -n 1)" = "$1" ]; }
boxes_are() { [ "$(windows_named "$BOX" | wc -l)" -eq "$1" ]; }

start_x
start_program
shell_log | grep -q 'SetCurrentProcessExplicitAppUserModelID L"org.example.vorquel.Vorquel"' ||
    fail "the program gave itself no AppUserModelID: $(shell_log | head -n 5)"
[ -z "$(states)" ] || fail "the clock put a progress on the taskbar: $(states | tr '\n' ' ')"

press F2
set_countdown 0 0 10 0
expect_readout '00:00:10\.00'
[ -z "$(states)" ] || fail "a countdown set but not started put a progress on the taskbar"

press F5
wait_until "$WAIT_TIMEOUT" first_state_is 2 || fail "no normal bar once the countdown runs: $(shell_log | tail -n 3)"
first=$(values | head -n 1)
if [ -z "$first" ] || ((first < 0 || first >= 1000)); then fail "the bar's first value is \"$first\" thousandths"; fi
note "the bar's first value: $first thousandths"

sleep 1
press F5
held=$(still_readout "after F5 stopped the countdown")
holds 1 readout_is "$held" || fail "the countdown moved after F5 stopped it"
note "stopped part-way at \"$held\""

press F5
# Another program is the active one when the end comes.
open_cover 300 200 40 40
activate_cover
box=$(wait_window "$BOX")
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended at the countdown's end"
holds 1 boxes_are 1 || fail "$(windows_named "$BOX" | wc -l) end boxes are open"
note "the end with another program active: box $box, the active window $(active_window), the other $COVER"

xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
wait_until "$WAIT_TIMEOUT" has_focus "$box" || fail "the end box did not take the keyboard once activated"
press Return
wait_window_gone "$BOX"
holds 1 boxes_are 0 || fail "another end box came"
close_cover
expect_readout '00:00:00:00'

# The compact strip keeps a taskbar button of its own.
xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1 || true
context_command 4
refresh_main
wait_until "$WAIT_TIMEOUT" frameless "$MAIN" || fail "the compact strip did not come: $(client_size "$MAIN")"
if wm_state "$MAIN" | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    fail "the compact strip has no taskbar button: $(wm_state "$MAIN")"
fi
press F10
wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program"
[ "$APP_EXIT" -eq 0 ] || fail "the program ended with status $APP_EXIT after F10"
