#!/usr/bin/env bash
# The cues as a player hears them, through a PulseAudio server of the test's own with a null sink
# recorded on its monitor: the greeting and each key click heard whole, the stream named after the
# game and gone within 1 s of the cue's end, the cues back after the server is killed and started
# again, a typed name and Alt+F4 still going through while the server is stopped, and the buzz of
# a refused stroke.
# usage: sound.sh VELLUMIO_BINARY CUE_FINDER VELLUMIO_SCRIPT
set -euo pipefail
game="$1"
finder="$2"
driver="$3"
work="$(mktemp -d)"
trap 'kill ${record_pid:-} ${game_pid:-} ${xvfb_pid:-} 2>/dev/null || true
      kill -CONT ${pulse_pid:-} 2>/dev/null || true; kill -KILL ${pulse_pid:-} 2>/dev/null || true
      rm -rf "$work"' EXIT

for tool in pulseaudio parecord pactl; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../window/lib.sh"

# The server and the game share a runtime folder and a home of their own, whoever runs the test.
mkdir -m 700 "$work/runtime" "$work/home"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
unset PULSE_SERVER PULSE_RUNTIME_PATH
# Sink at the cues' own format, so that a cue reaches the monitor sample for sample.
start_server() {
  start_pulse cues "$work/pulse-$1.log" "format=s16le rate=22050 channels=1" || exit 1
  pactl set-sink-volume cues 100%
  parecord --device=cues.monitor --raw --format=s16le --rate=22050 --channels=1 \
    --latency-msec=10 "$work/heard-$1.raw" &
  record_pid=$!
  sleep 0.5
}
stop_recording() { kill "$record_pid"; wait "$record_pid" 2>/dev/null || true; record_pid=""; }
# Fails unless recording $1 holds cue $2 whole exactly $3 times.
heard() {
  local count
  count="$("$finder" "$work/heard-$1.raw" "$2" | awk '{print $2}')"
  [ "$count" = "$3" ] || { echo "cue $2 heard whole $count times in recording $1, not $3"; exit 1; }
}
sink_inputs() { pactl list short sink-inputs | wc -l; }
# Fails unless the server's sink inputs are gone within $1 seconds.
no_sink_input_within() {
  local deadline=$((SECONDS + $1 + 1)) start=$SECONDS
  while [ "$(sink_inputs)" != 0 ]; do
    [ $SECONDS -lt "$deadline" ] || { echo "a sink input remains after $2"; pactl list sink-inputs; exit 1; }
    sleep 0.05
  done
}

start_display 1280x1024
export QT_QPA_PLATFORM=xcb
start_server 1

# The greeting at the first paint: its stream says who it is while it plays.
"$game" --size 1024x740 --seed 7 >"$work/game.log" 2>&1 &
game_pid=$!
find_window game
seen=""
for _ in $(seq 100); do
  pactl list sink-inputs >"$work/inputs.txt"
  if grep -q 'media.name = "greeting"' "$work/inputs.txt"; then seen=$(date +%s%N); break; fi
  sleep 0.02
done
[ -n "$seen" ] || { echo "no stream for the greeting"; cat "$work/game.log"; exit 1; }
for property in 'application.name = "Vellumio"' 'application.id = "io.github.vellumio.Vellumio"' \
                'application.icon_name = "vellumio"' 'media.role = "game"'; do
  grep -qF "$property" "$work/inputs.txt" || { echo "the stream lacks $property"; cat "$work/inputs.txt"; exit 1; }
done
# The greeting lasts 1.55 s from no later than it was seen; then at most 1 s more.
sleep "$(awk -v t="$seen" -v now="$(date +%s%N)" 'BEGIN { s = (t - now) / 1e9 + 1.6 + 1; printf "%.3f\n", (s > 0 ? s : 0) }')"
[ "$(sink_inputs)" = 0 ] || { echo "a sink input remains 1 s after the greeting"; pactl list sink-inputs; exit 1; }

# A key click per typed letter, each whole, with the stream gone 1 s after the last.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool type --delay 50 abc
sleep 0.8
no_sink_input_within 1 "the key clicks"
stop_recording
heard 1 101 1
heard 1 103 3

# The server killed and another started in its place: the next cue plays through it.
kill -KILL "$pulse_pid"; wait "$pulse_pid" 2>/dev/null || true
sleep 0.5
start_server 2
xdotool type --delay 50 d
sleep 0.5
no_sink_input_within 1 "the key click on the new server"
stop_recording
heard 2 103 1

