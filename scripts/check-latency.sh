#!/usr/bin/env bash
# Input-to-screen latency in the real X window against a minimal Qt Widgets program, in a Release
# build: an Icon click at 1024x740 at most 1.2 times the floor program's click, Backspace on 400
# records at most 1.6 times it, an Icon click at 2560x967 at most 1.25 times the one at 1024x740
# (ratios of medians from one session); peak memory against the floor program of the same size is
# reported beside 1.25 and 1.3, and at 1024x740 against the floor program under a menu bar with a
# line of text (latency_floor --menu) beside 1.2. Exits non-zero when a latency ratio is missed.
#
#   scripts/check-latency.sh [--rounds N] [--game-build DIR]
#
# One Xvfb of 2560x1440 with no window manager serves every program, one at a time, each at the
# top left; the programs take turns in each of N rounds (default 5), the one going first moving
# on each round, so that load on the machine hits them alike. --game-build measures the vellumio
# and vellumio-script in DIR instead of the ones built here. Screenshots, raw samples and logs go to
# build-release/latency/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds=5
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
  cmake --build "$build" --target latency_check latency_floor -j6
else
  cmake --build "$build" --target vellumio vellumio-script latency_check latency_floor -j6
  game_build="$build"
fi
game="$game_build/vellumio"
driver="$game_build/vellumio-script"
meter="$build/tests/latency/latency_check"
floor="$build/tests/latency/latency_floor"
out="$build/latency"
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

# --- Where to click, found and checked with the headless driver ----------------------------------

# The Icons are used in pairs, one from the left of the panel and one from its right, some hundreds
# of pixels apart: green of A, green of B, pink of A, pink of B draws there and back, so the pen
# returns to the Starting Point and no stroke leaves the drawing area; eight pairs in turn keep
# every stroke kind well under the 36 allowed. The first three pairs are the measured clicks.
# C and D are used once each, at the end: the 400th stroke (pink of D) is drawn where no other is,
# so that Backspace visibly removes it.
pairs=("0 0:2 1" "1 7:2 2" "0 7:2 5" "0 1:2 6" "1 0:2 0" "0 6:3 6" "1 6:2 3" "0 2:3 5")
icon_c="0 3"
icon_d="3 0"
measured_pairs=3

# Prints the layout after Enter and Space at size $1, and leaves the Play Screen in $2.
play_screen() {
  printf 'paint\ntype ann\nkey 13\nkey 32\nlayout\nscreenshot %s\n' "$2" |
    "$driver" --size "$1" --seed 7 2>/dev/null | grep '"layout"'
}
# The four numbers of rectangle or point $2 ("drawArea", "drawCentre") of layout $1.
layout_numbers() { grep -o "\"$2\":\[[-0-9,]*\]" <<<"$1" | grep -o '[-0-9]*' | tr '\n' ' '; }
# The game pixel a player aims at on half $4 (green|pink) of Icon $2 $3: the centre of the pixels of
# the half's colour in the Icon, moved to the nearest of them, read from screenshot $5.
aim() {
  local layout="$1" row="$2" col="$3" half="$4" shot="$5" rects l t r b colour
  rects="$(grep -o '"iconRects":\[[][0-9,-]*\]' <<<"$layout" | tr -c '0-9' ' ')"
  read -r l t r b <<<"$(awk -v i=$(((row * 8 + col) * 4)) '{print $(i+1), $(i+2), $(i+3), $(i+4)}' <<<"$rects")"
  colour="#B4FFB4"
  [ "$half" = pink ] && colour="#FFF2CA"
  convert "$shot" -crop "$((r - l))x$((b - t))+$l+$t" +repage txt:- |
    awk -v want="$colour" -v l="$l" -v t="$t" -F'[,: ]+' '
      index($0, want) { n++; x[n] = $1; y[n] = $2
                        if (n == 1 || $1 < x0) x0 = $1; if (n == 1 || $1 > x1) x1 = $1
                        if (n == 1 || $2 < y0) y0 = $2; if (n == 1 || $2 > y1) y1 = $2 }
      END { if (n == 0) exit 1
            cx = int((x0 + x1 + 1) / 2); cy = int((y0 + y1 + 1) / 2)
            for (i = 1; i <= n; i++) { d = (x[i] - cx) ^ 2 + (y[i] - cy) ^ 2
                                       if (i == 1 || d < best) { best = d; bx = x[i]; by = y[i] } }
            print bx + l, by + t }'
}

