#!/usr/bin/env bash
# Builds the web build into build-web/: the core, the script interpreter and the page's module
# compiled with Debian's emscripten; the page in build-web/site/ (index.html, its script, the
# module and the glyph atlas); and the programs that run under node (vellumio-script.js,
# vellumio-core-check.js, with the glyph atlas compiled in). VELLUMIO_ATLAS=FILE names an atlas a
# native build baked; without it the native bake tool is built in build-atlas/ and bakes one.
# Installs what it needs first.
#
#   [VELLUMIO_ATLAS=FILE] scripts/build-web.sh [-q]      (-q: say nothing unless something fails)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
quiet=""
[ "${1:-}" = "-q" ] && quiet=1
jobs="${VELLUMIO_JOBS:-$(nproc)}"
"$here/scripts/install-deps.sh"

# The page's tests drive Chromium with node packages pinned in their lockfile.
browser_tests="$here/tests/web/browser"
if [ ! -f "$browser_tests/node_modules/.package-lock.json" ] ||
   [ "$browser_tests/package-lock.json" -nt "$browser_tests/node_modules/.package-lock.json" ]; then
    (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

# emscripten's linker finds its JavaScript packages (acorn) through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
build="$here/build-web"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
atlas="${VELLUMIO_ATLAS:-}"
if [ -z "$atlas" ]; then
    native="$here/build-atlas"
    if ! { cmake -S "$here" -B "$native" -DCMAKE_BUILD_TYPE=Release -DVELLUMIO_TESTS=OFF \
                 -DVELLUMIO_BENCHMARKS=OFF &&
           cmake --build "$native" --target vellumio-atlas -j"$jobs"; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "build-web: baking the glyph atlas failed" >&2
        exit 1
    fi
    atlas="$native/atlas/vellumio.atlas"
fi
atlas="$(realpath "$atlas")"
if ! { emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
                     -DVELLUMIO_ATLAS_FILE="$atlas" &&
       cmake --build "$build" -j"$jobs"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "build-web: the web build failed" >&2
    exit 1
fi
[ -n "$quiet" ] || { tail -n 3 "$log"; echo "build-web: programs in $build (run with node), the page in $build/site"; }
