#!/usr/bin/env bash
# Packs PNG pictures into one Windows icon file, each kept as PNG (which Windows
# reads in icons since Vista), so that no picture is drawn or converted anew:
#   make_ico.sh OUTPUT.ico PICTURE.png...
set -euo pipefail
out=${1:?usage: make_ico.sh OUTPUT.ico PICTURE.png...}
shift
[ $# -gt 0 ] || { echo "make_ico.sh: no pictures" >&2; exit 2; }

bytes() { od -An -tu1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# The bytes of a number, little-endian, as printf escapes.
le() { # VALUE WIDTH
    local value=$1 i
    for ((i = 0; i < $2; i++)); do
        printf '\\x%02x' $((value >> (8 * i) & 255))
    done
}

header=$(le 0 2)$(le 1 2)$(le $# 2)
entries=
offset=$((6 + 16 * $#))
for png in "$@"; do
    [ "$(bytes "$png" 0 8)" = "137 80 78 71 13 10 26 10" ] || { echo "make_ico.sh: $png is no PNG" >&2; exit 1; }
    [ "$(bytes "$png" 12 4)" = "73 72 68 82" ] || { echo "make_ico.sh: $png has no IHDR first" >&2; exit 1; }
    read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$(bytes "$png" 16 8)"
    width=$(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4))
    height=$(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4))
    if ((width < 1 || width > 256 || height < 1 || height > 256)); then
        echo "make_ico.sh: $png is ${width}x$height; an icon is at most 256x256" >&2
        exit 1
    fi
    size=$(stat -c %s "$png")
    # 256 is written as 0; planes 1, 32 bits a pixel.
    entries+=$(le $((width % 256)) 1)$(le $((height % 256)) 1)$(le 0 1)$(le 0 1)$(le 1 2)$(le 32 2)
    entries+=$(le "$size" 4)$(le "$offset" 4)
    offset=$((offset + size))
done

tmp=$out.$$.tmp
trap 'rm -f "$tmp"' EXIT
{
    printf '%b' "$header$entries"
    cat "$@"
} >"$tmp"
mv "$tmp" "$out"
trap - EXIT
