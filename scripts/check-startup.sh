#!/usr/bin/env bash
# Start-up against a minimal Qt Widgets program, in a Release build: wall time to the end of the
# first paint at most 1.3 times, peak memory at most 1.5 times, medians of 31 runs each.
# Exits non-zero when a ratio is missed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
build="$here/build-release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target vellumio minimal_widget startup_check -j"$(nproc)"
# A desktop-sized screen: on the offscreen platform's own 800x800 one the game's window would not
# fit, and the game would show its frames scaled down.
export QT_QPA_PLATFORM="offscreen:configfile=$here/tests/startup/screen_1280x1024.json"
exec "$build/tests/startup/startup_check" --runs 31 --time-ratio 1.3 --rss-ratio 1.5 \
  "$build/tests/startup/minimal_widget" -- "$build/vellumio" --size 1024x740 --quit-after-first-paint
