#!/usr/bin/env bash
# Builds the web build into build-web/: the core and the script interpreter compiled with
# Debian's emscripten, and the programs that run under node (vellumio-script.js,
# vellumio-core-check.js). Installs what it needs first.
#
#   scripts/build-web.sh [-q]      (-q: say nothing unless something fails)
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
if ! { emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "build-web: the web build failed" >&2
    exit 1
fi
[ -n "$quiet" ] || { tail -n 3 "$log"; echo "build-web: programs in $build (run with node)"; }
