#!/usr/bin/env bash
# The Windows packages. The zip and the deployed folder the installer holds
# carry the program, its console companion and the licences of all they ship.
# The installer under Wine, in a new prefix of its own: /S installs, without a
# word, exactly the deployed files into %LOCALAPPDATA%\Programs\Vorquel with an
# uninstaller, a Start menu shortcut to the program and the uninstall entry
# Settings > Apps reads; installed again, as an upgrade is, it keeps the Start
# menu's shortcut itself; the uninstaller's /S takes all of it away again and
# leaves the user's record.
#   installer_check.sh WORK_DIR INSTALLER.exe ZIP DEPLOYED_FOLDER VERSION MAKER
set -euo pipefail
usage="usage: installer_check.sh WORK_DIR INSTALLER.exe ZIP DEPLOYED_FOLDER VERSION MAKER"
work=${1:?$usage}
installer=${2:?$usage}
zip=${3:?$usage}
deployed=${4:?$usage}
version=${5:?$usage}
maker=${6:?$usage}
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=wine.sh
source "$(dirname "$0")/wine.sh" "$work/prefix"
[ -f "$installer" ] || fail "no installer $installer"
[ -d "$deployed" ] || fail "no deployed folder $deployed"
[ -f "$zip" ] || fail "no zip $zip"

# What both packages must carry beyond the DLLs: the programs and the licences.
shipped=(vorquel.exe vorquel.com licenses/README.txt licenses/Vorquel/LICENSE.txt licenses/Qt/LGPL-3.0.txt
    licenses/Qt/GPL-3.0.txt licenses/Qt/SOURCE.txt licenses/Qt/THIRD-PARTY.txt licenses/Qt/build-qt-windows.sh
    licenses/MinGW-w64/gcc-mingw-w64-x86-64-posix-runtime.txt licenses/MinGW-w64/mingw-w64-x86-64-dev.txt)
zipped=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip") ||
    fail "the zip cannot be read"
for file in "${shipped[@]}"; do
    [ -f "$deployed/$file" ] || fail "the installer's folder holds no $file"
    grep -qxF "Vorquel/$file" <<<"$zipped" || fail "the zip holds no Vorquel/$file"
done
# The notices of the libraries built into Qt's DLLs and plugins, JPEG's among them.
for part in LibJPEG-turbo LibPNG HarfBuzz-NG PCRE2 "Data Compression Library (zlib)"; do
    grep -qF "$part" "$deployed/licenses/Qt/THIRD-PARTY.txt" || fail "Qt's third-party notices lack $part"
done
grep -qF "GCC Runtime Library Exception" "$deployed/licenses/README.txt" ||
    fail "the licences' README does not name the GCC Runtime Library Exception"
note "the zip and the installer's folder carry ${#shipped[@]} files of the program and its licences"

start=$SECONDS
timeout 300 "$WINE" wineboot.exe -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 3 "$work/wineboot.log")"
wine_wait 120
note "a new prefix in $((SECONDS - start)) s"

local_app_data=$(wine_variable LOCALAPPDATA)
app_data=$(wine_variable APPDATA)
install_dir_windows="$local_app_data\\Programs\\Vorquel"
install_dir=$(wine_unix_path "$install_dir_windows")
shortcut=$(wine_unix_path "$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Vorquel.lnk")
record=$(wine_unix_path "$local_app_data\\Vorquel\\record")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorquel'
if [ -z "$install_dir" ] || [ -z "$shortcut" ]; then fail "Wine gave no folders (LOCALAPPDATA: '$local_app_data')"; fi

install() { # WHAT
    local start=$SECONDS
    timeout 300 "$WINE" "$installer" /S >"$work/install.log" 2>&1 || fail "$1 failed: $(tail -n 3 "$work/install.log")"
    wine_wait 120
    note "$1 in $((SECONDS - start)) s into $install_dir_windows"
}