# For size $1: sets seq (the 400 click positions, "X Y" each), restore (the 400th again), region
# (around every stroke: "X Y W H" in the game area) and checks all of it in the driver.
plan_clicks() {
  local size="$1" shot="$out/plan-$1.png" layout a b half i p
  layout="$(play_screen "$size" "$shot")"
  [ -n "$layout" ] || { echo "no layout from $driver at $size"; exit 2; }
  declare -A at=()
  local check="" halves=0
  for p in "${pairs[@]}" "$icon_c:$icon_d"; do
    for i in "${p%%:*}" "${p##*:}"; do
      for half in green pink; do
        at["$i $half"]="$(aim "$layout" $i $half "$shot")" ||
          { echo "no $half half on Icon $i at $size"; exit 2; }
        check+="icon $i $half"$'\n'"state userStrokeCodes"$'\n'"key 8"$'\n'
        check+="click ${at["$i $half"]}"$'\n'"state userStrokeCodes"$'\n'"key 8"$'\n'
        halves=$((halves + 1))
      done
    done
  done
  # A click at each aimed pixel must draw what the driver's own aim at that half draws.
  local codes
  codes="$(printf 'paint\ntype ann\nkey 13\nkey 32\n%s' "$check" |
    "$driver" --size "$size" --seed 7 2>/dev/null | grep -o '"userStrokeCodes":\[[0-9]*\]')"
  if [ "$(grep -c '\[[0-9]' <<<"$codes")" -ne $((2 * halves)) ] ||
     [ -n "$(paste - - <<<"$codes" | awk '$1 != $2')" ]; then
    echo "aimed clicks at $size do not draw what the driver's Icon clicks draw:"; echo "$codes"; exit 2
  fi
  seq=()
  for ((cycle = 0; cycle < 99; cycle++)); do
    p="${pairs[cycle % ${#pairs[@]}]}"
    a="${p%%:*}"; b="${p##*:}"
    seq+=("${at["$a green"]}" "${at["$b green"]}" "${at["$a pink"]}" "${at["$b pink"]}")
  done
  seq+=("${at["$icon_c green"]}" "${at["$icon_d green"]}" "${at["$icon_c pink"]}" "${at["$icon_d pink"]}")
  restore="${at["$icon_d pink"]}"
  # The whole sequence in the driver: 400 clicks, no message box, Backspace and the click again.
  local play result
  play="$(printf 'paint\ntype ann\nkey 13\nkey 32\nscreenshot %s\n' "$out/step-$size-0.png"
    for i in "${!seq[@]}"; do
      printf 'click %s\nstate penPos\n' "${seq[i]}"
      if [ "$i" = 5 ]; then printf 'screenshot %s\n' "$out/expect-icon-$size.png"; fi
      if [ "$i" -lt $((measured_pairs * 4)) ]; then
        printf 'screenshot %s\n' "$out/step-$size-$((i + 1)).png"
      fi
    done
    printf 'screenshot %s\n' "$out/step-$size-400.png"
    printf 'state clickCount\nkey 8\nstate clickCount\nscreenshot %s\n' "$out/expect-backspace-$size.png"
    printf 'click %s\nstate clickCount\n' "$restore")"
  result="$("$driver" --size "$size" --seed 7 2>/dev/null <<<"$play")"
  if grep -q '"message"' <<<"$result" ||
     [ "$(grep -o '"clickCount":[0-9]*' <<<"$result" | tr '\n' ' ')" != \
       '"clickCount":400 "clickCount":399 "clickCount":400 ' ]; then
    echo "the click sequence at $size does not reach 400 clicks without a message:"
    grep -e message -e clickCount <<<"$result" | head; exit 2
  fi
  # The strokes stay near the Starting Point: the region is the box of every pen position, with
  # a margin for the curve of a stroke, clipped to the drawing area.
  local pen da
  pen="$(grep -o '"penPos":\[[0-9]*,[0-9]*\]' <<<"$result" | tr -c '0-9\n' ' ')"
  da="$(layout_numbers "$layout" drawArea)"
  draw_area="$da"
  region="$(awk -v da="$da" '{ if (NR == 1 || $1 < x0) x0 = $1; if (NR == 1 || $1 > x1) x1 = $1
                               if (NR == 1 || $2 < y0) y0 = $2; if (NR == 1 || $2 > y1) y1 = $2 }
    END { split(da, d, " "); m = 40
          l = x0 - m < d[1] ? d[1] : x0 - m; t = y0 - m < d[2] ? d[2] : y0 - m
          r = x1 + m > d[3] ? d[3] : x1 + m; b = y1 + m > d[4] ? d[4] : y1 + m
          print l, t, r - l, b - t }' <<<"$pen")"
  # Each measured event is read on the box of the pixels it changes, grown to at least 60x60 like
  # the floor program's square: the meter reads its region without pause, and a larger region
  # keeps the X server busier and slows the very frame being timed (a 252x311 region read so
  # raised the floor program's 90th percentile from 0.9 to 7 ms).
  changed=()
  for ((i = 1; i <= measured_pairs * 4; i++)); do
    changed+=("$(changed_box "$out/step-$size-$((i - 1)).png" "$out/step-$size-$i.png" "$size")") ||
      { echo "measured click $i at $size changes no pixel"; exit 2; }
  done
  undo_box="$(changed_box "$out/step-$size-400.png" "$out/expect-backspace-$size.png" "$size")" ||
    { echo "Backspace at $size changes no pixel"; exit 2; }
  echo "$size: 400 clicks planned and checked in the driver; strokes within $region (x y w h)"
}

