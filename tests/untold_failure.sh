# shellcheck shell=bash
# Sourced by the test harnesses that run under `set -e`: it ends a test at a
# failing command without a word, so the test's end names that command and no
# failure passes in silence. A harness's fail() sets FAILURE_TOLD=1 when it
# says why itself; failures inside command substitutions note it in their own
# subshell and are not told.
set -E
FAILURE_TOLD=0
UNTOLD_FAILURE=
trap 'UNTOLD_FAILURE="${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND (status $?)"' ERR

# tell_untold_failure STATUS WHO: at a failed test's end, what ended it, unless
# fail() said why (77 is a skip).
tell_untold_failure() {
    [ "$1" -ne 0 ] && [ "$1" -ne 77 ] && [ "$FAILURE_TOLD" = 0 ] || return 0
    echo "FAIL ($2): ended by ${UNTOLD_FAILURE:-a command that failed}" >&2
}
