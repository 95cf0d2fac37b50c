#!/usr/bin/env bash
# The native and the web script program over every tour and scenario at every web game area,
# output lines and screenshots byte for byte: scripts/compare-outputs.sh --web, with at most eight
# jobs. It builds its own native side in build-compare/ and the web build in build-web/.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
    echo "SKIP: emscripten or node is not installed (scripts/install-deps.sh installs emscripten)"
    exit 77
fi
jobs="$(nproc)"
[ "$jobs" -le 8 ] || jobs=8
exec "$here/scripts/compare-outputs.sh" -j "$jobs" --web
