#!/usr/bin/env bash
# Puts the Windows program in a folder with all it needs on a Windows that has
# neither Qt nor MinGW: the Qt DLLs it imports, the Qt plugins Qt loads by name
# (the Windows platform, the native style, JPEG pictures, which the program
# reads), MinGW's C++ runtime, and whatever those import in turn, until only
# Windows' own DLLs are left. An import that is neither shipped nor Windows' own
# fails the deploy, naming who imports it. Everything copied is stripped.
# (windeployqt does this for a native Qt; a cross-built Qt has none.)
#
#   deploy-windows.sh PROGRAM.exe QT_PREFIX DEST [MODULE.dll...]
#
# MODULE: another file of the program's shipped beside it, with what it
# imports: a DLL the program loads by name at run time, or a program of its
# own (vorquel.com). DEST must be new or empty.
set -euo pipefail

usage="usage: deploy-windows.sh PROGRAM.exe QT_PREFIX DEST [MODULE.dll...]"
program=${1:?$usage}
qt=${2:?$usage}
dest=${3:?$usage}
shift 3
modules=("$@")

triple=x86_64-w64-mingw32
objdump=$triple-objdump
strip=$triple-strip
compiler=$triple-g++-posix

fail() {
    echo "deploy-windows.sh: $*" >&2
    exit 1
}
[ -f "$program" ] || fail "no program $program"
for tool in "$objdump" "$strip" "$compiler"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-tool-deps.sh windows windows-package)"
done
if [ -e "$dest" ] && [ -n "$(ls -A "$dest")" ]; then fail "$dest is not empty"; fi
mkdir -p "$dest"

# Windows' own DLLs, in lower case: every Windows from 10 on has them.
declare -A system_dlls=()
for name in advapi32 authz bcrypt cfgmgr32 comctl32 comdlg32 crypt32 d2d1 d3d11 d3d12 d3d9 dbghelp dcomp \
    dnsapi dwmapi dwrite dxgi gdi32 glu32 hid imm32 iphlpapi kernel32 mpr msimg32 msvcrt ncrypt netapi32 normaliz \
    ntdll ole32 oleacc oleaut32 opengl32 powrprof propsys psapi rpcrt4 secur32 setupapi shcore shell32 shlwapi \
    ucrtbase urlmon user32 userenv usp10 uxtheme version winhttp wininet winmm winspool.drv wldap32 ws2_32 \
    wtsapi32; do
    system_dlls[$name]=1
done
is_system() {
    local name=${1,,}
    name=${name%.dll}
    [[ $name == api-ms-win-* || $name == ext-ms-win-* || -n ${system_dlls[$name]:-} ]]
}

# Where the other DLLs come from: the program's own folder, Qt's, MinGW's.
runtime_folder() { # DLL: the folder the compiler finds it in
    local path
    path=$("$compiler" -print-file-name="$1")
    [ -f "$path" ] || fail "the compiler finds no $1"
    dirname "$(realpath "$path")"
}
folders=("$(dirname "$program")" "$qt/bin" "$(runtime_folder libstdc++-6.dll)" "$(runtime_folder libwinpthread-1.dll)")
find_dll() { # NAME
    local folder found
    for folder in "${folders[@]}"; do
        found=$(find "$folder" -maxdepth 1 -type f -iname "$1" -print -quit 2>/dev/null || true)
        if [ -n "$found" ]; then
            echo "$found"
            return
        fi
    done
}

imports() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

declare -A shipped=() # lower-case name -> where it came from
queue=()
ship() { # SOURCE [SUBFOLDER]
    local to=$dest${2:+/$2}
    mkdir -p "$to"
    cp "$1" "$to/"
    "$strip" --strip-unneeded "$to/$(basename "$1")" || fail "$1 cannot be stripped"
    local name
    name=$(basename "$1")
    shipped[${name,,}]=$1
    queue+=("$to/$name")
}

# Loaded by Qt's GUI by name, so no import names them.
qt_plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll)
ship_qt_plugins() {
    local plugin
    for plugin in "${qt_plugins[@]}"; do
        [ -f "$qt/plugins/$plugin" ] || fail "Qt has no plugin $plugin in $qt/plugins"
        ship "$qt/plugins/$plugin" "$(dirname "$plugin")"
    done
}

ship "$program"
for module in "${modules[@]}"; do
    [ -f "$module" ] || fail "no module $module"
    ship "$module"
done
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    dlls=$(imports "$file") || fail "${file#"$dest"/} is no Windows program or DLL"
    while read -r dll; do
        [ -n "$dll" ] || continue
        if [ -n "${shipped[${dll,,}]:-}" ] || is_system "$dll"; then continue; fi
        source=$(find_dll "$dll")
        [ -n "$source" ] || fail "${file#"$dest"/} imports $dll, which is not Windows' own and is in none of: ${folders[*]}"
        ship "$source"
        if [ "${dll,,}" = qt6gui.dll ]; then ship_qt_plugins; fi
    done <<<"$dlls"
done

echo "Deployed ${#shipped[@]} files, $(du -sh "$dest" | cut -f1), in $dest"