check_installed() {
    # Exactly the deployed files, the same bytes, and the uninstaller.
    local expected installed file
    expected=$( (cd "$deployed" && find . -type f -printf '%P\n'; echo uninstall.exe) | LC_ALL=C sort)
    installed=$( (cd "$install_dir" && find . -type f -printf '%P\n') | LC_ALL=C sort) || fail "nothing in $install_dir"
    [ "$installed" = "$expected" ] || fail "installed files differ from the deployed ones: $(diff <(echo "$expected") <(echo "$installed") | grep '^[<>]' | head -n 10 | tr '\n' ' ')"
    while read -r file; do
        [ "$file" = uninstall.exe ] || cmp -s "$deployed/$file" "$install_dir/$file" || fail "$file differs from the deployed one"
    done <<<"$installed"
    note "$(wc -l <<<"$installed") files, $(du -sh "$install_dir" | cut -f1)"

    [ -f "$shortcut" ] || fail "no Start menu shortcut $shortcut"
    local target
    target=$( (strings -a "$shortcut"; strings -a -el "$shortcut") | grep -iF 'vorquel.exe' || true)
    grep -qixF "$install_dir_windows\\vorquel.exe" <<<"$target" ||
        fail "the shortcut does not lead to $install_dir_windows\\vorquel.exe: $(tr '\n' ' ' <<<"$target")"

    entry=$("$WINE" reg.exe query "$key" 2>/dev/null | tr -d '\r') || fail "no uninstall entry $key"
    local row name size_kb deployed_kb
    for row in "DisplayName=Vorquel" "DisplayVersion=$version" "Publisher=$maker" \
        "DisplayIcon=$install_dir_windows\\vorquel.exe,0" "InstallLocation=$install_dir_windows" \
        "UninstallString=\"$install_dir_windows\\uninstall.exe\"" \
        "QuietUninstallString=\"$install_dir_windows\\uninstall.exe\" /S"; do
        name=${row%%=*}
        [ "$(value "$name")" = "${row#*=}" ] || fail "uninstall entry: $name is '$(value "$name")', not '${row#*=}'"
    done
    size_kb=$(($(value EstimatedSize)))
    deployed_kb=$(du -sk --apparent-size "$deployed" | cut -f1)
    # The size Settings > Apps shows: the deployed folder's, give or take the uninstaller.
    ((size_kb >= deployed_kb && size_kb < deployed_kb + 1024)) ||
        fail "EstimatedSize is $size_kb KB for $deployed_kb KB of files"
    note "uninstall entry: $(grep -c REG_ <<<"$entry") values, EstimatedSize $size_kb KB"
}
value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"; }

install "installed"
check_installed
shortcut_file=$(stat -c %i "$shortcut")
# The installed program starts from where it was installed: vorquel.exe loads
# every DLL it imports (Qt's window libraries among them) before it reads its
# command line, and then answers --version.
said=$(cd "$install_dir" && timeout 120 "$WINE" vorquel.exe --version 2>"$work/version.log" | tr -d '\r') ||
    fail "the installed program did not start: $(tail -n 3 "$work/version.log")"
[ "$said" = "vorquel $version" ] || fail "the installed program says \"$said\", not \"vorquel $version\""
# Installed again over itself, as a new version is: the old uninstaller runs
# first (it takes the whole entry, a value of the old one's too), and the result
# is the same.
"$WINE" reg.exe add "$key" /v OldVersionOnly /d 1 /f >/dev/null 2>&1 || fail "cannot add to the uninstall entry"
install "installed again"
check_installed
[ -z "$(value OldVersionOnly)" ] || fail "the old version's uninstaller did not run before the new install"
[ "$(stat -c %i "$shortcut")" = "$shortcut_file" ] ||
    fail "the Start menu's shortcut was made anew: the user's pins and settings on it are lost"

# A record of the program's: the uninstaller must leave it.
mkdir -p "$(dirname "$record")"
echo "a run" >"$record"

start=$SECONDS
timeout 300 "$WINE" "$install_dir/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
# It runs on from a copy of itself in the temporary folder, so that it can delete itself.
wine_wait 120
note "uninstalled in $((SECONDS - start)) s"
[ ! -e "$install_dir" ] || fail "left behind in $install_dir: $(cd "$install_dir" && find . | head -n 10 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start menu shortcut is still there"
if "$WINE" reg.exe query "$key" >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
[ "$(cat "$record")" = "a run" ] || fail "the uninstaller took the record"

"$WINESERVER" -k 2>/dev/null || true
rm -rf "$work"
echo "installer: installs, uninstalls, leaves the record"
