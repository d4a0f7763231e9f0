#!/usr/bin/env bash
# packaging/windows/licenses.py on a Qt of its own: a prefix as
# build-qt-windows.sh leaves it (the stamp, the features, the hash of the
# script that built it in its name) beside the source it fetched (an upstream
# archive of attribution files and licences, Debian's patches), and a deployed
# folder with the program, two of that Qt's files and a DLL of MinGW-w64's.
#   licenses_check.sh WORK_DIR
# Each case changes one thing and says what licenses.py must say, or nothing
# where it must write the licences.
set -euo pipefail
work=${1:?usage: licenses_check.sh WORK_DIR}
licenses=$(cd "$(dirname "$0")/../../packaging/windows" && pwd)/licenses.py
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
version=6.4.2+dfsg-1

# attribution ID NAME [LICENSE_FILE]: one part's qt_attribution.json in src/3rdparty/ID.
attribution() {
    local folder=$source/src/3rdparty/$1
    mkdir -p "$folder"
    # Raw line breaks in a string, as Qt's own files have them.
    printf '{\n "Id": "%s",\n "Name": "%s",\n "QtUsage": "Used in a test.",\n "License": "MIT",\n "LicenseFile": "%s",\n "Copyright": "Copyright 2001\n  the %s makers"\n}\n' \
        "$1" "$2" "${3:-LICENSE}" "$2" >"$folder/qt_attribution.json"
    echo "the licence of $2" >"$folder/LICENSE"
}

# The world every case starts from.
setup() {
    rm -rf "$work"
    mkdir -p "$work/cache" "$work/deployed/imageformats"
    echo "echo a build of Qt" >"$work/build-qt-windows.sh"
    qt=$work/cache/qt-6.4.2-mingw-$(sha256sum "$work/build-qt-windows.sh" | cut -c1-12)
    mkdir -p "$qt/bin" "$qt/plugins/imageformats" "$qt/mkspecs/modules"
    printf 'qt6-base %s\nbuilt in 1 s\n' "$version" >"$qt/.vorquel-complete"
    printf 'QT.gui.enabled_features = on-feature shown\nQT.gui.disabled_features = off-feature\n' \
        >"$qt/mkspecs/modules/qt_lib_gui.pri"
    printf 'QT.gui_private.enabled_features = private-on\nQT.gui_private.disabled_features = system-on\n' \
        >"$qt/mkspecs/modules/qt_lib_gui_private.pri"
    touch "$qt/bin/Qt6Core.dll" "$qt/plugins/imageformats/qjpeg.dll"
    touch "$work/deployed/vorquel.exe" "$work/deployed/Qt6Core.dll" "$work/deployed/imageformats/qjpeg.dll" \
        "$work/deployed/libwinpthread-1.dll"

    source=$work/tree/qtbase-everywhere-src-6.4.2
    mkdir -p "$source/LICENSES" "$work/tree/debian/patches"
    echo "the LGPL" >"$source/LICENSES/LGPL-3.0-only.txt"
    echo "the GPL" >"$source/LICENSES/GPL-3.0-only.txt"
    attribution always "Always Part"
    attribution on "On Part"
    attribution off "Off Part"
    attribution elsewhere "Elsewhere Part"
    printf 'upstream.patch\n' >"$work/tree/debian/patches/series"
    printf -- '--- a/src/corelib/other.cpp\n+++ b/src/corelib/other.cpp\n' >"$work/tree/debian/patches/upstream.patch"

    printf '%s\n' "always always" "on on-feature private-on !system-on" "off off-feature" \
        "elsewhere never another system" >"$work/table.txt"
    echo "a licence of our own" >"$work/LICENSE"
}

# Packs the source as apt-get source leaves it, and runs licenses.py.
run() { # QT
    local downloads=$work/cache/qt6-base-$version-source
    mkdir -p "$downloads"
    tar -C "$work/tree" -cJf "$downloads/qt6-base_6.4.2+dfsg.orig.tar.xz" qtbase-everywhere-src-6.4.2
    tar -C "$work/tree" -cJf "$downloads/qt6-base_$version.debian.tar.xz" debian
    python3 "$licenses" "$work/deployed" --qt "$1" --own vorquel.exe --license "$work/LICENSE" \
        --qt-script "$work/build-qt-windows.sh" --table "$work/table.txt" \
        --version 9.9 --maker "The makers" --home-page https://example.org/ 2>&1
}

