#!/usr/bin/env bash
# Writes what the installer puts in its folder and what the uninstaller takes
# away again, file by file, from the deployed folder: the uninstaller removes
# only what was installed, whatever folder the user chose.
#   nsis_file_lists.sh DEPLOYED_FOLDER OUTPUT.nsh
# OUTPUT.nsh defines ESTIMATED_SIZE_KB and the macros INSTALL_FILES and
# UNINSTALL_FILES.
set -euo pipefail
folder=${1:?usage: nsis_file_lists.sh DEPLOYED_FOLDER OUTPUT.nsh}
out=${2:?usage: nsis_file_lists.sh DEPLOYED_FOLDER OUTPUT.nsh}
[ -d "$folder" ] || { echo "nsis_file_lists.sh: no folder $folder" >&2; exit 1; }
folder=$(realpath "$folder")

windows() { printf '%s' "${1//\//\\}"; }
mapfile -t dirs < <(cd "$folder" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort)
{
    echo "; Made by nsis_file_lists.sh from $folder"
    echo "!define ESTIMATED_SIZE_KB $(du -sk --apparent-size "$folder" | cut -f1)"
    echo "!macro INSTALL_FILES"
    for dir in "" "${dirs[@]}"; do
        echo "  SetOutPath \"\$INSTDIR${dir:+\\$(windows "$dir")}\""
        find "$folder/$dir" -mindepth 1 -maxdepth 1 -type f -printf '%p\n' | LC_ALL=C sort |
            while read -r file; do echo "  File \"$file\""; done
    done
    echo "  SetOutPath \"\$INSTDIR\""
    echo "!macroend"
    echo "!macro UNINSTALL_FILES"
    (cd "$folder" && find . -type f -printf '%P\n' | LC_ALL=C sort) |
        while read -r file; do echo "  Delete \"\$INSTDIR\\$(windows "$file")\""; done
    # Deepest first, so that each folder is empty when its turn comes.
    for ((i = ${#dirs[@]} - 1; i >= 0; i--)); do
        echo "  RMDir \"\$INSTDIR\\$(windows "${dirs[i]}")\""
    done
    echo "!macroend"
} >"$out"
