#!/usr/bin/env bash
# scripts/deploy-windows.sh on small programs of its own:
#   deploy_check.sh WORK_DIR PROGRAM.exe MODULE.dll QT_PROGRAM.exe FAKE_QT
# PROGRAM imports MinGW's C++ runtime; MODULE imports a DLL that lies in none of
# the deploy's folders; QT_PROGRAM imports the Qt6Gui.dll of FAKE_QT, a Qt
# prefix with the three plugins.
set -euo pipefail
work=${1:?usage: deploy_check.sh WORK_DIR PROGRAM.exe MODULE.dll QT_PROGRAM.exe FAKE_QT}
program=${2:?}
module=${3:?}
qt_program=${4:?}
fake_qt=${5:?}
deploy=$(dirname "$0")/../../scripts/deploy-windows.sh
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
rm -rf "$work"
mkdir -p "$work"
# The same Qt without its JPEG plugin.
cp -r "$fake_qt" "$work/fake-qt-without-jpeg"
rm "$work/fake-qt-without-jpeg/plugins/imageformats/qjpeg.dll"

# Each case: its name, what the deploy must say on failure (empty: it must
# succeed), the files it must ship, the Qt prefix, the program and the modules.
qt_files="Qt6Gui.dll $(basename "$qt_program") imageformats/qjpeg.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll"
cases=(
    "runtime||libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll program.exe|none|$program"
    "missing import|module.dll imports libelsewhere.dll, which is not Windows' own||none|$program $module"
    "no program|no program $work/none.exe||none|$work/none.exe"
    "qt plugins||$qt_files|$fake_qt|$qt_program"
    "qt without jpeg|Qt has no plugin imageformats/qjpeg.dll||$work/fake-qt-without-jpeg|$qt_program"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name complaint files qt arguments <<<"$row"
    read -r -a args <<<"$arguments"
    dest=$work/${name// /-}
    set +e
    output=$(bash "$deploy" "${args[0]}" "$qt" "$dest" "${args[@]:1}" 2>&1)
    status=$?
    set -e
    if [ -n "$complaint" ]; then
        [ $status -ne 0 ] || fail "$name: the deploy succeeded"
        grep -qF -- "$complaint" <<<"$output" || fail "$name: the deploy said '$output'"
        continue
    fi
    [ $status -eq 0 ] || fail "$name: the deploy failed: $output"
    shipped=$( (cd "$dest" && find . -type f -printf '%P\n') | LC_ALL=C sort | tr '\n' ' ')
    [ "$shipped" = "$files " ] || fail "$name: shipped $shipped, not $files"
    for file in $files; do
        if x86_64-w64-mingw32-objdump -h "$dest/$file" | grep -q '\.debug_'; then fail "$name: $file is not stripped"; fi
    done
    echo "$name: $files"
done

# A folder with something in it is not the deploy's to fill.
mkdir -p "$work/full" && touch "$work/full/mine.txt"
if bash "$deploy" "$program" none "$work/full" 2>/dev/null; then fail "the deploy filled a folder that was not empty"; fi
[ "$(ls "$work/full")" = mine.txt ] || fail "the deploy wrote into a folder that was not empty"
rm -rf "$work"
echo "deploy: ${#cases[@]} cases and a full folder as expected"
