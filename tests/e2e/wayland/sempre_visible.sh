#!/usr/bin/env bash
# Native Wayland cannot keep a window above the others, so "Sempre Visible" is
# disabled: the context menu's keyboard walk skips it, and the step that would
# land on it lands on "Acerca de", which opens the About box.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

start_session
expect_sempre_visible_disabled
check_program_log
