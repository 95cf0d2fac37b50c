#!/usr/bin/env bash
# Manual check that the game runs natively on Wayland: a headless sway, keys, a click, a change of tile, Alt+F4.
#
#   scripts/try-wayland.sh [VELLUMIO_BINARY]      (default: build-wayland/vellumio)
#
# Installs what it needs with apt-get (through sudo when not root), starts sway headless with one
# 1600x1000 output (as an unprivileged user when run as root: sway refuses root), starts
# `vellumio --seed 7` with QT_QPA_PLATFORM=wayland and plays a few steps, comparing each screenshot
# with what `vellumio-script` (found beside the binary, or VELLUMIO_SCRIPT) draws for the same steps.
# Prints what it saw step by step and leaves the screenshots in TRY_WAYLAND_OUT (default: a new
# directory under /tmp, named at the start). Exits 1 when a check failed. Not part of the test suite.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath -m "${1:-$here/build-wayland/vellumio}")"
driver="${VELLUMIO_SCRIPT:-$(dirname "$binary")/vellumio-script}"
output_size=1600x1000
user_name=vellumio-wayland
seed=7

say() { printf '%s\n' "$*"; }
step() { printf '\n== %s\n' "$*"; }
failures=0
summary=()
pass() { say "  PASS: $*"; summary+=("PASS: $*"); }
fail() { say "  FAIL: $*"; summary+=("FAIL: $*"); failures=$((failures + 1)); }
note() { say "  NOTE: $*"; summary+=("NOTE: $*"); }
die() { say "try-wayland: $*" >&2; exit 2; }

[ -x "$binary" ] || die "no game binary at $binary; build it, for example:
  cmake -S $here -B $here/build-wayland -DCMAKE_BUILD_TYPE=Release -DVELLUMIO_TESTS=OFF -DVELLUMIO_BENCHMARKS=OFF
  cmake --build $here/build-wayland --target vellumio vellumio-audio vellumio-script -j8"
[ -x "$driver" ] || die "no vellumio-script at $driver (build that target too, or set VELLUMIO_SCRIPT)"

# --- Packages -------------------------------------------------------------------------------------
# wtype types through the virtual-keyboard protocol. Clicks go through sway's own `seat cursor`
# commands, which need a pointer on the seat: the headless backend has no input devices, so wayvnc
# (never connected to) lends its virtual pointer and keyboard for the whole run. That lasting
# keyboard matters for wtype too: a seat whose only keyboard is wtype's own, alive for one command,
# makes Qt bind its keyboard late and lose the first keys ("ann" arrived as "NN", Enter not at all).
packages=(sway grim wtype wayvnc foot jq imagemagick qt6-wayland)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null 2>&1; then
    $sudo apt-get update -q >/dev/null
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# --- Where things go ------------------------------------------------------------------------------
out="${TRY_WAYLAND_OUT:-$(mktemp -d /tmp/try-wayland.XXXXXX)}"
mkdir -p "$out/reference"
rt="$(mktemp -d /tmp/try-wayland-runtime.XXXXXX)"
mkdir -p "$rt/home"
say "Screenshots and logs go to $out"

# As root, everything Wayland runs as an unprivileged user with its own runtime directory.
drop=()
if [ "$(id -u)" -eq 0 ]; then
  if ! id "$user_name" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user_name"
    say "Created the system user $user_name to run sway"
  fi
  drop=(setpriv --reuid="$(id -u "$user_name")" --regid="$(id -g "$user_name")" --clear-groups --)
  chown -R "$user_name:" "$rt"
fi
chmod 0700 "$rt"
uenv=(HOME="$rt/home" XDG_RUNTIME_DIR="$rt" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8)
u() { "${drop[@]}" env -i "${uenv[@]}" "$@"; }
u test -x "$binary" || die "$binary is not executable by the user that runs sway ($user_name)"

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$rt"
}
trap cleanup EXIT

# wait_for SECONDS COMMAND...: true as soon as COMMAND succeeds, false when the time is up.
wait_for() {
  local tries=$(($1 * 10))
  shift
  while [ "$tries" -gt 0 ]; do
    if "$@"; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}
