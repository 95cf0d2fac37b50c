#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. It builds in build-play/, a folder of
# its own without the tests, so that build/ stays the developers' (docs/DEVELOPING.md).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
build="$here/build-play"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELLUMIO_TESTS=OFF \
      -DVELLUMIO_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target vellumio -j"$(nproc)"
exec "$build/vellumio" "$@"