# The box of the pixels that differ between screenshots $1 and $2, grown about its centre to at
# least 60x60 and kept within size $3: "X Y W H". Fails when no pixel differs.
changed_box() {
  local box w h x y
  box="$(convert "$1" "$2" -compose difference -composite -threshold 0 -format '%@' info:)"
  [ -n "$(compare -metric AE "$1" "$2" null: 2>&1 | grep -v '^0$')" ] || return 1
  read -r w h x y <<<"$(tr 'x+' '  ' <<<"$box")"
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v size="$3" 'BEGIN {
    split(size, s, "x")
    if (w < 60) { x -= int((60 - w) / 2); w = 60 }
    if (h < 60) { y -= int((60 - h) / 2); h = 60 }
    if (x < 0) x = 0; if (y < 0) y = 0
    if (x + w > s[1]) x = s[1] - w; if (y + h > s[2]) y = s[2] - h
    print x, y, w, h }'
}

# Writes the latency_check script for the game at size $1 to $2; screenshots when $3 is given.
game_script() {
  local size="$1" file="$2" shots="${3:-}" i
  {
    echo "area ${size%x*} ${size#*x}"
    for ((i = 0; i < measured_pairs * 4; i++)); do echo "region click$i ${changed[i]}"; done
    echo "region undo $undo_box"
    echo "wait 300"
    echo "type ann"
    echo "key Return"
    echo "key space"
    echo "wait 500"
    for ((i = 0; i < 400; i++)); do
      if [ "$i" -lt $((measured_pairs * 4)) ]; then
        echo "click ${seq[i]} click$i icon-${size%x*}"
        if [ -n "$shots" ] && [ "$i" = 5 ]; then echo "shot $out/icon-$size.ppm"; fi
      else
        echo "click ${seq[i]}"
      fi
    done
    for ((i = 0; i < 6; i++)); do
      echo "key BackSpace undo backspace-400-${size%x*}"
      if [ -n "$shots" ] && [ "$i" = 0 ]; then echo "shot $out/backspace-$size.ppm"; fi
      echo "click $restore"
    done
  } >"$file"
}

