#!/usr/bin/env bash
# The window keeps its place on screen and stays shown through every change of
# frame and layer: "Sempre Visible" on and off, compact and complete, in several
# orders, and after a drag the next change starts from where the drag left it.
#
# The client stays where it is when the frame comes or goes: the frame grows
# out around it (its top-left moves by the left and top extents) or shrinks
# onto it. So after each step the client is where it was, give or take a few
# pixels, and the frame's top-left is the client's less the extents.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

TOLERANCE=3
WATCHED=
WATCHER=
# Where the client belongs: where it started or where the last drag left it.
PLACE_X=
PLACE_Y=

# A hide between two looks would go unseen: xev follows the client's map
# events for the whole run. The program may also make a new native window for
# a change (a new X id); the watch then moves to it.
watch_main() {
    stop_pid "$WATCHER"
    WATCHED=$MAIN
    xev -id "$MAIN" -event structure -event property >"$WORK/xev-$MAIN.log" 2>&1 &
    WATCHER=$!
    # A property set after xev has selected its events shows in its log.
    local _
    for _ in $(seq $((WAIT_TIMEOUT * 2))); do
        xprop -id "$MAIN" -f _VORQUEL_E2E_WATCH 8s -set _VORQUEL_E2E_WATCH x
        grep -q '_VORQUEL_E2E_WATCH' "$WORK/xev-$MAIN.log" && return 0
        sleep 0.5
    done
    fail "xev did not start watching the main window"
}

# hides LOG: how many times xev saw the window unmapped other than by its
# window manager moving it into a frame or out of one (Mutter takes the frame
# away by reparenting the client to the root: an unmap, a reparent and a map at
# once, which shows nothing to the user and is no hide).
hides() {
    awk '/^[A-Za-z]+ event,/ {
            if (unmapped && $1 != "ReparentNotify") hidden++
            unmapped = ($1 == "UnmapNotify")
        }
        END { print hidden + unmapped }' "$1"
}

# never_hidden WHAT: the watched window has not been hidden since the watch began.
never_hidden() {
    local count
    if [ "$((MAIN))" -ne "$((WATCHED))" ]; then
        note "$1: the main window is a new X window, $MAIN (was $WATCHED)"
        watch_main
    else
        count=$(hides "$WORK/xev-$WATCHED.log")
        [ "$count" -eq 0 ] || fail "$1: the main window was hidden on the way ($count UnmapNotify)"
    fi
}

# The frame window from the window tree sits around the client as the
# window manager's extents say, give or take its invisible border; a client
# that nothing frames is its own frame window.
frame_hugs_client() {
    local frame cx cy fx fy left top border=$WM_INVISIBLE_BORDER
    frame=$(frame_of "$MAIN")
    [ "$((frame))" -ne "$((MAIN))" ] || return 0
    read -r cx cy _ _ < <(geometry "$MAIN")
    read -r fx fy _ _ < <(geometry "$frame")
    IFS=', ' read -r left _ top _ < <(frame_extents "$MAIN")
    [ -n "$left" ] &&
        ((fx <= cx - left && fx >= cx - left - border && fy <= cy - top && fy >= cy - top - border))
}

expect_view() {
    case $1 in
    complete)
        expect_complete_width 685
        framed "$MAIN" || fail "$2: the complete view has no frame"
        ;;
    compact)
        expect_compact_size 145x34
        wait_until "$WAIT_TIMEOUT" frameless "$MAIN" || fail "$2: the compact strip has a frame, extents \"$(frame_extents "$MAIN")\""
        ;;
    esac
}

expect_layer() {
    if [ "$1" = above ]; then
        wait_until "$WAIT_TIMEOUT" is_above "$MAIN" || fail "$2: not on top: $(wm_state "$MAIN")"
    else
        wait_until "$WAIT_TIMEOUT" is_not_above "$MAIN" || fail "$2: still on top: $(wm_state "$MAIN")"
    fi
}

# step ENTRY VIEW LAYER: runs the context menu's ENTRY and checks the window
# shows VIEW in LAYER, shown, with its client where it was before.
step() {
    local entry=$1 view=$2 layer=$3 what x y
    what="entry $entry (now $view, $layer)"
    read -r x y < <(position)
    context_command "$entry"
    refresh_main
    expect_view "$view" "$what"
    expect_layer "$layer" "$what"
    is_viewable "$MAIN" || fail "$what: the window is not shown: map state $(map_state "$MAIN")"
    wait_until "$WAIT_TIMEOUT" window_near "$x" "$y" "$TOLERANCE" ||
        fail "$what: the window moved from $x $y to $(position)"
    window_near "$PLACE_X" "$PLACE_Y" "$TOLERANCE" ||
        fail "$what: the window is at $(position), away from its place $PLACE_X $PLACE_Y"
    wait_until "$WAIT_TIMEOUT" frame_hugs_client ||
        fail "$what: the frame at $(geometry "$(frame_of "$MAIN")") does not sit around the client at $(geometry "$MAIN") with extents \"$(frame_extents "$MAIN")\""
    never_hidden "$what"
    note "$what: client at $(position), frame extents \"$(frame_extents "$MAIN")\""
}

start_session
expect_view complete "at start-up"
is_viewable "$MAIN" || fail "the window is not shown at start-up"
read -r PLACE_X PLACE_Y < <(position)
note "start-up: client at $PLACE_X $PLACE_Y"
watch_main

# Sempre Visible = 6, Modo Compacto = 4, Modo completo = 5.
step 6 complete above
step 4 compact above
step 5 complete above
step 6 complete normal
step 4 compact normal
step 6 compact above
step 6 compact normal
step 5 complete normal
step 5 complete normal

# A drag moves the window; the next changes start from its new place, not from
# one remembered before the drag.
read -r x y < <(readout_point 0.3 0.5)
drag_window "$x" "$y" 120 80
read -r PLACE_X PLACE_Y < <(position)
note "dragged in the complete view: client at $PLACE_X $PLACE_Y"
step 4 compact normal
step 6 compact above
read -r x y < <(readout_point 0.3 0.5)
drag_window "$x" "$y" -150 -60
read -r PLACE_X PLACE_Y < <(position)
note "dragged in the compact view: client at $PLACE_X $PLACE_Y"
step 5 complete above
step 6 complete normal
never_hidden "at the end"
stop_pid "$WATCHER"
check_program_log
