#!/usr/bin/env bash
# The game under a tiling window manager (i3) on a 1600x1000 screen, where the window gets the
# size of its tile whatever it asks for. Started beside another window, it shows its Registration
# Screen scaled; alone on the screen it shows the game 1:1, pixel for pixel what the headless
# driver paints; a window opened during a game leaves it running, scaled, and a click on a scaled
# Icon half draws that half's stroke. Alt+F4 ends it with status 0.
# usage: tiling_window.sh VELLUMIO_BINARY VELLUMIO_SCRIPT_BINARY
set -euo pipefail
game="$1"
driver="$2"
work="$(mktemp -d)"
trap 'kill ${game_pid:-} ${other_pid:-} ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null || true; [ -n "${KEEP_WORK:-}" ] && echo "screenshots kept in $work" || rm -rf "$work"' EXIT

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
for tool in i3 xmessage; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
start_display 1600x1000
# No bar: i3 reserves its space without telling the window system, so the game could not know it.
printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$work/i3.conf"
i3 -c "$work/i3.conf" >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 50); do i3-msg -t get_version >/dev/null 2>&1 && break; sleep 0.1; done

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
band="64,64,64"

open_other_window() {
  xmessage "$1" >"$work/other.log" 2>&1 &
  other_pid=$!
  local game_win="${win:-}"
  find_window other "^xmessage$"
  win="$game_win"
}
close_other_window() {
  kill "$other_pid"; wait "$other_pid" 2>/dev/null || true
  sleep 1
}
game_running() {
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended ($1)"; cat "$work/game.log"; exit 1; }
}
# Sets cw, ch, cx, cy to the game window's client area (below its menu bar) on the screen. The
# menu bar's height is found once, as the rows above the first one of the colour given.
menu=""
client_area() {  # client_area SHOT [FIRST_CLIENT_ROW_COLOUR]
  window_geometry "$win"
  shot "$1"
  if [ -z "$menu" ]; then
    local y
    for y in $(seq $((wy + 1)) $((wy + 60))); do
      [ "$(pixel "$1" $((wx + 1)) "$y")" = "$2" ] && { menu=$((y - wy)); break; }
    done
    [ -n "$menu" ] || { echo "no client area under the menu bar ($1)"; exit 1; }
  fi
  cx="$wx"; cy=$((wy + menu)); cw="$ww"; ch=$((wh - menu))
}

# Beside another window: a tile too narrow for the game, which starts all the same.
open_other_window "the other window"
"$game" --seed 7 >"$work/game.log" 2>&1 &
game_pid=$!
find_window game "Vellumio"
sleep 2
game_running "started in a narrow tile"
client_area beside "$band"
[ "$cw" -lt 1000 ] || { echo "the tile is ${cw} wide: not narrow"; exit 1; }
# Scaled to the tile's width: bands above and below, the tan Registration Screen between.
[ "$(pixel beside $((cx + cw / 2)) $((cy + 3)))" = "$band" ] || { echo "no band above"; exit 1; }
[ "$(pixel beside $((cx + cw / 2)) $((cy + ch - 3)))" = "$band" ] || { echo "no band below"; exit 1; }
[ "$(pixel beside $((cx + 3)) $((cy + ch / 2)))" = "255,255,220" ] ||
  { echo "no Registration Screen in the middle of the tile"; exit 1; }
echo "beside another window: ${cw}x${ch}, scaled"

# Alone: the whole screen, and the game area (the screen's layout, at its lowest height) shown
# 1:1 in it, between bands: ox, oy is where it starts in the client.
close_other_window
game_running "the other window closed"
client_area alone
alone_client="${cw}x${ch}"
read -r gw gh ox oy <<<"$(convert "$work/alone.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage \
  -bordercolor "rgb($band)" -border 1 -trim -format '%w %h %X %Y' info:)"
