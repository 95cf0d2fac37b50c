#!/usr/bin/env bash
# A screen that shrinks under the game (a new resolution, a laptop undocked): Xephyr, resizable,
# inside Xvfb, with a 1600x1024 screen that xrandr then sets to 1024x768 while a game runs. The
# window must then lie within the new screen, maximised still where it was, and show the whole
# game (its bands on both sides, nothing past the screen's edge), which goes on playing.
# With KEEP_WORK set, the screenshots are kept and their folder named at the end.
# usage: shrink.sh VELLUMIO_BINARY [openbox|none]
set -euo pipefail
game="$1"
wm="${2:-openbox}"
work="$(mktemp -d)"
trap 'kill ${game_pid:-} ${wm_pid:-} ${xephyr_pid:-} ${xvfb_pid:-} 2>/dev/null || true; [ -n "${KEEP_WORK:-}" ] && echo "screenshots kept in $work" || rm -rf "$work"' EXIT

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
for tool in Xephyr xrandr; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done
start_display 1700x1100
# The nested server on the next free display.
nested=""
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then nested=":$n"; break; fi
done
[ -n "$nested" ] || { echo "no free X display for Xephyr"; exit 1; }
Xephyr "$nested" -resizeable -screen 1600x1024 -nolisten tcp >"$work/xephyr.log" 2>&1 &
xephyr_pid=$!
export DISPLAY="$nested"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || { echo "Xephyr did not start"; cat "$work/xephyr.log"; exit 1; }

if [ "$wm" = openbox ]; then
  openbox >"$work/wm.log" 2>&1 &
  wm_pid=$!
  sleep 1
fi
unset QT_QPA_PLATFORM
QT_QPA_PLATFORM=xcb "$game" --seed 7 >"$work/game.log" 2>&1 &
game_pid=$!
find_window game
sleep 1.5
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool type --delay 100 "ann"
xdotool key Return
sleep 0.5
xdotool key space
sleep 0.5
shot before
window_geometry "$win"
echo "before: the window at $wx,$wy, ${ww}x$wh on 1600x1024"

xrandr -s 1024x768 >"$work/xrandr.log" 2>&1 || { echo "xrandr -s 1024x768 failed"; cat "$work/xrandr.log"; exit 1; }
screen="$(xdpyinfo 2>/dev/null | awk '/dimensions:/ {print $2}')"
[ "$screen" = 1024x768 ] || { echo "the screen is $screen, not 1024x768"; exit 1; }
sleep 2
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended when the screen shrank"; cat "$work/game.log"; exit 1; }
shot after
window_geometry "$win"
echo "after: the window at $wx,$wy, ${ww}x$wh on 1024x768"
[ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] && [ $((wx + ww)) -le 1024 ] && [ $((wy + wh)) -le 768 ] ||
  { echo "the window ${ww}x$wh at $wx,$wy does not lie within the 1024x768 screen"; exit 1; }
state="$(xprop -id "$win" _NET_WM_STATE 2>/dev/null || true)"
case "$state" in
  *_NET_WM_STATE_MAXIMIZED_VERT*) ;;
  *) [ "$wm" = none ] || { echo "the window is no longer maximised: $state"; exit 1; } ;;
esac
# The whole game, scaled into the window with its proportions: bands on two opposite sides of it
# (below the menu bar, 19 pixels high), inside the screen, and the game's own pixels between them.
y=$((wy + 19 + (wh - 19) / 2))
x=$((wx + ww / 2))
band="64,64,64"
sides=0
[ "$(pixel after $((wx + 2)) "$y")" = "$band" ] && [ "$(pixel after $((wx + ww - 3)) "$y")" = "$band" ] &&
  sides=1
[ "$(pixel after "$x" $((wy + 22)))" = "$band" ] && [ "$(pixel after "$x" $((wy + wh - 3)))" = "$band" ] &&
  sides=1
[ "$sides" = 1 ] || { echo "the game is not shown whole between bands in the window"; exit 1; }
[ "$(pixel after "$x" "$y")" != "$band" ] || { echo "no game in the window"; exit 1; }
# The game goes on: End finishes the game, and the results panel's yellow text appears in the
# lower right quarter of the window (scaled, so the nearest colours count).
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key End
sleep 0.8
shot results
yellow="$(convert "$work/results.png" -crop "$((ww / 2))x$((wh / 4))+$((wx + ww / 2))+$((wy + wh / 2))" \
           +repage -fuzz 20% -fill white -opaque 'rgb(255,255,0)' -fill black +opaque white \
           -format '%[fx:round(mean*w*h)]' info:)"
[ "$yellow" -gt 20 ] || { echo "no results shown after End on the shrunk screen"; exit 1; }
end_with_alt_f4 game
echo "shrunk screen ($wm): the window followed it to ${ww}x$wh and the game played on, ok"
