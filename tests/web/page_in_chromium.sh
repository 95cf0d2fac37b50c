#!/usr/bin/env bash
# The page in headless Chromium, served from 127.0.0.1, against the native script program run
# with the same glyph atlas (the same text engine); the roster it keeps in localStorage; then the
# size of everything the page downloads, gzip-compressed. Builds the web build first (scripts/build-web.sh).
#
#   page_in_chromium.sh NATIVE_SCRIPT_PROGRAM NATIVE_ATLAS
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
native_script="$1"
native_atlas="$2"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null || ! [ -x /usr/bin/chromium ]; then
    echo "SKIP: emscripten, node or chromium is not installed (scripts/install-deps.sh installs them)"
    exit 77
fi
VELLUMIO_ATLAS="$native_atlas" "$here/scripts/build-web.sh" -q
site="$here/build-web/site"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
node "$here/tests/web/browser/page_test.mjs" "$site" "$here/web/serve.mjs" "$native_script" \
    "$site/vellumio.atlas"
node "$here/tests/web/browser/roster_test.mjs" "$site" "$here/web/serve.mjs" "$native_script" \
    "$site/vellumio.atlas"

total=0
for f in "$site"/*; do
    total=$((total + $(gzip -9c "$f" | wc -c)))
done
echo "measure: the page downloads $total bytes gzip-compressed ($(ls "$site" | wc -l) files)"
if [ "$total" -gt $((2 * 1024 * 1024)) ]; then
    echo "FAIL: the page downloads more than 2 MB gzip-compressed"
    exit 1
fi