# The floor program at size $1: clicks alternating between two points far apart, each measured on
# the 60x60 square it changes.
floor_script() {
  local size="$1" file="$2" shots="${3:-}" w="${1%x*}" h="${1#*x}" i x y
  {
    echo "area $w $h"
    echo "region left $((w / 4 - 30)) $((h / 2 - 30)) 60 60"
    echo "region right $((3 * w / 4 - 30)) $((h / 2 - 30)) 60 60"
    for ((i = 0; i < 24; i++)); do
      if [ $((i % 2)) = 0 ]; then x=$((w / 4)); y=$((h / 2)); echo "click $x $y left floor-$w"
      else x=$((3 * w / 4)); y=$((h / 2)); echo "click $x $y right floor-$w"; fi
      if [ -n "$shots" ] && [ "$i" = 1 ]; then echo "shot $out/floor-$size.ppm"; fi
    done
  } >"$file"
}

plan_clicks 1024x740
seq_1024=("${seq[@]}"); restore_1024="$restore"; draw_1024="$draw_area"
changed_1024=("${changed[@]}"); undo_1024="$undo_box"
plan_clicks 2560x967
seq_2560=("${seq[@]}"); restore_2560="$restore"; draw_2560="$draw_area"
changed_2560=("${changed[@]}"); undo_2560="$undo_box"

seq=("${seq_1024[@]}"); restore="$restore_1024"; changed=("${changed_1024[@]}"); undo_box="$undo_1024"
game_script 1024x740 "$out/game-1024.txt"
game_script 1024x740 "$out/game-1024-shots.txt" shots
seq=("${seq_2560[@]}"); restore="$restore_2560"; changed=("${changed_2560[@]}"); undo_box="$undo_2560"
game_script 2560x967 "$out/game-2560.txt"
game_script 2560x967 "$out/game-2560-shots.txt" shots
floor_script 1024x740 "$out/floor-1024.txt"
floor_script 1024x740 "$out/floor-1024-shots.txt" shots
floor_script 2560x967 "$out/floor-2560.txt"
floor_script 2560x967 "$out/floor-2560-shots.txt" shots
# The same clicks in the floor program under a menu bar: its client area is the window's bottom.
for suffix in "" -shots; do
  sed -e 's/ floor-1024$/ menu-floor-1024/' -e 's#/floor-1024x740.ppm#/menu-floor-1024x740.ppm#' \
    "$out/floor-1024$suffix.txt" >"$out/menu-floor-1024$suffix.txt"
done

# --- The session ---------------------------------------------------------------------------------

unset QT_QPA_PLATFORM
# Xvfb picks a free display itself; a black root, so that a window not yet painted is one colour.
Xvfb -displayfd 3 -screen 0 2560x1440x24 -br -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { echo "Xvfb did not start"; cat "$out/xvfb.log"; exit 2; }
export DISPLAY=":$(head -1 "$out/display")"
echo "Xvfb on $DISPLAY, 2560x1440"

# The meter itself, on the floor program: a click whose square is not the region read must time
# out, and a change held back by 100 ms must read 100 ms and a little more.
cat >"$out/tool-check.txt" <<EOF
area 1024 740
region square 226 340 60 60
region elsewhere 738 340 60 60
click 256 370 square first-frame-and-click
click 256 370 elsewhere nothing-changes
click 256 370 square first-frame-and-click
EOF
set +e
"$meter" --timeout 500 "$out/tool-check.txt" -- "$floor" >"$out/tool-check.log" 2>&1
status=$?
"$meter" --raw "$out/tool-delay.raw" "$out/floor-1024.txt" -- "$floor" --delay-ms 100 \
  >"$out/tool-delay.log" 2>&1
delay_status=$?
set -e
cat "$out/tool-check.log"
if [ "$status" != 1 ] || ! grep -q 'nothing-changes .*timeout' "$out/tool-check.log" ||
   [ "$(grep -c 'first-frame-and-click .* ms ' "$out/tool-check.log")" != 2 ]; then
  echo "the meter did not time out where nothing changes, or missed a change"; exit 2
