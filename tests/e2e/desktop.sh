# The desktops' window managers the scenarios run under, and how each differs;
# sourced by lib.sh. VORQUEL_E2E_DESKTOP names one:
#
#   openbox  openbox
#   kwin     KDE Plasma's KWin (X11), compositing, with the Breeze decoration
#   mutter   GNOME's Mutter (X11), compositing
#   xfwm4    Xfce's xfwm4, compositor off
#   icewm    IceWM
#
# Each gets a D-Bus session bus of its own (KWin will not start without one,
# and the others look for their settings there) and its own folders for
# settings and caches, so that nothing of the machine's user is read or written.

DESKTOP=${VORQUEL_E2E_DESKTOP:-openbox}

case $DESKTOP in
openbox) WM_COMMAND=(openbox --sm-disable) ;;
# Without kwin-style-breeze installed KWin draws no frames at all.
kwin) WM_COMMAND=(kwin_x11 --replace) ;;
mutter) WM_COMMAND=(mutter --x11 --replace --sm-disable) ;;
xfwm4) WM_COMMAND=(xfwm4 --replace --compositor=off) ;;
# Its settings in the scenario's own folder, never the user's.
icewm) WM_COMMAND=(env "ICEWM_PRIVCFG=$WORK/desktop/config/icewm" icewm --replace) ;;
*)
    echo "VORQUEL_E2E_DESKTOP=$DESKTOP: not one of openbox, kwin, mutter, xfwm4, icewm" >&2
    exit 2
    ;;
esac

# Mutter leaves _NET_FRAME_EXTENTS at the old frame's values on a window that
# has just lost its frame; the others keep them true. Mutter's frame window
# also reaches beyond the frame it draws: a border that takes the pointer for
# resizing but shows nothing and is no part of the extents, a pixel round a
# window of fixed size and up to ten round one that can be resized (the
# complete view, which can be maximised).
#
# xfwm4 names itself on the root a moment before it has finished starting; a
# window mapped in that moment is now and then adopted as one that was there
# before it, without the focus.
# shellcheck disable=SC2034  # read by lib.sh and the scenarios
case $DESKTOP in
mutter)
    WM_EXTENTS_TRUSTED=0
    WM_INVISIBLE_BORDER=10
    WM_ADOPTS_EARLY_WINDOWS=0
    ;;
xfwm4)
    WM_EXTENTS_TRUSTED=1
    WM_INVISIBLE_BORDER=0
    WM_ADOPTS_EARLY_WINDOWS=1
    ;;
*)
    WM_EXTENTS_TRUSTED=1
    WM_INVISIBLE_BORDER=0
    WM_ADOPTS_EARLY_WINDOWS=0
    ;;
esac

WM_PID=
WM_BUS_PID=
WM_BUS="unix:path=$WORK/desktop-bus"

# Started in process groups of their own: stopping a group also stops what the
# bus activated for the window manager (KWin's shortcut daemon and the like).
start_desktop() {
    local dir folders=()
    for dir in config cache data state; do
        mkdir -p "$WORK/desktop/$dir"
        folders+=("XDG_${dir^^}_HOME=$WORK/desktop/$dir")
    done
    # What the bus starts on demand (KWin's shortcut daemon, Xfce's settings)
    # takes the folders from the bus.
    env "${folders[@]}" setsid dbus-daemon --session --nofork --address="$WM_BUS" --print-address=3 \
        3>"$WORK/desktop-bus-address" >"$WORK/desktop-bus.log" 2>&1 &
    WM_BUS_PID=$!
    wait_until "$START_TIMEOUT" grep -q unix: "$WORK/desktop-bus-address" || fail "the desktop's session bus did not start"
    if [ "$DESKTOP" = icewm ]; then
        # No task bar: it would take the screen's bottom, which the scenarios
        # centre the window on.
        mkdir -p "$WORK/desktop/config/icewm"
        echo ShowTaskBar=0 >"$WORK/desktop/config/icewm/preferences"
    fi
    env "${folders[@]}" DBUS_SESSION_BUS_ADDRESS="$WM_BUS" \
        setsid "${WM_COMMAND[@]}" >"$WORK/$DESKTOP.log" 2>&1 &
    WM_PID=$!
    local end=$(($(now_ms) + START_TIMEOUT * 1000))
    until [ -n "$(wm_name)" ]; do
        kill -0 "$WM_PID" 2>/dev/null || fail "$DESKTOP ended at start-up"
        [ "$(now_ms)" -lt "$end" ] || fail "$DESKTOP did not start"
        sleep 0.05
    done
    note "desktop: $DESKTOP ($(wm_name))"
}

stop_desktop() {
    stop_group "$WM_PID"
    stop_group "$WM_BUS_PID"
    WM_PID=
    WM_BUS_PID=
}

# The window manager's own window, named on the root once it manages the screen.
wm_check_window() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }

wm_name() { xprop -id "$(wm_check_window)" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'; }
