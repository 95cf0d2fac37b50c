#!/usr/bin/env bash
# Builds the web build into build-web/: the core and the script interpreter compiled with
# Debian's emscripten, and the programs that run under node (vellumio-script.js,
# vellumio-core-check.js), with the glyph atlas compiled in: VELLUMIO_ATLAS=FILE names one a
# native build baked; without it the native bake tool is built in build-atlas/ and bakes one.
# Installs what it needs first.
#
#   [VELLUMIO_ATLAS=FILE] scripts/build-web.sh [-q]      (-q: say nothing unless something fails)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
quiet=""
[ "${1:-}" = "-q" ] && quiet=1
"$here/scripts/install-deps.sh"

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
           cmake --build "$native" --target vellumio-atlas -j"$(nproc)"; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "build-web: baking the glyph atlas failed" >&2
        exit 1
    fi
    atlas="$native/atlas/vellumio.atlas"
fi
atlas="$(realpath "$atlas")"
if ! { emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
                     -DVELLUMIO_ATLAS_FILE="$atlas" &&
       cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "build-web: the web build failed" >&2
    exit 1
fi
[ -n "$quiet" ] || { tail -n 3 "$log"; echo "build-web: programs in $build (run with node)"; }