# The server stopped: letters and Alt+F4 go through in silence, well within their cues' lengths
# (a frozen window never ends).
kill -STOP "$pulse_pid"
start=$(date +%s%N)
xdotool type --delay 50 efgh
end_with_alt_f4 "with the server stopped"
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "four letters and Alt+F4 with the server stopped: ${elapsed} ms"
# Each letter's click still held the game for its length, heard or not, and no longer: four clicks
# of 210 ms, and 1.5 s for the rest on a busy machine.
[ "$elapsed" -ge 800 ] || { echo "the four clicks did not hold the game for their length"; exit 1; }
[ "$elapsed" -le 2400 ] || { echo "the stopped server held the game past its cues' lengths"; exit 1; }
kill -CONT "$pulse_pid"

# The buzz: at 1024x740 the 19th stroke of Icon 3 0's green half leaves the drawing area. The
# presses alternate between two pixels of that half some way apart, so that no two make a double
# click; the script program shows where the half is, and that only the 19th press is refused.
plan="$(printf 'paint\ntype a\nkey 13\nkey 32\nlayout\nscreenshot %s\n' "$work/plan.png" |
  QT_QPA_PLATFORM=offscreen "$driver" --size 1024x740 --seed 7)"
rects="$(grep -o '"iconRects":\[[][0-9,-]*\]' <<<"$plan" | tr -c '0-9' ' ')"
read -r l t r b <<<"$(awk -v i=$(((3 * 8 + 0) * 4)) '{print $(i+1), $(i+2), $(i+3), $(i+4)}' <<<"$rects")"
# The green pixel nearest the centre of the half's green pixels, and one 8 to 12 pixels from it.
read -r ax ay bx by <<<"$(convert "$work/plan.png" -crop "$((r - l))x$((b - t))+$l+$t" +repage txt:- |
  awk -v l="$l" -v t="$t" -F'[,: ]+' '
    index($0, "#B4FFB4") { n++; x[n] = $1; y[n] = $2
                           if (n == 1 || $1 < x0) x0 = $1; if (n == 1 || $1 > x1) x1 = $1
                           if (n == 1 || $2 < y0) y0 = $2; if (n == 1 || $2 > y1) y1 = $2 }
    END { cx = int((x0 + x1 + 1) / 2); cy = int((y0 + y1 + 1) / 2)
          for (i = 1; i <= n; i++) { d = (x[i] - cx) ^ 2 + (y[i] - cy) ^ 2
                                     if (i == 1 || d < best) { best = d; k = i } }
          for (i = 1; i <= n; i++) { d = (x[i] - x[k]) ^ 2 + (y[i] - y[k]) ^ 2
                                     if (d >= 64 && d <= 144) { m = i; break } }
          if (!m) exit 1
          print x[k] + l, y[k] + t, x[m] + l, y[m] + t }')"
presses=""
for i in $(seq 19); do
  if [ $((i % 2)) = 1 ]; then presses+="click $ax $ay"$'\n'; else presses+="click $bx $by"$'\n'; fi
done
refusals="$(printf 'paint\ntype a\nkey 13\nkey 32\n%sstate\n' "$presses" |
  QT_QPA_PLATFORM=offscreen "$driver" --size 1024x740 --seed 7 | grep -c '"sound":102' || true)"
[ "$refusals" = 1 ] || { echo "the plan's presses give $refusals refusals, not 1"; exit 1; }
parecord --device=cues.monitor --raw --format=s16le --rate=22050 --channels=1 \
  --latency-msec=10 "$work/heard-3.raw" &
record_pid=$!
"$game" --size 1024x740 --seed 7 >"$work/game-3.log" 2>&1 &
game_pid=$!
find_window game
sleep 2
# With no window manager the window stands at the top left, under its menu bar: the game area
# starts on the first row that is the Registration Screen's tan.
import -window root "$work/registration.png"
oy="$(convert "$work/registration.png" -crop 1x80+2+0 +repage txt:- |
  awk -F'[,: ]+' 'index($0, "#FFFFDC") { print $2; exit }')"
[ -n "$oy" ] || { echo "Registration Screen not found"; exit 1; }
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool type a
xdotool key Return space
sleep 0.5
for i in $(seq 19); do
  if [ $((i % 2)) = 1 ]; then xdotool mousemove "$ax" $((ay + oy)) click 1
  else xdotool mousemove "$bx" $((by + oy)) click 1; fi
  sleep 0.05
done
sleep 1.5
no_sink_input_within 1 "the buzz"
stop_recording
heard 3 102 1
end_with_alt_f4 "after the buzz"
echo "sound: greeting, clicks and buzz heard whole, stream named and closed, new server used, stopped server survived"
