#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DVELLUMIO_TESTS=OFF \
      -DVELLUMIO_BENCHMARKS=OFF >/dev/null
cmake --build "$here/build" --target vellumio -j"$(nproc)"
exec "$here/build/vellumio" "$@"
