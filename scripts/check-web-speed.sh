#!/usr/bin/env bash
# An Icon click's work in the web module against the native build's: the same clicks on the same
# glyph atlas (the web build's text engine), timed by vellumio-bench's BM_RecordClick_Atlas in a
# native Release build and by vellumio-click-bench.js under node. Prints the ratio of the medians,
# web over native, beside the target of at most 2; exits non-zero when it is missed.
#
#   scripts/check-web-speed.sh [--rounds N]
#
# The two take turns in each of N rounds (default 3), the one going first moving on each round, so
# that load on the machine hits them alike; each round gives each a median of 5 repetitions, and
# the ratio is that of the medians over all rounds. Builds build-release/ (the benchmark) and
# build-web/ (scripts/build-web.sh, which bakes the atlas) first.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds=3
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    *) echo "usage: $0 [--rounds N]"; exit 2 ;;
  esac
done

"$here/scripts/build-web.sh" -q
build="$here/build-release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target vellumio-bench -j"${VELLUMIO_JOBS:-6}" >/dev/null
atlas="$here/build-web/site/vellumio.atlas"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"

native() {
  VELLUMIO_TEXT_ATLAS="$atlas" "$build/bench/vellumio-bench" --benchmark_filter='^BM_RecordClick_Atlas/' \
    --benchmark_repetitions=5 --benchmark_out="$out/native.json" --benchmark_out_format=json >/dev/null 2>&1
  python3 -c '
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
errors = [r for r in runs if r.get("error_occurred")]
if errors:
    sys.exit("native benchmark: " + errors[0].get("error_message", "failed"))
print([r["real_time"] for r in runs if r.get("aggregate_name") == "median"][0])' "$out/native.json"
}
web() {
  node --no-experimental-fetch "$here/build-web/vellumio-click-bench.js" "$atlas" 5 |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["median"])'
}

natives=()
webs=()
for ((r = 0; r < rounds; r++)); do
  if ((r % 2 == 0)); then
    natives+=("$(native)"); webs+=("$(web)")
  else
    webs+=("$(web)"); natives+=("$(native)")
  fi
  echo "round $((r + 1)): native ${natives[-1]} us, web ${webs[-1]} us per Icon click"
done
python3 - "${#natives[@]}" "${natives[@]}" "${webs[@]}" <<'PY'
import statistics, sys
n = int(sys.argv[1])
native = statistics.median(float(x) for x in sys.argv[2:2 + n])
web = statistics.median(float(x) for x in sys.argv[2 + n:])
ratio = web / native
ok = ratio <= 2.0
print(f"Icon click: native {native:.3f} us, web {web:.3f} us: web/native {ratio:.2f} "
      f"(target at most 2.00) {'ok' if ok else 'MISSED'}")
sys.exit(0 if ok else 1)
PY
