#!/usr/bin/env bash
# Plays one game in the real window under Xvfb, driven by real X events, with or without a window
# manager: type a name, Enter, Space, one Icon click, End; check screenshots; Alt+F4; status 0.
# usage: real_window.sh VELLUMIO_BINARY [openbox|none]
set -euo pipefail
game="$1"
wm="${2:-none}"
work="$(mktemp -d)"
trap 'kill ${game_pid:-} ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
start_display 1280x1024

if [ "$wm" = openbox ]; then
  command -v openbox >/dev/null || { echo "missing openbox"; exit 1; }
  openbox >"$work/wm.log" 2>&1 &
  wm_pid=$!
  sleep 1
fi

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

# Maximised, as a player starts it: it must still run after a while, then end on Alt+F4.
"$game" --seed 7 >"$work/maximised.log" 2>&1 &
game_pid=$!
find_window maximised
sleep 2
kill -0 "$game_pid" 2>/dev/null || { echo "the maximised game ended by itself"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -ge 1200 ] || { echo "the maximised window is only $WIDTH wide"; exit 1; }
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
end_with_alt_f4 maximised
echo "maximised window ($wm): ${WIDTH}x${HEIGHT}, ok"

# A game area larger than the screen: the window takes the screen, and the game is shown scaled
# down inside it, between bands. 1600x1300 would put class 8's right edge past the area: the game
# plays class 9 at 1600x1140, wider than the screen's shape, so the bands lie below and above.
"$game" --size 1600x1300 --seed 7 >"$work/large.log" 2>&1 &
game_pid=$!
find_window large
sleep 2
kill -0 "$game_pid" 2>/dev/null || { echo "the game larger than the screen ended"; exit 1; }
window_geometry "$win"
[ $((wx + ww)) -le 1280 ] && [ $((wy + wh)) -le 1024 ] ||
  { echo "the window ${ww}x${wh} at $wx,$wy is larger than the screen"; exit 1; }
shot large
band="$(pixel large $((wx + ww / 2)) $((wy + wh - 5)))"
[ "$band" = "64,64,64" ] || { echo "no band below the scaled game: $band"; exit 1; }
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
end_with_alt_f4 large
echo "game area larger than the screen ($wm): shown scaled in ${ww}x${wh}, ok"

"$game" --size 1024x740 --seed 7 >"$work/game.log" 2>&1 &
game_pid=$!

find_window game
sleep 1
# The icon is set after the first frame; by now the window must carry it, 256 pixels square.
icon="$(xprop -id "$win" -f _NET_WM_ICON 32c ' = $0, $1\n' _NET_WM_ICON 2>/dev/null || true)"
[ "$icon" = "_NET_WM_ICON(CARDINAL) = 256, 256" ] || { echo "window icon: $icon"; exit 1; }

# Where the game's client area starts on the screen: the Registration Screen is tan all over.
shot registration
geometry="$(xdotool getwindowgeometry --shell "$win")"
eval "$geometry"
# Window managers differ in what they report as the window's position: search from outside it.
ox=""; oy=""
for x in $(seq $((X > 60 ? X - 60 : 0)) $((X + 60))); do
  if [ "$(pixel registration "$x" $((Y + 300)))" = "255,255,220" ]; then ox="$x"; break; fi
done
[ -n "$ox" ] || { echo "Registration Screen not found"; exit 1; }
for y in $(seq $((Y > 80 ? Y - 80 : 0)) $((Y + 120))); do
  if [ "$(pixel registration $((ox + 2)) "$y")" = "255,255,220" ]; then oy="$y"; break; fi
done
[ -n "$oy" ] || { echo "Registration Screen not found"; exit 1; }
echo "client area at $ox,$oy"

xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool type --delay 120 "ann"
xdotool key Return
sleep 0.5
xdotool key space
sleep 0.8
# Icon (3, 0) at 1024x740 is (624, 273, 659, 329); its left half is green: kind 49 from the centre.
# A double click on it is one press: one stroke, not two.
xdotool mousemove $((ox + 630)) $((oy + 290)) click --repeat 2 --delay 60 1
sleep 0.5
shot stroke
# The Starting Point is the drawing area's centre (308, 551); kind 49 paints 17 pixels to the right.
for x in 310 316 323; do
  got="$(pixel stroke $((ox + x)) $((oy + 551)))"
  [ "$got" = "0,192,0" ] || { echo "stroke pixel at $x is $got"; exit 1; }
done
got="$(pixel stroke $((ox + 333)) $((oy + 551)))"
[ "$got" = "232,255,240" ] || { echo "a double click drew a second stroke (pixel at 333 is $got)"; exit 1; }
xdotool key End
sleep 0.8
shot results
yellow=0
for y in $(seq 372 4 430); do
  for x in $(seq 640 6 760); do
    [ "$(pixel results $((ox + x)) $((oy + y)))" = "255,255,0" ] && yellow=1 && break 2
  done
done
[ "$yellow" = 1 ] || { echo "no yellow results text"; exit 1; }

end_with_alt_f4 game
echo "real window ($wm): ok"
