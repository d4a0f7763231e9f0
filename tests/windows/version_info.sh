#!/usr/bin/env bash
# A Windows program's version information and icon, read back under Wine by
# version_info_probe.exe, are what they should be:
#   version_info.sh WINE_PREFIX PROBE.exe FILE.exe NAME=VALUE...
# Each NAME=VALUE is one line the probe must print, exactly.
set -euo pipefail
# shellcheck source=wine.sh
source "$(dirname "$0")/wine.sh" "${1:?usage: version_info.sh WINE_PREFIX PROBE.exe FILE.exe NAME=VALUE...}"
probe=${2:?}
file=${3:?}
shift 3
[ -f "$file" ] || fail "no $file"

found=$(timeout 300 "$WINE" "$probe" "$file" | tr -d '\r') || fail "the probe failed on $file: $found"
while IFS= read -r line; do echo "# $line"; done <<<"$found"
for expected in "$@"; do
    grep -qxF -- "$expected" <<<"$found" || fail "$(basename "$file"): expected $expected, found $(grep "^${expected%%=*}=" <<<"$found" || echo nothing)"
done
echo "$(basename "$file"): $# of $# as expected"
