#!/usr/bin/env bash
# The installer (/S) over a running Vorquel that it installed before: the
# running one ends, with its record written and the stopwatch kept as not
# ended by the user, every file is replaced, and the installer starts Vorquel
# again, which brings the stopwatch back running. The uninstaller (/S) then
# ends that one the same way and takes the program away, leaving the record.
#   installer_running.sh PROGRAM.exe PROBE INSTALLER.exe DEPLOYED_FOLDER
# DEPLOYED_FOLDER: what the installer holds (the package's stage).
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$1" "$2"
installer=${3:?usage: installer_running.sh PROGRAM.exe PROBE INSTALLER.exe DEPLOYED_FOLDER}
deployed=${4:?}
[ -f "$installer" ] || fail "no installer $installer"

INSTALLED="$WINE_USER_HOME/AppData/Local/Programs/Vorquel"
INSTALL_TIMEOUT=180

# run_installer FILE.exe WHAT: runs it silently to its end, as wine_run would,
# with time for ending the programs and copying the files.
run_installer() {
    local start=$SECONDS
    # From the package's folder: a process whose working folder is the install
    # folder would keep that folder from being removed.
    (cd "$deployed" && exec timeout "$INSTALL_TIMEOUT" env -i "${WINE_ENV[@]}" DISPLAY="$DISPLAY" "$WINE" "$1" /S) \
        >>"$WORK/installer.log" 2>&1 || fail "$2 failed (status $?): $(tail -n 3 "$WORK/installer.log")"
    note "$2 in $((SECONDS - start)) s"
}

# Same bytes as the package holds, file by file.
installed_as_packaged() {
    local file
    while read -r file; do
        cmp -s "$deployed/$file" "$INSTALLED/$file" || return 1
    done < <(cd "$deployed" && find . -type f -printf '%P\n')
}

start_x
# Whatever an earlier run left, the installed program is this build's.
run_installer "$installer" "the first install"
[ -f "$INSTALLED/vorquel.exe" ] || fail "nothing installed in $INSTALLED"
installed_as_packaged || fail "the first install differs from the package"

DEPLOY=$INSTALLED
start_program
press F1 F5
expect_readout '00:00:0[1-9]:[0-9]{2}'
old_pid=$APP_PID
# A file the new version must replace.
echo "changed since" >>"$INSTALLED/licenses/README.txt"
before=$(hundredths "$(read_readout)")
asked_at=$(date +%s%3N)

run_installer "$installer" "the install over the running Vorquel"
wait_exit "$WAIT_TIMEOUT" || fail "the installer left the old Vorquel running"
record_has 'running 1' || fail "the record does not keep the running stopwatch: $(cat "$STATE_RECORD")"
record_has 'ended-by-user 0' || fail "the record takes the installer's end for the user's"
written_at=$(tr -d '\r' <"$STATE_RECORD" | sed -n 's/^written-wall-ms //p')
((written_at >= asked_at - 200)) || fail "the record was written at $written_at, before the installer asked at $asked_at"
installed_as_packaged || fail "the install over the running Vorquel did not replace every file"

# The installer started Vorquel again, in a process of its own.
adopt_program "the installer"
[ "$APP_PID" != "$old_pid" ] || fail "the Vorquel shown is the old one (process $APP_PID)"
back=$(hundredths "$(read_readout)")
((back >= before)) || fail "the stopwatch came back at $back hundredths, below the $before it showed"
wait_until "$WAIT_TIMEOUT" readout_beyond "$back" || fail "the stopwatch does not run after the install: \"$(read_readout)\""
note "before the install $before hundredths, after it $back and running"

# The uninstaller ends the running one as the installer does, then runs on
# from a copy of itself: the folder goes a moment after it returns.
asked_at=$(date +%s%3N)
run_installer "$INSTALLED/uninstall.exe" "the uninstall"
wait_exit "$WAIT_TIMEOUT" || fail "the uninstaller left Vorquel running"
record_has 'running 1' && record_has 'ended-by-user 0' ||
    fail "the uninstaller's end did not keep the run: $(cat "$STATE_RECORD")"
folder_gone() { [ ! -e "$INSTALLED" ]; }
wait_until "$INSTALL_TIMEOUT" folder_gone ||
    fail "left behind in $INSTALLED: $(cd "$INSTALLED" && find . -type f | head -n 5 | tr '\n' ' ')"
