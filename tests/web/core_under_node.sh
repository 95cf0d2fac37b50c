#!/usr/bin/env bash
# The core and the script interpreter compiled to WebAssembly give the native build's results:
# vellumio-core-check's lines (session orders, judgements, layouts of every size class, the
# guide's paging), vellumio-script's output for a script that needs no text, and for a tour with
# text at designed game areas, its pixels swept over a grid (scripts/compare-outputs.sh --web
# compares screenshots), read from standard input by both: the native build draws its text with
# Qt, the web build from the glyph atlas compiled in. Builds the web build first (scripts/build-web.sh), with the atlas
# NATIVE_ATLAS.
#
#   core_under_node.sh NATIVE_CORE_CHECK NATIVE_SCRIPT_PROGRAM NATIVE_ATLAS
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
native_check="$1"
native_script="$2"
native_atlas="$3"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
    echo "SKIP: emscripten or node is not installed (scripts/install-deps.sh installs emscripten)"
    exit 77
fi
VELLUMIO_ATLAS="$native_atlas" "$here/scripts/build-web.sh" -q
web="$here/build-web"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

"$native_check" "$here/resources/text/guide.txt" >"$work/check.native"
node "$web/vellumio-core-check.js" "$here/resources/text/guide.txt" >"$work/check.web"
if ! cmp -s "$work/check.native" "$work/check.web"; then
    echo "FAIL: vellumio-core-check differs between the native and the web build:"
    diff "$work/check.native" "$work/check.web" | head -20
    failed=1
else
    echo "vellumio-core-check: $(wc -l <"$work/check.native") lines alike"
fi

# The caption's date and time is masked: the two runs may fall in different seconds.
mask() { sed -E 's/ -- [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4} -- / -- <date-time> -- /'; }
# Plays SCRIPT (a path from $work) through both builds' script programs with the ARGS after it,
# keeping their output in OUT.native and OUT.web, and compares the two; NAME says what ran.
compare_runs() {
    local name="$1" script="$2" out="$3"
    shift 3
    (cd "$work" && QT_QPA_PLATFORM=offscreen "$native_script" "$@" <"$script" | mask >"$out.native")
    (cd "$work" && node "$web/vellumio-script.js" "$@" <"$script" | mask >"$out.web")
    if ! cmp -s "$work/$out.native" "$work/$out.web"; then
        echo "FAIL: $name differs between the native and the web build:"
        diff "$work/$out.native" "$work/$out.web" | head -20
        failed=1
    else
        echo "$name: $(wc -l <"$work/$out.native") lines alike"
    fi
}
for seed in 1 7; do
    compare_runs "vellumio-script --seed $seed" "$here/tests/web/no_text.vls" "script.$seed" \
        --seed "$seed"
done
# The tour with text at two designed areas, each "sweep" line written out as pixel commands over
# every second column of every fifth row.
for size in 1100x810 1500x950; do
    width="${size%x*}"
    height="${size#*x}"
    awk -v w="$width" -v h="$height" '
        $0 == "sweep" { for (y = 1; y < h; y += 5) for (x = 0; x < w; x += 2) print "pixel", x, y; next }
        { print }' "$here/tests/web/text_tour.vls" >"$work/tour.$size.vls"
    compare_runs "vellumio-script's tour with text at $size" "tour.$size.vls" "tour.$size" \
        --seed 3 --size "$size"
done
exit "$failed"
