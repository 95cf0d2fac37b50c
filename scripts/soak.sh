#!/usr/bin/env bash
# Builds the game with AddressSanitizer and UndefinedBehaviorSanitizer, optimised but with its
# assertions on (no NDEBUG), and plays random games in it: fails on any sanitizer report, failed
# assertion or invariant break. The events (default 210000) are split
# over three client sizes with fixed seeds, played two at a time.
#   scripts/soak.sh [EVENTS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
events="${1:-210000}"
case "$events" in '' | *[!0-9]*) echo "usage: scripts/soak.sh [EVENTS]" >&2; exit 2 ;; esac

# VELLUMIO_WARNINGS_AS_ERRORS from the environment, as scripts/test.sh takes it.
werror=()
[ -z "${VELLUMIO_WARNINGS_AS_ERRORS:-}" ] ||
  werror=(-DVELLUMIO_WARNINGS_AS_ERRORS="$VELLUMIO_WARNINGS_AS_ERRORS")
build="$here/build-asan"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DVELLUMIO_SANITIZE=ON -DVELLUMIO_TESTS=OFF \
      -DVELLUMIO_BENCHMARKS=OFF ${werror[@]+"${werror[@]}"} >/dev/null
cmake --build "$build" -j"$(nproc)" --target vellumio-soak

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$here/tools/soak/lsan.supp"
soak="$build/tools/soak/vellumio-soak"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

# Over half the events at the usual size; the rest at the smallest client and at a large one,
# where an event costs twice as much: the two streams take about the same time.
usual=$((events * 55 / 100))
small=$((events * 32 / 100))
large=$((events - usual - small))
"$soak" --seed 1 --events "$usual" --size 1024x740 >"$logs/1" 2>&1 &
first=$!
{
  "$soak" --seed 2 --events "$small" --size 1000x670 >"$logs/2" 2>&1 &&
    "$soak" --seed 3 --events "$large" --size 1600x1170 >"$logs/3" 2>&1
} &
second=$!
status=0
wait "$first" || status=1
wait "$second" || status=1

for run in 1 2 3; do
  [ -f "$logs/$run" ] || continue
  cat "$logs/$run"
  # A report that did not change the exit status still fails the soak.
  if grep -q -e 'Sanitizer' -e 'runtime error:' "$logs/$run"; then status=1; fi
done
exit "$status"
