#!/usr/bin/env bash
# Native Wayland cannot keep a window above the others, so "Sempre Visible" is
# disabled: the context menu's keyboard walk skips it, and the step that would
# land on it lands on "Acerca de", which opens the About box.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
context_command 6
wait_until "$WAIT_TIMEOUT" window_titled "Acerca de Vorquel" ||
    fail "the sixth entry of the context menu is not \"Acerca de\": \"Sempre Visible\" is not disabled"
press Return
wait_until "$WAIT_TIMEOUT" no_window_titled "Acerca de Vorquel" || fail "Return did not close the About box"
check_program_log
