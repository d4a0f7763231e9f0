#!/usr/bin/env bash
# The Debian package: CPack builds it from this build, lintian finds no error in
# it, its copyright file gives the program the licence its metainfo names, and
# the program unpacked from it (dpkg -x, no installation) starts under
# Xvfb with its icon, shows its read-out and its logo, and ends on F10.
#
#   deb_package.sh BUILD_DIR PROBE PICTURE_PROBE LOGO.jpg
# shellcheck source=../e2e/lib.sh
build=${1:?usage: deb_package.sh BUILD_DIR PROBE PICTURE_PROBE LOGO.jpg}
picture_probe=${3:?}
logo=${4:?}
# The program's path is only known once the package is unpacked in lib.sh's folder.
source "$(dirname "$0")/../e2e/lib.sh" unpacked-later "$2"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 5 "$WORK/cpack.log")"
deb=$(ls "$WORK"/package/vorquel_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no vorquel_*.deb"
note "package: $(basename "$deb")"

# dpkg-shlibdeps named the Qt libraries the program links; the plugins it loads are named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
note "depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
    grep -q "\b$needed\b" <<<"$depends" || fail "the package does not depend on $needed"
done

if ! lintian --fail-on error --no-tag-display-limit "$deb" >"$WORK/lintian.log" 2>&1; then
    fail "lintian: $(grep '^E:' "$WORK/lintian.log" | head -n 10)"
fi
note "lintian: $(grep -c '^E:' "$WORK/lintian.log") errors, $(grep -c '^W:' "$WORK/lintian.log") warnings"
grep '^W:' "$WORK/lintian.log" | sed 's/^/# /' || true

dpkg -x "$deb" "$WORK/root" || fail "dpkg -x failed"
VORQUEL=$WORK/root/usr/bin/vorquel
[ -x "$VORQUEL" ] || fail "the package holds no /usr/bin/vorquel"
for file in usr/share/applications/org.example.vorquel.Vorquel.desktop \
    usr/share/metainfo/org.example.vorquel.Vorquel.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.example.vorquel.Vorquel.svg \
    usr/share/icons/hicolor/48x48/apps/org.example.vorquel.Vorquel.png \
    usr/share/doc/vorquel/copyright \
    usr/share/man/man1/vorquel.1.gz; do
    [ -f "$WORK/root/$file" ] || fail "the package holds no /$file"
done
# The copyright file's licence for the whole program is the one the metainfo names.
licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' \
    "$WORK/root/usr/share/metainfo/org.example.vorquel.Vorquel.metainfo.xml")
[ -n "$licence" ] || fail "the metainfo names no licence"
whole=$(sed -n '/^Files: \*$/,/^$/s/^License: //p' "$WORK/root/usr/share/doc/vorquel/copyright")
[ "$whole" = "$licence" ] || fail "the copyright file gives the program the licence '$whole', the metainfo '$licence'"

start_session
press F1
expect_readout '00:00:00:00'

# The window carries the icon at the sizes a taskbar asks for.
icon_sizes=$(xprop -id "$MAIN" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
note "window icon: $icon_sizes"
for size in 16 32 48; do
    grep -q "Icon ($size x $size)" <<<"$icon_sizes" || fail "the window carries no $size-pixel icon"
done

"$PROBE" "$MAIN" --save "$WORK/window.png" >/dev/null || fail "the window cannot be grabbed"
found=$("$picture_probe" "$WORK/window.png" "$logo" 2>&1) || fail "the logo is not on the window: $found"
note "logo at $(cut -d' ' -f2- <<<"$found")"

press F10
wait_exit "$WAIT_TIMEOUT" || fail "the program did not end on F10"
[ "$APP_EXIT" -eq 0 ] || fail "the program ended with status $APP_EXIT"
check_program_log