ox=$((${ox#+} - 1)); oy=$((${oy#+} - 1))
area="${gw}x${gh}"
echo "alone: ${cw}x${ch}, the game area $area at $ox,$oy"
# What the driver paints at that size, and the same after the moves made below.
printf 'paint\nscreenshot %s\n' "$work/driver-registration.png" | "$driver" --seed 7 --size "$area" >/dev/null
printf 'paint\ntype ann\nkey 13\nkey 32\nicon 3 0 green\nstate clicks\nlayout\nscreenshot %s\n' \
  "$work/driver-stroke.png" | "$driver" --seed 7 --size "$area" >"$work/driver.out"
# Differing pixels between a screen crop and a driver image, outside the rectangle given.
differing() {  # differing SCREENSHOT DRIVER_IMAGE [MASK_GEOMETRY]
  local mask=(-fill black -draw "rectangle ${3:-0,0 0,0}")
  convert "$work/$1.png" -crop "${area}+$((cx + ox))+$((cy + oy))" +repage "${mask[@]}" "$work/crop.png"
  convert "$work/$2" "${mask[@]}" "$work/want.png"
  compare -metric AE "$work/crop.png" "$work/want.png" null: 2>&1 || true
}
diff="$(differing alone driver-registration.png)"
[ "$diff" = 0 ] || { echo "alone, $diff pixels differ from the driver's Registration Screen"; exit 1; }
echo "alone: 1:1, pixel for pixel"

# A game, then a second window: the game runs on, its whole area scaled into the half screen.
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool type --delay 120 "ann"
xdotool key Return
sleep 0.5
xdotool key space
sleep 1
open_other_window "a second window"
sleep 1
game_running "a second window opened"
client_area during
[ "$cw" -lt 1000 ] || { echo "the game was not given a narrower tile"; exit 1; }
[ "$(pixel during $((cx + cw / 2)) $((cy + 3)))" = "$band" ] || { echo "no band above the game"; exit 1; }
# The results area (maroon) reaches the right edge of the game: it is inside the window.
[ "$(pixel during $((cx + cw - 4)) $((cy + ch / 2 + 40)))" = "100,0,0" ] ||
  { echo "the right edge of the game is not in the window"; exit 1; }

# A click on the scaled Icon half, at the window position of the pixel the driver aims at.
read -r gx gy <<<"$(grep -o '"clicks":\[\[[0-9]*,[0-9]*\]' "$work/driver.out" | grep -o '[0-9]*,[0-9]*' | tr , ' ')"
read -r x y <<<"$(awk -v gx="$gx" -v gy="$gy" -v gw="${area%x*}" -v gh="${area#*x}" \
  -v cw="$cw" -v ch="$ch" 'BEGIN {
    # The game area scaled to fit with its aspect kept, centred, as the game shows it.
    if (gw * ch >= gh * cw) { w = cw; h = int((gh * cw + int(gw / 2)) / gw) }
    else { h = ch; w = int((gw * ch + int(gh / 2)) / gh) }
    printf "%d %d\n", int((cw - w) / 2 + (gx + 0.5) * w / gw), int((ch - h) / 2 + (gy + 0.5) * h / gh)
  }')"
xdotool mousemove $((cx + x)) $((cy + y)) click 1
sleep 0.5
game_running "clicked while scaled"

# Alone again: 1:1, and the stroke drawn while scaled is the one the driver draws (the clocks,
# which tick in the real game, left out).
close_other_window
game_running "the second window closed"
client_area after
[ "${cw}x${ch}" = "$alone_client" ] ||
  { echo "alone again the client is ${cw}x${ch}, not $alone_client"; exit 1; }
clocks="$(grep -o '"clockRects":\[\[[0-9,]*\],\[[0-9,]*\]\]' "$work/driver.out" | grep -o '[0-9][0-9,]*' | tr '\n' ,)"
IFS=, read -r l1 t1 _ _ _ _ r2 b2 _ <<<"$clocks"
diff="$(differing after driver-stroke.png "$l1,$t1 $((r2 - 1)),$((b2 - 1))")"
[ "$diff" = 0 ] || { echo "after the click, $diff pixels differ from the driver's stroke"; exit 1; }
echo "a window opened and closed during a game: scaled, clicked, 1:1 again, pixel for pixel"

end_with_alt_f4 i3
echo "tiling window (i3): ok"
