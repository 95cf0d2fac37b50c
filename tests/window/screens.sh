#!/usr/bin/env bash
# The game on the screens players have, under Xvfb, with no window manager, openbox or i3:
# - 1366x768: the game plays class 7 at 1:1 (class 6 under i3, whose bar takes rows), pixel for
#   pixel what the script program paints at the game area it chose (clock faces masked);
# - 1366x768 at QT_SCALE_FACTOR=1.25: a name, Enter, Space and a click on an Icon half draw its
#   stroke, and the game is what the script program paints after the same click;
# - 1920x1080 at QT_SCALE_FACTOR=1.5: the game region, in device pixels, is pixel for pixel what
#   the script program paints at its size: no game pixel on more device pixels than another.
# With KEEP_WORK set, the screenshots are kept and their folder named at the end.
# usage: screens.sh VELLUMIO_BINARY VELLUMIO_SCRIPT_BINARY [none|openbox|i3]
set -euo pipefail
game="$1"
driver="$2"
wm="${3:-none}"
work="$(mktemp -d)"
trap 'stop_all; [ -n "${KEEP_WORK:-}" ] && echo "screenshots kept in $work" || rm -rf "$work"' EXIT
stop_all() {
  kill ${game_pid:-} ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null || true
  wait 2>/dev/null || true
  game_pid=""; wm_pid=""; xvfb_pid=""
}

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
command -v python3 >/dev/null || { echo "missing python3"; exit 1; }
unset QT_QPA_PLATFORM
band="64,64,64"
seed=7

start_wm() {
  case "$wm" in
    none) ;;
    openbox)
      openbox >"$work/wm.log" 2>&1 &
      wm_pid=$!
      sleep 1 ;;
    i3)
      # With its bar, which takes rows of the screen without telling the window system: the
      # game, alone on the screen, gets its tile before its first paint all the same.
      printf '# i3 config file (v4)\nfont pango:monospace 8\nbar {\n  status_command while :; do echo vellumio; sleep 5; done\n}\n' >"$work/i3.conf"
      i3 -c "$work/i3.conf" >"$work/wm.log" 2>&1 &
      wm_pid=$!
      for _ in $(seq 50); do i3-msg -t get_version >/dev/null 2>&1 && break; sleep 0.1; done ;;
    *) echo "unknown window manager $wm"; exit 2 ;;
  esac
}

