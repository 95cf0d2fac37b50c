#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout, builds everything and runs every test.
# VELLUMIO_WARNINGS_AS_ERRORS=ON in the environment makes any compiler warning fail the build
# (CI sets it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$here/scripts/install-deps.sh"

# The layout first: it fails in seconds, before a build of minutes (ctest runs it again as
# "format").
"$here/scripts/check-format.sh" "$here"

werror=()
[ -z "${VELLUMIO_WARNINGS_AS_ERRORS:-}" ] ||
  werror=(-DVELLUMIO_WARNINGS_AS_ERRORS="$VELLUMIO_WARNINGS_AS_ERRORS")
build="$here/build-test"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${werror[@]+"${werror[@]}"} >/dev/null
cmake --build "$build" -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600

# The sanitizer build and a bounded soak of random play in it (the soak: under three minutes on
# two cores).
"$here/scripts/soak.sh"
