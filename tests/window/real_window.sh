#!/usr/bin/env bash
# Plays one game in the real window under Xvfb, driven by real X events, with or without a window
# manager: type a name, Enter, Space, one Icon click, End; check screenshots; Alt+F4; status 0.
# usage: real_window.sh VELLUMIO_BINARY [openbox|none]
set -euo pipefail
game="$1"
wm="${2:-none}"
work="$(mktemp -d)"
trap 'kill ${game_pid:-} ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

for tool in Xvfb xdotool convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

# A display number nobody uses.
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

if [ "$wm" = openbox ]; then
  command -v openbox >/dev/null || { echo "missing openbox"; exit 1; }
  openbox >"$work/wm.log" 2>&1 &
  wm_pid=$!
  sleep 1
fi

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

# Sets win to the game's visible window, or fails showing the game's log.
find_window() {
  win=""
  for _ in $(seq 100); do
    win="$(xdotool search --onlyvisible --name 'Vellumio' 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && return 0
    sleep 0.1
  done
  echo "no window appeared ($1)"; cat "$work/$1.log"; exit 1
}
# Alt+F4 must end the game with status 0, also where no window manager handles it.
end_with_alt_f4() {
  xdotool key alt+F4
  local status=""
  for _ in $(seq 50); do
    if ! kill -0 "$game_pid" 2>/dev/null; then status=0; wait "$game_pid" || status=$?; break; fi
    sleep 0.1
  done
  [ -n "$status" ] || { echo "the game did not end on Alt+F4 ($1)"; exit 1; }
  [ "$status" = 0 ] || { echo "exit status $status ($1)"; exit 1; }
}

# Maximised, as a player starts it: the first paint must already see the final client size, or
# the resize after it would end the game. It must still run after a while, then end on Alt+F4.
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

"$game" --size 1024x740 --seed 7 >"$work/game.log" 2>&1 &
game_pid=$!

find_window game
sleep 1
# The icon is set after the first frame; by now the window must carry it, 256 pixels square.
icon="$(xprop -id "$win" -f _NET_WM_ICON 32c ' = $0, $1\n' _NET_WM_ICON 2>/dev/null || true)"
[ "$icon" = "_NET_WM_ICON(CARDINAL) = 256, 256" ] || { echo "window icon: $icon"; exit 1; }

shot() { import -window root "$work/$1.png"; }
# Colour of one screen pixel as "r,g,b".
pixel() {
  convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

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
xdotool mousemove $((ox + 630)) $((oy + 290)) click 1
sleep 0.5
shot stroke
# The Starting Point is the drawing area's centre (308, 551); kind 49 paints 17 pixels to the right.
for x in 310 316 323; do
  got="$(pixel stroke $((ox + x)) $((oy + 551)))"
  [ "$got" = "0,192,0" ] || { echo "stroke pixel at $x is $got"; exit 1; }
done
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