# A child that has ended stays a zombie until waited for, and kill -0 still reaches a zombie.
alive() { local s; s="$(ps -o stat= -p "$1" 2>/dev/null)" && [[ $s != Z* ]]; }
gone() { ! alive "$1"; }
shot() { u grim - >"$out/$1.png"; }
keys() { u wtype "$@"; }
window() { # prints the sway node of the window whose client has this pid, as one JSON line
  u swaymsg -t get_tree | jq -c --argjson pid "$1" \
    'first(.. | objects | select(.pid? == $pid)) |
     {app_id, shell, type, rect, window_rect, focused}'
}
describe() { # a window's node in words
  jq -r '"\(.shell) \(if .type == "floating_con" then "floating" else "tiled" end) window, app_id \(.app_id), " +
    "content \(.window_rect.width)x\(.window_rect.height) at (\(.rect.x + .window_rect.x),\(.rect.y + .window_rect.y)), " +
    "focused: \(.focused)"' <<<"$1"
}

# The game runs with WAYLAND_DEBUG=1: its stderr records each request, so the size it last gave
# its window (xdg_surface.set_window_geometry) and its size limits can be read back.
last_request() { # last_request PATTERN: the last two arguments of the game's last such request, as WxH
  grep -o "$1([0-9, -]*)" "$out/game.stderr" | tail -1 | sed 's/.*(\(.*\))/\1/' |
    awk -F', *' '{print $(NF-1) "x" $NF}'
}
client_size() { last_request 'xdg_surface@[0-9]*\.set_window_geometry'; }
fits() { # fits WHEN NODE: says whether the game took the size sway gave its window
  local given taken
  given="$(jq -r '"\(.window_rect.width)x\(.window_rect.height)"' <<<"$2")"
  taken="$(client_size)"
  if [ "$given" = "$taken" ]; then
    say "  $1: the game took the ${given} that sway gave its window"
  else
    note "$1: sway gives the game's window ${given}, the game keeps ${taken:-?} (sway shows it cut to its place)"
  fi
}

# --- Reference pictures from the headless driver --------------------------------------------------
# The same steps, drawn by the real game on Qt's offscreen platform at the size found on screen.
reference() { # reference WxH: writes $out/reference/*.png and layout.json
  local size="$1"
  (cd "$out/reference" && "$driver" --size "$size" --seed "$seed" >driver.jsonl 2>driver.stderr <<EOF
paint
layout
pixel 0 0
screenshot 01-registration.png
type ann
screenshot 02-name.png
key 13
screenshot 03-enter.png
key 32
screenshot 04-space.png
icon 0 0 green
screenshot 05-click.png
key 35
screenshot 06-end.png
key 32
screenshot 09-space.png
EOF
  )
  jq -c 'select(.layout) | .layout' "$out/reference/driver.jsonl" >"$out/reference/layout.json"
}
rect() { jq -r "$1 | map(tostring) | join(\" \")" "$out/reference/layout.json"; }

