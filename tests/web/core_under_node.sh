#!/usr/bin/env bash
# The core and the script interpreter compiled to WebAssembly give the native build's results:
# vellumio-core-check's lines (session orders, judgements, layouts of every size class, the
# guide's paging), and vellumio-script's output for a script that needs no text, read from
# standard input by both. Builds the web build first (scripts/build-web.sh).
#
#   core_under_node.sh NATIVE_CORE_CHECK NATIVE_SCRIPT_PROGRAM
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
native_check="$1"
native_script="$2"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
    echo "SKIP: emscripten or node is not installed (scripts/install-deps.sh installs emscripten)"
    exit 77
fi
"$here/scripts/build-web.sh" -q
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
for seed in 1 7; do
    (cd "$work" && QT_QPA_PLATFORM=offscreen "$native_script" --seed "$seed" \
        <"$here/tests/web/no_text.vls" | mask >"script.native.$seed")
    (cd "$work" && node "$web/vellumio-script.js" --seed "$seed" \
        <"$here/tests/web/no_text.vls" | mask >"script.web.$seed")
    if ! cmp -s "$work/script.native.$seed" "$work/script.web.$seed"; then
        echo "FAIL: vellumio-script --seed $seed differs between the native and the web build:"
        diff "$work/script.native.$seed" "$work/script.web.$seed" | head -20
        failed=1
    else
        echo "vellumio-script --seed $seed: $(wc -l <"$work/script.native.$seed") lines alike"
    fi
done
exit "$failed"
