#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts in place the program, its desktop
# entry, its icon at every size and its metainfo (naming the project's
# licence, LICENCE as SPDX spells it), and the desktop's own validators accept
# the entry and the metainfo.
#
#   installed_files.sh BUILD_DIR APP_ID VERSION LICENCE
set -euo pipefail
build=${1:?usage: installed_files.sh BUILD_DIR APP_ID VERSION LICENCE}
app_id=${2:?}
version=${3:?}
licence=${4:?}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/vorquel-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/vorquel" ] || fail "no program at bin/vorquel"
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry at share/applications/$app_id.desktop"
[ -f "$metainfo" ] || fail "no metainfo at share/metainfo/$app_id.metainfo.xml"

# The entry names the icon the theme holds.
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
icons=$prefix/share/icons/hicolor
grep -q '<svg' "$icons/scalable/apps/$app_id.svg" 2>/dev/null || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png=$icons/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || fail "no ${size}-pixel icon"
    file -b "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "the ${size}-pixel icon is $(file -b "$png")"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects the metainfo"

# What the software centres show: the release is this build's version, the
# texts come in English and Galician, and the entry and binary are the installed ones.
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -q '<summary xml:lang="gl">' "$metainfo" || fail "no Galician summary"
grep -q '<p xml:lang="gl">' "$metainfo" || fail "no Galician description"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "wrong launchable"
grep -q '<binary>vorquel</binary>' "$metainfo" || fail "the metainfo does not provide the binary"
grep -q "<project_license>$licence</project_license>" "$metainfo" || fail "the metainfo does not name the licence $licence"
grep -q 'vorquel --start-stop' "$metainfo" || fail "the metainfo does not tell of the commands to the running timer"

# The desktop entry's actions reach the running program by its command line.
for action in start-stop reset compact; do
    grep -q "^Actions=.*\b$action;" "$desktop" || fail "the desktop entry does not list the action $action"
    exec_line=$(sed -n "/^\[Desktop Action $action\]/,/^\[/s/^Exec=//p" "$desktop")
    [ "$exec_line" = "vorquel --$action" ] || fail "the action $action runs \"$exec_line\""
done

# The session bus interface, where D-Bus tools look for it, describing both
# interfaces the program serves.
interface=$prefix/share/dbus-1/interfaces/$app_id.xml
[ -f "$interface" ] || fail "no interface description at share/dbus-1/interfaces/$app_id.xml"
python3 - "$interface" "$app_id" <<'PY' || fail "the interface description is not the program's"
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
names = {i.get("name"): i for i in root.findall("interface")}
assert set(names) == {sys.argv[2], "org.freedesktop.Application"}, names
methods = {m.get("name") for m in names[sys.argv[2]].findall("method")}
assert {"StartStop", "Reset", "SetCountdown", "Quit"} <= methods, methods
assert all(p.get("access") == "read" for p in names[sys.argv[2]].findall("property"))
PY
echo "PASS"
