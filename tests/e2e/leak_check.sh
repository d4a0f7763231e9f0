#!/usr/bin/env bash
# A short session ends without a leak: every mode, the countdown dialog, a
# countdown run to its end, the About box, the compact view and back, then F10.
# In the sanitizer build LeakSanitizer checks the heap at the exit; leaks of the
# system libraries below Qt (fontconfig, D-Bus, the X and GL stacks) are
# suppressed by leak_suppressions.txt, which names none of our own code. In the
# normal build the same session runs without the check.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

SUPPRESSIONS="$(cd "$(dirname "$0")" && pwd)/leak_suppressions.txt"
PROGRAM_ENV=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$SUPPRESSIONS:print_suppressions=1")
ABOUT="Acerca de Vorquel"
DIALOG="Establecer conta atrás"

start_session

press F1 F5
expect_readout '00:00:0[0-9]:[0-9]{2}'
press F5 F6
expect_readout '00:00:00:00'

press F2
press F6
dialog=$(wait_window "$DIALOG")
wait_until "$WAIT_TIMEOUT" has_focus "$dialog" || fail "the dialog did not take the keyboard focus"
press 0 Tab 0 Tab 1 Tab 0 Return
wait_window_gone "$DIALOG"
press F5
box=$(wait_window vorquel)
wait_until "$WAIT_TIMEOUT" has_focus "$box" || fail "the end message did not take the keyboard focus"
press Return
wait_window_gone vorquel

press F3
context_command 7
about=$(wait_window "$ABOUT")
wait_until "$WAIT_TIMEOUT" has_focus "$about" || fail "the About box did not take the keyboard focus"
press Return
wait_window_gone "$ABOUT"

context_command 4
expect_compact_size 145x34
wait_until "$WAIT_TIMEOUT" has_focus "$MAIN" || refresh_main
context_command 5
refresh_main
expect_complete_width 685

press F10
wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program"
check_program_log
[ "$APP_EXIT" -eq 0 ] || fail "the program ended with status $APP_EXIT"
grep -q 'Suppressions used' "$WORK/vorquel.log" && note "$(sed -n '/Suppressions used/,/^$/p' "$WORK/vorquel.log")"
true
