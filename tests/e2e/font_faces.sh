#!/usr/bin/env bash
# The program keeps Qt's font database to the faces it draws with, and nothing
# it shows changes for that: both views, the "Menú" menu, the context menu, the
# countdown dialog, the About box, the end-of-countdown message and the error
# box come out pixel for pixel as they do with every face of the machine.
#
#   font_faces.sh PROGRAM PROBE UNTOUCHED
#
# UNTOUCHED is a library whose stand-ins for fontconfig's makers of
# configurations make none: preloaded into the first run, it leaves the program
# no choice but to let fontconfig and Qt take every face, as they did before the
# program chose. The second run is the program as it is. Both read the
# machine's configuration (or the one that FONTCONFIG_FILE names when the test
# starts: another set of fonts, tried by hand) through a FONTCONFIG_FILE of the
# test's own, which adds a folder holding one more face that the program never
# draws with: the first run must keep its cache mapped, the second must have
# let it go.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
UNTOUCHED=${3:?usage: font_faces.sh PROGRAM PROBE UNTOUCHED}
[ -r "$UNTOUCHED" ] || fail "no library $UNTOUCHED"

ABOUT="Acerca de Vorquel"
BOX=vorquel # the message and error boxes carry the application title
SHOTS=$WORK/shots
mkdir -p "$SHOTS" "$WORK/fonts" "$WORK/fc-cache"

# A face of DejaVu Serif under a name of the test's own: the program draws with
# DejaVu Sans (and the theme's sans-serif), never with a serif face.
serif=$(fc-match -f '%{family[0]}|%{file}' 'DejaVu Serif')
[ "${serif%%|*}" = "DejaVu Serif" ] || fail "no DejaVu Serif face on the machine (fonts-dejavu-core; make deps): $serif"
ln -s "${serif#*|}" "$WORK/fonts/test-serif.ttf"
cat >"$WORK/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$WORK/fc-cache</cachedir>
  <include ignore_missing="no">${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}</include>
  <dir>$WORK/fonts</dir>
</fontconfig>
EOF
export FONTCONFIG_FILE=$WORK/fonts.conf
fc-cache "$WORK/fonts" || fail "fc-cache could not read $WORK/fonts"
test_cache=
for cache in "$WORK"/fc-cache/*.cache-*; do
    if fc-cat -v "$cache" 2>/dev/null | grep -qx "Directory: $WORK/fonts"; then test_cache=$cache; fi
done
[ -n "$test_cache" ] || fail "fc-cache wrote no cache for $WORK/fonts"

# Mapped by the running program: fontconfig keeps the cache of every folder
# whose faces its configuration holds.
holds_test_cache() { grep -qF "$test_cache" "/proc/$APP_PID/maps"; }

grab() {
    rm -f "$2"
    "$PROBE" "$1" --save "$2" >/dev/null 2>&1 || true
    [ -s "$2" ]
}

# A window that has finished drawing: two grabs 100 ms apart agree.
grab_still() {
    local before=${2%.png}-before.png
    grab "$1" "$before" && sleep 0.1 && grab "$1" "$2" && cmp -s "$before" "$2"
}

grab_same() { grab "$1" "$3" && cmp -s "$2" "$3"; }

# shot NAME WINDOW: the first run keeps what WINDOW shows as NAME; the second
# waits until WINDOW shows exactly that. A field's caret blinks, so the second
# run may have to wait for the caret's phase of the first.
shot() {
    local name=$1 window=$2 kept=$SHOTS/$1.png drawn=$SHOTS/$1-drawn.png
    if [ "$RUN" = every-face ]; then
        wait_until "$WAIT_TIMEOUT" grab_still "$window" "$kept" || fail "the $name did not hold still"
        return
    fi
    if ! wait_until "$WAIT_TIMEOUT" grab_same "$window" "$kept" "$drawn"; then
        if [ -n "${VORQUEL_E2E_ARTIFACTS:-}" ]; then
            mkdir -p "$VORQUEL_E2E_ARTIFACTS"
            cp "$kept" "$VORQUEL_E2E_ARTIFACTS/$SCENARIO-$name-every-face.png"
            cp "$drawn" "$VORQUEL_E2E_ARTIFACTS/$SCENARIO-$name-faces-drawn.png" 2>/dev/null || true
        fi
        fail "the $name differs from the one drawn with every face"
    fi
    note "the $name: the same pixels"
}

popup() {
    wait_until "$WAIT_TIMEOUT" popups_more_than 0 || fail "no menu opened"
    popups | head -n 1
}

close_popup() {
    press Escape
    wait_until "$WAIT_TIMEOUT" no_popups || fail "Escape did not close the menu"
}

# Every window the program shows, in one order, with the pointer and the focus
# where they were in the other run.
show_everything() {
    local x y id
    press F1
    expect_readout '00:00:00:00'
    shot "complete view" "$MAIN"

    read -r x y _ _ < <(geometry "$MAIN")
    xdotool mousemove $((x + 20)) $((y + 10)) click 1
    shot "Menú menu" "$(popup)"
    close_popup

    read -r x y < <(readout_point 0.5 0.5)
    open_context_menu "$x" "$y"
    shot "context menu" "$(popup)"
    close_popup

    press F2
    press F6
    id=$(wait_window "$COUNTDOWN_DIALOG")
    shot "countdown dialog" "$id"
    press Escape
    wait_window_gone "$COUNTDOWN_DIALOG"

    context_command 7
    id=$(wait_window "$ABOUT")
    shot "About box" "$id"
    press Return
    wait_window_gone "$ABOUT"

    set_countdown 0 0 1 0
    expect_readout '00:00:01\.00'
    press F5
    id=$(wait_window "$BOX")
    shot "end-of-countdown message" "$id"
    press Return
    wait_window_gone "$BOX"

    # 100 hours: the start cannot read the read-out back and the error box opens.
    set_countdown 100 0 0 0
    press F5
    id=$(wait_window "$BOX")
    shot "error box" "$id"
    press Return
    wait_window_gone "$BOX"

    press F1
    expect_readout '00:00:00:00'
    context_command 4
    refresh_main
    expect_compact_size 178x34
    shot "compact view" "$MAIN"

    press F10
    wait_exit "$WAIT_TIMEOUT" || fail "F10 did not end the program"
    [ "$APP_EXIT" -eq 0 ] || fail "the program ended with status $APP_EXIT"
}

start_x

RUN=every-face
# The sanitizer runtime wants to be the first library loaded: let the stand-in go first.
PROGRAM_ENV=(LD_PRELOAD="$UNTOUCHED" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
start_program
holds_test_cache || fail "with fontconfig left alone the program does not hold the test's folder of fonts"
show_everything

RUN=faces-drawn
# shellcheck disable=SC2034  # read by start_program
PROGRAM_ENV=()
start_program
holds_test_cache && fail "the program holds every face: the test's folder of fonts is still in its configuration"
show_everything
check_program_log
