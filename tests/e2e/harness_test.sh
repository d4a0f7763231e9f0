#!/usr/bin/env bash
# The tests' harnesses (the scenarios', and the Wine packaging tests' where
# Wine is installed) never let a failure pass in silence: a command that `set -e`
# stops a test at is named at its end, fail()'s own words are not doubled, and
# a failure the test tolerates says nothing.
#
#   bash harness_test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# case: a name, the expected status, a text stderr must hold and one it must
# not (each "" for none), and the scenario's body after sourcing its harness.
cases=(
    "stopped-in-a-function|1|ended by scenario.sh:2: grep -q absent /dev/null||helper() { grep -q absent /dev/null; }; helper"
    "told-by-fail|1|in its own words|ended by|fail 'in its own words'"
    "tolerated-in-a-substitution|0||FAIL|x=\$(false) || true"
)
harnesses=("lib.sh /bin/true /bin/true" "wayland/lib.sh /bin/true /bin/true /bin/true")
# The Windows build's packaging tests, where Wine is installed.
if command -v wine64 >/dev/null || command -v wine >/dev/null || [ -x /usr/lib/wine/wine64 ]; then
    harnesses+=("../windows/wine.sh $work/prefix")
fi

failures=0
for harness in "${harnesses[@]}"; do
    read -r lib args <<<"$harness"
    for case in "${cases[@]}"; do
        IFS='|' read -r name status holds lacks body <<<"$case"
        mkdir -p "$work/$name"
        printf 'source %q %s\n%s\n' "$here/$lib" "$args" "$body" >"$work/$name/scenario.sh"
        actual=0
        (cd "$work/$name" && bash scenario.sh) >"$work/out" 2>"$work/err" || actual=$?
        problem=""
        [ "$actual" = "$status" ] || problem="status $actual, expected $status"
        [ -z "$holds" ] || grep -qF -- "$holds" "$work/err" || problem="$problem; no \"$holds\""
        [ -z "$lacks" ] || ! grep -qF -- "$lacks" "$work/err" || problem="$problem; \"$lacks\" told"
        if [ -n "$problem" ]; then
            echo "FAIL: $lib, $name: ${problem#; }" >&2
            sed 's/^/    /' "$work/err" >&2
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] && echo "PASS (the harnesses name what ended a scenario)"
exit "$failures"