# Sets gx, gy, gw, gh to the game's region on the screen in SHOT: the client area below the menu
# bar (whose rows are the menu's two greys at the window's left edge), less the bands around it.
game_region() {  # game_region SHOT
  window_geometry "$win"
  local y menu=""
  for y in $(seq "$wy" $((wy + 80))); do
    case "$(pixel "$1" $((wx + 1)) "$y")" in
      239,239,239 | 214,214,214) ;;
      *) menu=$((y - wy)); break ;;
    esac
  done
  [ -n "$menu" ] || { echo "no client area under the menu bar ($1)"; exit 1; }
  local g
  g="$(convert "$work/$1.png" -crop "${ww}x$((wh - menu))+$wx+$((wy + menu))" +repage \
        -bordercolor "rgb($band)" -border 1 -trim -format '%w %h %X %Y' info:)"
  read -r gw gh gx gy <<<"$g"
  gx=$((wx + ${gx#+} - 1)); gy=$((wy + menu + ${gy#+} - 1))
}

# Plays STEPS (driver lines) at WxH in the script program, screenshot to NAME.png, and prints the
# layout and state after them.
driver_shot() {  # driver_shot NAME W H STEPS
  printf 'paint\n%s\nscreenshot %s\nlayout\nstate\n' "$4" "$work/$1.png" |
    QT_QPA_PLATFORM=offscreen "$driver" --size "$2x$3" --seed "$seed" >"$work/$1.json"
}
json() {  # json NAME PYTHON_EXPRESSION_OVER_layout_AND_state
  python3 - "$work/$1.json" "$2" <<'EOF'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
layout = next(l["layout"] for l in lines if "layout" in l)
state = next(l["state"] for l in lines if "state" in l)
print(eval(sys.argv[2]))
EOF
}

# Compares the game region of SHOT with the driver's picture NAME, both with the clock faces of
# NAME's layout painted black; fails naming the count of pixels that differ.
same_as_driver() {  # same_as_driver SHOT NAME WHAT
  local faces draw=""
  faces="$(json "$2" '" ".join("%d,%d,%d,%d" % tuple(r) for r in layout["clockFaceRects"])')"
  for r in $faces; do
    IFS=, read -r l t rr b <<<"$r"
    draw+=" rectangle $l,$t,$((rr - 1)),$((b - 1))"
  done
  convert "$work/$1.png" -crop "${gw}x${gh}+$gx+$gy" +repage -fill black -draw "$draw" \
    "$work/$1.game.png"
  convert "$work/$2.png" -fill black -draw "$draw" "$work/$2.masked.png"
  local off
  off="$(compare -metric AE "$work/$1.game.png" "$work/$2.masked.png" null: 2>&1 || true)"
  [ "$off" = 0 ] || { echo "$3: $off pixels differ from the script program's picture"; exit 1; }
}

start_game() {  # start_game NAME [ENV=VALUE...]
  local name="$1"; shift
  env QT_QPA_PLATFORM=xcb "$@" "$game" --seed "$seed" >"$work/$name.log" 2>&1 &
  game_pid=$!
  find_window "$name"
  sleep 1.5
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended ($name)"; cat "$work/$name.log"; exit 1; }
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
}
sign_in_and_deal() {
  xdotool type --delay 100 "ann"
  xdotool key Return
  sleep 0.5
  xdotool key space
  sleep 0.8
}
steps='type ann
key 13
key 32'

# 1366x768: class 7, 1:1.
start_display 1366x768
start_wm
start_game laptop
sign_in_and_deal
shot laptop
game_region laptop
driver_shot laptop-driver "$gw" "$gh" "$steps"
# Under i3, its bar and the window's title take 37 rows: too few are left for class 7's 711.
want=7
[ "$wm" = i3 ] && want=6
laptop_class="$(json laptop-driver 'layout["sizeClass"]')"
[ "$laptop_class" = "$want" ] ||
  { echo "1366x768 ($wm): the game area ${gw}x$gh is class $laptop_class, not $want"; exit 1; }
same_as_driver laptop laptop-driver "1366x768 ($wm)"
end_with_alt_f4 laptop
echo "1366x768 ($wm): class $laptop_class at ${gw}x$gh, 1:1, ok"
stop_all

# 1366x768 at 125%: plays, and a click on an Icon half draws its stroke.
start_display 1366x768
start_wm
start_game scaled125 QT_SCALE_FACTOR=1.25
sign_in_and_deal
shot scaled125-dealt
game_region scaled125-dealt
driver_shot scaled125-driver "$gw" "$gh" "$steps
icon 3 0 green"
read -r cx cy <<<"$(json scaled125-driver '"%d %d" % tuple(state["clicks"][0])')"
[ "$(json scaled125-driver 'state["clickCount"]')" = 1 ] || { echo "the driver drew no stroke"; exit 1; }
xdotool mousemove $((gx + cx)) $((gy + cy)) click 1
sleep 0.6
shot scaled125
same_as_driver scaled125 scaled125-driver "1366x768 at 1.25 ($wm), after a click on Icon (3, 0)"
end_with_alt_f4 scaled125
echo "1366x768 at 1.25 ($wm): ${gw}x$gh, the stroke drawn, ok"
stop_all

# 1920x1080 at 150%: each game pixel on one device pixel.
start_display 1920x1080
start_wm
start_game scaled150 QT_SCALE_FACTOR=1.5
sign_in_and_deal
shot scaled150
game_region scaled150
driver_shot scaled150-driver "$gw" "$gh" "$steps"
same_as_driver scaled150 scaled150-driver "1920x1080 at 1.5 ($wm)"
end_with_alt_f4 scaled150
echo "1920x1080 at 1.5 ($wm): class $(json scaled150-driver 'layout["sizeClass"]') at ${gw}x$gh in device pixels, ok"
