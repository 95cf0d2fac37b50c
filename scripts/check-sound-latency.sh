#!/usr/bin/env bash
# Key-to-sound latency of the game's key click against a floor program, in a Release build: each
# key is sent with XTest (xdotool) and timed to the first sound of its click on a null sink's
# monitor, recorded with parecord. A report, not a check: it exits 0 whatever the figures (2 when
# it cannot measure).
#
#   scripts/check-sound-latency.sh [--rounds N] [--game-build DIR]
#
# One PulseAudio of the script's own (a null sink with norewinds=1, at the cue's rate, recorded
# with --latency-msec=10: without both the recording loses the start of each stream) and one Xvfb
# serve the game (8 letters typed on the Registration Screen, each a key click) and
# tests/latency/sound_floor (a stream opened beforehand, the click written into it at each key),
# taking turns in each of N rounds (default 3). The time of a sample on the monitor is read
# against the wall clock from the recording's growth: the recording start is the earliest of
# (time of a look - samples written by then), taken every 20 ms, so its figures may read up to
# about 10 ms late, or early by as much as the null sink renders ahead of the clock (the figures
# can come out below zero), alike for both programs: the difference of the medians, the figure to
# read, carries no such error.
# Raw recordings and logs go to build-release/sound-latency/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds=3
game_build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --game-build) game_build="$(cd "$2" && pwd)"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--game-build DIR]"; exit 2 ;;
  esac
done

"$here/scripts/install-deps.sh"
build="$here/build-release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ -n "$game_build" ]; then
  cmake --build "$build" --target sound_floor -j6 >/dev/null
else
  cmake --build "$build" --target vellumio vellumio-audio sound_floor -j6 >/dev/null
  game_build="$build"
fi
out="$build/sound-latency"
rm -rf "$out"
mkdir -p -m 700 "$out/runtime"
export XDG_RUNTIME_DIR="$out/runtime" HOME="$out/runtime"
unset PULSE_SERVER PULSE_RUNTIME_PATH QT_QPA_PLATFORM
rate=22050

work="$out"
# shellcheck source=../tests/window/lib.sh
source "$here/tests/window/lib.sh"
trap 'kill ${probe_pid:-} ${record_pid:-} ${prog_pid:-} ${pulse_pid:-} ${xvfb_pid:-} 2>/dev/null || true' EXIT
start_display 1280x1024

start_pulse meter "$out/pulse.log" "format=s16le rate=$rate channels=1" || exit 2
parecord --device=meter.monitor --raw --format=s16le --rate=$rate --channels=1 --latency-msec=10 \
  "$out/heard.raw" &
record_pid=$!
# Looks at the recording's size, with the time of each look.
(while :; do echo "$(date +%s%N) $(stat -c %s "$out/heard.raw" 2>/dev/null || echo 0)"; sleep 0.02; done) \
  >"$out/looks.txt" &
probe_pid=$!
sleep 1

# Runs program $1 ("game" or "floor") and sends it 8 keys, 0.6 s apart, writing "NAME TIME" lines.
measure() {
  local name="$1" title k
  if [ "$name" = game ]; then
    "$game_build/vellumio" --size 1024x740 --seed 7 >"$out/game.log" 2>&1 &
    title=Vellumio
  else
    "$build/tests/latency/sound_floor" >"$out/floor.log" 2>&1 &
    title=sound_floor
  fi
  prog_pid=$!
  find_window "$name" "$title"
  window_geometry "$win"
  xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2))
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 2.5  # past the game's greeting
  for k in a b c d e f g h; do
    echo "$name $(date +%s%N)" >>"$out/keys.txt"
    xdotool key "$k"
    sleep 0.6
  done
  kill "$prog_pid"; wait "$prog_pid" 2>/dev/null || true; prog_pid=""
}
programs=(game floor)
for ((round = 0; round < rounds; round++)); do
  for ((i = 0; i < 2; i++)); do measure "${programs[(i + round) % 2]}"; done
done
sleep 0.5
kill "$probe_pid" "$record_pid"; wait "$record_pid" 2>/dev/null || true; probe_pid=""; record_pid=""

# The first sample louder than a whisper at or after each key, within half a second of it.
od -An -td2 -v -w2 "$out/heard.raw" >"$out/heard.txt"
awk -v rate=$rate -v looks="$out/looks.txt" -v keys="$out/keys.txt" '
  BEGIN {
    start = -1
    while ((getline line < looks) > 0) {
      split(line, f, " "); t = f[1] - f[2] / 2 / rate * 1e9
      if (f[2] > 0 && (start < 0 || t < start)) start = t
    }
    n = 0
    while ((getline line < keys) > 0) { split(line, f, " "); n++; who[n] = f[1]; at[n] = f[2] }
  }
  { s[NR - 1] = $1 < 0 ? -$1 : $1 }
  END {
    for (k = 1; k <= n; k++) {
      i = int((at[k] - start) / 1e9 * rate) - int(rate * 0.01); if (i < 0) i = 0
      for (j = i; j < i + rate / 2 && j < NR; j++) if (s[j] > 256) break
      if (j >= i + rate / 2 || j >= NR) { print who[k], "none"; continue }
      printf "%s %.2f\n", who[k], (start + j / rate * 1e9 - at[k]) / 1e6
    }
  }' "$out/heard.txt" >"$out/latencies.txt"
if grep -q none "$out/latencies.txt"; then
  echo "some keys were not heard:"; grep -c none "$out/latencies.txt"; exit 2
fi
summary() {  # summary NAME: count median p10 p90
  awk -v who="$1" '$1 == who { print $2 }' "$out/latencies.txt" | sort -n |
    awk '{ v[NR] = $1 } END { printf "%d %.2f %.2f %.2f", NR, v[int((NR + 1) / 2)], v[int(NR * 0.1) + 1], v[int(NR * 0.9)] }'
}
read -r gn gm g10 g90 <<<"$(summary game)"
read -r fn fm f10 f90 <<<"$(summary floor)"
echo "key to the first sound of its click, ms (offset alike for both; read the difference):"
printf '%-32s %5s %8s %8s %8s\n' measured count median p10 p90
printf '%-32s %5d %8.2f %8.2f %8.2f\n' "floor program (stream open)" "$fn" "$fm" "$f10" "$f90"
printf '%-32s %5d %8.2f %8.2f %8.2f\n' "game: key click" "$gn" "$gm" "$g10" "$g90"
awk -v g="$gm" -v f="$fm" 'BEGIN { printf "game - floor (medians): %.2f ms\n", g - f }'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