# The cases: name|what changes|what licenses.py must say (empty: it writes them).
cases=(
    "whole||"
    "a family of parts by pattern|sed -i 's/^off /of* /' \$work/table.txt|"
    "an Id the table lacks|sed -i /^off/d \$work/table.txt|does not say whether Qt's off is built in"
    "a feature Qt does not know|sed -i 's/on-feature/no-such-feature/' \$work/table.txt|knows no feature no-such-feature"
    "a licence file missing|rm \$source/src/3rdparty/on/LICENSE|lacks src/3rdparty/on/LICENSE"
    "an LGPL text missing|rm \$source/LICENSES/LGPL-3.0-only.txt|lacks LICENSES/LGPL-3.0-only.txt"
    "a licence Debian patches|sed -i s:corelib/other.cpp:3rdparty/on/LICENSE: \$work/tree/debian/patches/upstream.patch|Debian's patches change src/3rdparty/on/LICENSE"
    "Qt built by another script|echo changed >>\$work/build-qt-windows.sh|was not built by this build-qt-windows.sh"
    "Qt unfinished|rm \$qt/.vorquel-complete|has no .vorquel-complete"
    "a DLL of nobody's|touch \$work/deployed/stranger.dll|stranger.dll is neither Vorquel's nor Qt's"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name change complaint <<<"$row"
    setup
    eval "$change"
    set +e
    said=$(run "$qt")
    status=$?
    set -e
    if [ -n "$complaint" ]; then
        [ $status -ne 0 ] || fail "$name: licenses.py wrote the licences"
        grep -qF -- "$complaint" <<<"$said" || fail "$name: licenses.py said \"$said\""
        [ -z "$(ls -d "$work"/deployed/licenses* 2>/dev/null)" ] || fail "$name: a refusal left licences behind"
        echo "$name: refused"
        continue
    fi
    [ $status -eq 0 ] || fail "$name: licenses.py failed: $said"
    out=$work/deployed/licenses
    for file in README.txt Vorquel/LICENSE.txt Qt/LGPL-3.0.txt Qt/GPL-3.0.txt Qt/SOURCE.txt Qt/THIRD-PARTY.txt \
        Qt/build-qt-windows.sh MinGW-w64/mingw-w64-x86-64-dev.txt; do
        [ -f "$out/$file" ] || fail "$name: no licenses/$file"
    done
    # Texts as a Windows user's Notepad shows them, the same words.
    [ "$(cat "$out/Qt/LGPL-3.0.txt")" = "the LGPL"$'\r' ] || fail "$name: Qt's LGPL text is \"$(cat "$out/Qt/LGPL-3.0.txt")\""
    [ "$(cat "$out/Vorquel/LICENSE.txt")" = "a licence of our own"$'\r' ] || fail "$name: the project's licence changed"
    cmp -s "$out/Qt/build-qt-windows.sh" "$work/build-qt-windows.sh" || fail "$name: not the script that built Qt"
    third=$(tr -d '\r' <"$out/Qt/THIRD-PARTY.txt")
    for part in "Always Part" "On Part" "the licence of On Part" "  the On Part makers"; do
        grep -qxF "$part" <<<"$third" || fail "$name: THIRD-PARTY.txt lacks \"$part\""
    done
    for part in "Off Part" "Elsewhere Part"; do
        if grep -qF "$part" <<<"$third"; then fail "$name: THIRD-PARTY.txt tells of $part, which is not built in"; fi
    done
    source_note=$(tr -d '\r' <"$out/Qt/SOURCE.txt")
    for words in "apt-get source qt6-base=$version" "    imageformats\\qjpeg.dll" "    Qt6Core.dll"; do
        grep -qF -- "$words" <<<"$source_note" || fail "$name: SOURCE.txt does not say \"$words\""
    done
    index=$(tr -d '\r' <"$out/README.txt" | tr '\n' ' ')
    for words in "vorquel.exe: Vorquel 9.9" "Qt6Core.dll, imageformats\\qjpeg.dll: Qt 6.4.2" \
        "libwinpthread-1.dll: from Debian's package mingw-w64-x86-64-dev" "https://example.org/"; do
        grep -qF -- "$words" <<<"$index" || fail "$name: README.txt does not say \"$words\": $index"
    done
    echo "$name: $(find "$out" -type f | wc -l) files"
done

# Without Qt: the program and the runtime alone.
setup
rm "$work/deployed/Qt6Core.dll" "$work/deployed/imageformats/qjpeg.dll"
said=$(run none) || fail "without Qt: licenses.py failed: $said"
[ ! -e "$work/deployed/licenses/Qt" ] || fail "without Qt: licenses for a Qt that is not there"
[ -f "$work/deployed/licenses/MinGW-w64/mingw-w64-x86-64-dev.txt" ] || fail "without Qt: no licence for the runtime"
echo "without Qt: $(find "$work/deployed/licenses" -type f | wc -l) files"
rm -rf "$work"
echo "licenses: ${#cases[@]} cases and one without Qt as expected"