fi
delayed="$("$meter" --summary "$out/tool-delay.raw" | awk '$1 == "floor-1024" {print $4}')"
echo "floor program with each change held back 100 ms: median $delayed ms"
if [ "$delay_status" != 0 ] || ! awk -v m="$delayed" 'BEGIN { exit !(m >= 100 && m < 150) }'; then
  echo "the meter does not read a 100 ms hold-back as 100 ms"; exit 2
fi

run() {  # run NAME SCRIPT MEMORY-KIND PROGRAM ARGS...
  local name="$1" script="$2" memory="$3"
  shift 3
  echo "--- round $round: $name"
  if ! "$meter" --raw "$out/samples.raw" --memory "$memory" --log "$out/$name.log" "$script" -- \
      "$@" >"$out/$name-round$round.log" 2>&1; then
    cat "$out/$name-round$round.log"; echo "$name failed in round $round"; exit 2
  fi
  grep -e 'first frame' "$out/$name-round$round.log"
}
programs=(game-1024 game-2560 floor-1024 floor-2560 menu-floor-1024)
for ((round = 1; round <= rounds; round++)); do
  for ((k = 0; k < ${#programs[@]}; k++)); do
    name="${programs[(k + round - 1) % ${#programs[@]}]}"
    suffix=""
    if [ "$round" = 1 ]; then suffix="-shots"; fi
    case "$name" in
      game-1024) run "$name" "$out/game-1024$suffix.txt" mem-game-1024 "$game" --size 1024x740 --seed 7 ;;
      game-2560) run "$name" "$out/game-2560$suffix.txt" mem-game-2560 "$game" --size 2560x967 --seed 7 ;;
      floor-1024) run "$name" "$out/floor-1024$suffix.txt" mem-floor-1024 "$floor" ;;
      floor-2560) run "$name" "$out/floor-2560$suffix.txt" mem-floor-2560 "$floor" --size 2560x967 ;;
      menu-floor-1024)
        run "$name" "$out/menu-floor-1024$suffix.txt" mem-menu-floor-1024 "$floor" --menu ;;
    esac
  done
done
for shot in "$out"/*.ppm; do convert "$shot" "${shot%.ppm}.png" && rm "$shot"; done
echo "screenshots at the moment of measurement: $out/*.png"
# The real window must have drawn what the driver draws after the same clicks: after the sixth
# measured Icon click, and after the first Backspace on 400 records (so none of the 400 was lost).
for size in 1024x740 2560x967; do
  draw="$draw_1024"
  [ "$size" = 2560x967 ] && draw="$draw_2560"
  read -r l t r b <<<"$draw"
  read -r ox oy <<<"$(sed -nE 's/.*client area [0-9x]+ at ([0-9]+),([0-9]+).*/\1 \2/p' \
    "$out/game-${size%x*}-round1.log")"
  for moment in icon backspace; do
    convert "$out/$moment-$size.png" -crop "$((r - l))x$((b - t))+$((ox + l))+$((oy + t))" +repage \
      "$out/real-$moment-$size.png"
    convert "$out/expect-$moment-$size.png" -crop "$((r - l))x$((b - t))+$l+$t" +repage \
      "$out/driver-$moment-$size.png"
    differ="$(compare -metric AE "$out/real-$moment-$size.png" "$out/driver-$moment-$size.png" \
      null: 2>&1 || true)"
    if [ "$differ" != 0 ]; then
      echo "the drawing area at $size ($moment) differs from the driver's in $differ pixels"; exit 2
    fi
  done
  echo "$size: the drawing areas after 6 clicks and after Backspace on 400 match the driver's"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

# Not exec: the trap must still end Xvfb.
status=0
"$meter" --summary "$out/samples.raw" \
  --target 'icon-1024/floor-1024<=1.2' \
  --target 'backspace-400-1024/floor-1024<=1.6' \
  --target 'icon-2560/icon-1024<=1.25' \
  --report 'mem-game-1024/mem-floor-1024<=1.25' \
  --report 'mem-game-1024/mem-menu-floor-1024<=1.2' \
  --report 'mem-game-2560/mem-floor-2560<=1.3' || status=$?
exit "$status"