gx=0 gy=0 gw=0 gh=0 # where the game area sits on the output, and its size
# differing A B L T R B: how many pixels of the game-area rectangle differ between two pictures;
# a screenshot holds the game area at (gx, gy), a headless picture (under reference/) at (0, 0).
differing() {
  local a="$1" b="$2" geom
  geom="$(($5 - $3))x$(($6 - $4))"
  crop() {
    case "$1" in
      */reference/*) convert "$1" -crop "$geom+$3+$4" +repage "$2" ;;
      *) convert "$1" -crop "$geom+$((gx + $3))+$((gy + $4))" +repage "$2" ;;
    esac
  }
  crop "$a" "$rt/a.png" "$3" "$4"
  crop "$b" "$rt/b.png" "$3" "$4"
  compare -metric AE "$rt/a.png" "$rt/b.png" null: 2>&1 | awk '{print $1}' || true
}
# expect NAME WHAT L T R B: screenshots until that rectangle matches the reference (5 s at most).
expect() {
  local name="$1" what="$2" n=""
  shift 2
  for _ in $(seq 25); do
    sleep 0.2
    shot "$name"
    n="$(differing "$out/$name.png" "$out/reference/$name.png" "$@")"
    [ "$n" = 0 ] && break
  done
  if [ "$n" = 0 ]; then
    pass "$what: $name.png matches the headless game's picture (rectangle $*)"
  else
    fail "$what: $name.png differs from the headless game's picture in $n pixels (rectangle $*)"
  fi
}

# --- The compositor -------------------------------------------------------------------------------
step "Starting sway headless with one ${output_size} output"
cat >"$rt/sway.conf" <<EOF
output * resolution $output_size position 0 0
xwayland disable
# A hidden cursor stays out of the screenshots; the next click shows it again.
seat * hide_cursor 100
EOF
chmod 0644 "$rt/sway.conf"
"${drop[@]}" env -i "${uenv[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
  sway -c "$rt/sway.conf" >"$out/sway.log" 2>&1 &
sway_pid=$!
pids+=("$sway_pid")
sockets_ready() { compgen -G "$rt/sway-ipc.*.sock" >/dev/null && compgen -G "$rt/wayland-[0-9]" >/dev/null; }
if ! wait_for 15 sockets_ready; then
  tail -20 "$out/sway.log"
  die "sway did not start (log above, in $out/sway.log)"
fi
wayland_display="$(basename "$(compgen -G "$rt/wayland-[0-9]" | head -1)")"
uenv+=(WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$(compgen -G "$rt/sway-ipc.*.sock" | head -1)")
say "  sway $(u swaymsg -t get_version | jq -r .human_readable) runs as $(u id -un), WAYLAND_DISPLAY=$wayland_display"
say "  outputs: $(u swaymsg -t get_outputs | jq -r 'map("\(.name) \(.current_mode.width)x\(.current_mode.height)") | join(", ")')"

"${drop[@]}" env -i "${uenv[@]}" wayvnc --unix-socket "$rt/vnc.sock" >"$out/wayvnc.log" 2>&1 &
pids+=("$!")
seat_has_both() { [ "$(u swaymsg -t get_seats | jq '.[0].capabilities')" = 3 ]; }
if wait_for 10 seat_has_both; then
  say "  seat0 has a keyboard and a pointer (wayvnc's virtual devices)"
else
  fail "seat0 got no virtual keyboard and pointer from wayvnc; keys and clicks may be lost (see wayvnc.log)"
fi

# --- The game -------------------------------------------------------------------------------------
step "Starting $binary --seed $seed with QT_QPA_PLATFORM=wayland"
"${drop[@]}" env -i "${uenv[@]}" QT_QPA_PLATFORM=wayland QT_LOGGING_RULES='qt.qpa.wayland.debug=true' WAYLAND_DEBUG=1 \
  "$binary" --seed "$seed" >"$out/game.stdout" 2>"$out/game.stderr" &
game_pid=$!
pids+=("$game_pid")
mapped() { [ -n "$(window "$game_pid")" ]; }
if ! wait_for 20 mapped; then
  cat "$out/game.stderr"
  die "no window of the game (pid $game_pid) appeared in sway's tree within 20 s"
fi
node="$(window "$game_pid")"
say "  sway's tree: $(describe "$node")"
fits "at the start" "$node"
if [ "$(jq -r '"\(.shell) \(.app_id)"' <<<"$node")" = "xdg_shell vellumio" ]; then
  pass "the game is a native Wayland client (xdg_shell, app_id vellumio), not an XWayland window"
else
  fail "the game's window is $(jq -r '"\(.shell), app_id \(.app_id)"' <<<"$node"), not xdg_shell with app_id vellumio"
fi
if grep -q "Using the 'xdg-shell' shell integration" "$out/game.stderr"; then
  pass "the game's stderr: Qt's wayland plugin, xdg-shell shell integration"
else
  fail "the game's stderr does not show Qt's xdg-shell integration (see game.stderr)"
fi
limits="minimum $(last_request 'xdg_toplevel@[0-9]*\.set_min_size'), maximum $(last_request 'xdg_toplevel@[0-9]*\.set_max_size') (0 is no limit)"
say "  the game's window asks for: $limits"
if jq -e '.type == "floating_con"' <<<"$node" >/dev/null; then
  note "sway floats the game's window, as it does a window whose minimum and maximum sizes are equal"
else
  say "  sway tiles the game's window"
fi

# The Registration Screen's background colour marks out the game area on the screenshot.
step "Registration Screen"
read -r r g b <<<"$(printf 'paint\npixel 0 0\n' | "$driver" --seed "$seed" 2>/dev/null |
  jq -r 'select(.rgb) | .rgb | map(tostring) | join(" ")')"
background="$(printf '#%02X%02X%02X' "$r" "$g" "$b")"
find_area() {
  shot 01-registration
  local box
  box="$(convert "$out/01-registration.png" -alpha off -fill black +opaque "$background" \
    -fill white -opaque "$background" -bordercolor black -border 1 -format '%@' info:)"
  read -r gw gh gx gy <<<"$(tr 'x+' '  ' <<<"$box")"
  gx=$((gx - 1)) gy=$((gy - 1))
  [ "$gw" -ge 1000 ] && [ "$gh" -ge 670 ]
}
if ! wait_for 10 find_area; then
  die "no game area (background $background, at least 1000x670) on 01-registration.png; see game.stderr"
fi
say "  the game area is ${gw}x${gh} at ($gx,$gy) on the output"
reference "${gw}x${gh}"
expect 01-registration "the first frame, at that place and size" 0 0 "$gw" "$gh"
if [ "${summary[-1]:0:4}" = FAIL ]; then
  say "  (if the game chose its size before its window got its final size and now shows it scaled,"
  say "   the clicks below, aimed at 1:1 pixels, miss too)"
fi

step "Typing the name ann"
keys ann
expect 02-name "letters arrive as the name ANN" 0 0 "$gw" "$gh"

step "Enter"
keys -k Return
expect 03-enter "Enter signs the player in" 0 0 "$gw" "$gh"

step "Space"
keys -k space
# shellcheck disable=SC2046
expect 04-space "Space deals the first model of seed $seed" $(rect .modelArea)

step "A click on the green half of the first Icon"
# The aim is the green-half pixel nearest the middle of that half, read from the headless picture.
read -r il it ir ib <<<"$(rect '.iconRects[0][0]')"
convert "$out/reference/04-space.png" -crop "$((ir - il))x$((ib - it))+$il+$it" +repage "$rt/icon.png"
green="$(convert "$rt/icon.png" -format %c histogram:info:- | sort -rn | head -2 |
  awk '{gsub(/[(),]/, " ", $2); split($2, c, " "); print c[2] - c[1], $3}' | sort -rn | head -1 | awk '{print $2}')"
read -r ax ay <<<"$(convert "$rt/icon.png" txt:- | awk -v c="$green" '$3 == c {
    split($1, p, /[,:]/); n++; x[n] = p[1]; y[n] = p[2]; sx += p[1]; sy += p[2] }
  END { mx = sx / n; my = sy / n; best = -1
        for (i = 1; i <= n; i++) { d = (x[i] - mx)^2 + (y[i] - my)^2; if (best < 0 || d < best) { best = d; bx = x[i]; by = y[i] } }
        print bx, by }')"
cx=$((gx + il + ax)) cy=$((gy + it + ay))
say "  Icon row 0 column 0 is [$il,$it,$ir,$ib] in the game area; green $green; clicking at ($cx,$cy) on the output"
u swaymsg -q seat seat0 cursor set "$cx" "$cy"
u swaymsg -q seat seat0 cursor press button1
u swaymsg -q seat seat0 cursor release button1
# shellcheck disable=SC2046
expect 05-click "the click draws the Icon's green stroke in the drawing area" $(rect .drawArea)

step "End"
keys -k End
# shellcheck disable=SC2046
expect 06-end "End judges the drawing and shows the next-game message" $(rect .drawArea)

# --- A change of tile -----------------------------------------------------------------------------
step "A second window beside the game (foot)"
before="$(window "$game_pid")"
"${drop[@]}" env -i "${uenv[@]}" foot --app-id=try-wayland-second -- \
  sh -c 'echo "A second window, opened beside the game."; exec sleep 600' >"$out/foot.log" 2>&1 &
foot_pid=$!
pids+=("$foot_pid")
foot_mapped() { [ -n "$(window "$foot_pid")" ]; }
wait_for 10 foot_mapped || fail "foot's window did not appear (see foot.log)"
sleep 1
shot 07-second-window
during="$(window "$game_pid")"
second="$(window "$foot_pid")"
say "  second window: $(describe "$second")"
say "  game, before:  $(describe "$before")"
say "  game, during:  $(describe "$during")"
fits "with the second window open" "$during"
if [ "$(jq -c .window_rect <<<"$before")" = "$(jq -c .window_rect <<<"$during")" ]; then
  note "the game's window kept its size and place while the second window was open"
fi
if jq -e --argjson s "${second:-null}" '.type == "floating_con" and $s != null and
     .rect.x <= $s.rect.x and .rect.y <= $s.rect.y and
     .rect.x + .rect.width >= $s.rect.x + $s.rect.width and .rect.y + .rect.height >= $s.rect.y + $s.rect.height' \
     <<<"$during" >/dev/null; then
  note "the second window lies wholly under the floating game window: 07-second-window.png shows only the game"
else
  note "the game's window changed while the second window was open (see 07-second-window.png)"
fi
if alive "$game_pid"; then
  pass "the game runs with the second window open"
else
  fail "the game ended when the second window opened"
fi

step "Closing the second window"
u swaymsg -q "[app_id=try-wayland-second] kill"
wait "$foot_pid" 2>/dev/null || true
sleep 1
shot 08-second-closed
if alive "$game_pid" && [ -n "$(window "$game_pid")" ]; then
  after="$(window "$game_pid")"
  say "  game, after:   $(describe "$after")"
  fits "after the second window closed" "$after"
  pass "the game runs after the second window closed"
  n="$(differing "$out/08-second-closed.png" "$out/06-end.png" 0 0 "$gw" "$gh")"
  if [ "$n" = 0 ]; then
    pass "the game area shows what it showed before the second window opened"
  else
    fail "the game area differs in $n pixels from what it showed before the second window opened"
  fi
  jq -e .focused <<<"$after" >/dev/null || u swaymsg -q "[pid=$game_pid] focus"
  step "Space after the change of tile"
  keys -k space
  # shellcheck disable=SC2046
  expect 09-space "Space still deals the next model" $(rect .modelArea)
else
  fail "the game is gone after the second window closed"
fi

# A floating window never changes its tile; tiling it by hand, as a player can, does.
if alive "$game_pid" && jq -e '.type == "floating_con"' <<<"$(window "$game_pid")" >/dev/null; then
  step "Tiling the floating game window (sway's floating toggle)"
  u swaymsg -q "[pid=$game_pid] floating disable"
  sleep 1.5
  shot 10-tiled
  if alive "$game_pid"; then
    tiled="$(window "$game_pid")"
    say "  game, tiled:   $(describe "$tiled")"
    fits "tiled" "$tiled"
    note "the game still runs after sway tiled its window (see 10-tiled.png)"
  else
    wait "$game_pid" && status=0 || status=$?
    note "the game ended when sway tiled its window, exit status $status (see 10-tiled.png)"
  fi
fi

# --- The end --------------------------------------------------------------------------------------
step "Alt+F4"
if alive "$game_pid"; then
  keys -M alt -k F4 -m alt
  if wait_for 10 gone "$game_pid"; then
    wait "$game_pid" && status=0 || status=$?
    if [ "$status" = 0 ]; then
      pass "Alt+F4 ends the game, exit status 0"
    else
      fail "Alt+F4 ends the game with exit status $status"
    fi
  else
    fail "the game still runs 10 s after Alt+F4; asking sway to close it"
    u swaymsg -q "[pid=$game_pid] kill" || true
    wait_for 10 gone "$game_pid" || kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" && status=0 || status=$?
    note "after sway's kill the exit status is $status"
  fi
  sleep 0.5
  shot 11-after-exit
fi

step "The game's stderr, less Qt's wayland debug lines and the Wayland requests and events"
others="$(grep -v -e '^qt\.qpa\.wayland' -e '^\[ *[0-9]*\.[0-9]*\] ' "$out/game.stderr" || true)"
if [ -n "$others" ]; then
  while IFS= read -r line; do say "  $line"; done <<<"$others"
else
  say "  (nothing)"
fi

step "Summary"
for line in "${summary[@]}"; do say "  $line"; done
say "  Screenshots (and the headless pictures under reference/) are in $out"
[ "$failures" -eq 0 ]
