#!/usr/bin/env bash
# Manual check that the game runs natively on Wayland: a headless sway, keys, clicks, a change of
# tile, a smaller output, Alt+F4. With TRY_WAYLAND_BAR set, sway shows its bar (swaybar) on top.
#
#   scripts/try-wayland.sh [VELLUMIO_BINARY]      (default: build-wayland/vellumio)
#
# Installs what it needs with apt-get (through sudo when not root), starts sway headless with one
# 1600x1000 output (as an unprivileged user when run as root: sway refuses root), starts
# `vellumio --seed 7` with QT_QPA_PLATFORM=wayland and plays a few steps, comparing each screenshot
# with what `vellumio-script` (found beside the binary, or VELLUMIO_SCRIPT) draws for the same steps,
# scaled as the game's window shows it. Prints what it saw step by step and leaves the screenshots
# in TRY_WAYLAND_OUT (default: a new directory under /tmp, named at the start). Exits 1 when a check
# failed. Not part of the test suite.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath -m "${1:-$here/build-wayland/vellumio}")"
driver="${VELLUMIO_SCRIPT:-$(dirname "$binary")/vellumio-script}"
output_size=1600x1000
user_name=vellumio-wayland
seed=7
# The game gives its desktop entry's id as its app_id.
desktop_entry="$(compgen -G "$here/resources/desktop/*.desktop" | head -1 || true)"
app_id="$(basename "${desktop_entry:-vellumio.desktop}" .desktop)"
menu_bar=19     # the height of the game's menu bar, above the game widget (the bands found check it)
band="#404040"  # the bands the game widget paints around the game area
# A scaled screenshot and the driver's picture scaled by ImageMagick count as the same where no
# more than this many pixels differ by more than this much in a channel: the two area-averaging
# scalers round differently, but a stroke or a letter missing puts dozens of pixels past it.
fuzz=10%
max_off=8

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

# The game runs with WAYLAND_DEBUG=1: its stderr records each request and event, so the size it
# gave its window (xdg_surface.set_window_geometry), its size limits and the pointer positions it
# received can be read back.
last_request() { # last_request PATTERN: the last two arguments of the game's last such request, as WxH
  grep -o "$1([0-9, -]*)" "$out/game.stderr" | tail -1 | sed 's/.*(\(.*\))/\1/' |
    awk -F', *' '{print $(NF-1) "x" $NF}'
}
client_size() { last_request 'xdg_surface@[0-9]*\.set_window_geometry'; }
first_frame_size() { # the window geometry the game had set when it made its first buffer, as "W H"
  awk 'match($0, /set_window_geometry\([0-9, -]*\)/) {
         split(substr($0, RSTART + 20, RLENGTH - 21), a, /, */); size = a[3] " " a[4] }
       match($0, /create_buffer\([^)]*\)/) && size != "" { print size; exit }' "$out/game.stderr"
}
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

# --- Where the game area is shown -----------------------------------------------------------------
# The game widget fills the window below the menu bar and shows the game area (chosen at the first
# paint) 1:1 and centred where it fits, scaled down with its aspect kept where it does not, with
# bands around it. These follow the widget's own transform.
gw=0 gh=0           # the game area
ox=0 oy=0 cw=0 ch=0 # the game widget's place on the output, and its size
sl=0 st=0 sw=0 sh=0 # where the game area is shown in the widget, and at what size

widget_of() { # widget_of NODE: sets ox oy cw ch from sway's node of the game's window
  read -r ox oy cw ch <<<"$(jq -r --argjson m "$menu_bar" \
    '"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y + $m) \(.window_rect.width) \(.window_rect.height - $m)"' <<<"$1")"
}
transform() { # transform GW GH CW CH: "LEFT TOP W H" of the game area GWxGH shown in a CWxCH widget
  local gw=$1 gh=$2 cw=$3 ch=$4 w=$1 h=$2
  if [ "$gw" -gt "$cw" ] || [ "$gh" -gt "$ch" ]; then
    if [ $((gw * ch)) -ge $((gh * cw)) ]; then
      w=$cw h=$(((gh * cw + gw / 2) / gw))
    else
      h=$ch w=$(((gw * ch + gh / 2) / gh))
    fi
    [ "$w" -ge 1 ] || w=1
    [ "$h" -ge 1 ] || h=1
  fi
  echo "$(((cw - w) / 2)) $(((ch - h) / 2)) $w $h"
}
shown_on() { # shown_on PNG: "LEFT TOP W H" of what is not band colour in the widget on that screenshot
  local box w h x y
  box="$(convert "$1" -alpha off -crop "${cw}x${ch}+${ox}+${oy}" +repage \
    -fill white +opaque "$band" -fill black -opaque "$band" -bordercolor black -border 1 -format '%@' info:)"
  read -r w h x y <<<"$(tr 'x+' '  ' <<<"$box")"
  echo "$((x - 1)) $((y - 1)) $w $h"
}
scale_of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }
shown_words() { # the game area's place in words
  local how
  if [ "$sw" = "$gw" ]; then how="1:1"; else how="scaled by $(scale_of "$sw" "$gw") to ${sw}x${sh}"; fi
  say "$how at ($((ox + sl)),$((oy + st))) on the output, in a ${cw}x${ch} widget at ($ox,$oy);" \
    "bands: left $sl, right $((cw - sl - sw)), top $st, bottom $((ch - st - sh))"
}
# locate NAME WHEN: screenshots until the game area is shown where the transform puts it in the
# widget that sway's window gives it now (10 s at most), then checks that rectangle's aspect and
# says where it is. Later comparisons and clicks use what it found.
locate() {
  local name="$1" when="$2" predicted="" found="" off
  for _ in $(seq 50); do
    widget_of "$(window "$game_pid")"
    shot "$name"
    predicted="$(transform "$gw" "$gh" "$cw" "$ch")"
    found="$(shown_on "$out/$name.png")"
    [ "$found" = "$predicted" ] && break
    sleep 0.2
  done
  read -r sl st sw sh <<<"$found"
  if [ "$found" = "$predicted" ]; then
    pass "$when: the ${gw}x${gh} game area is shown $(shown_words)"
  else
    fail "$when: the game area is shown at \"$found\" (left top width height in the widget), not at \"$predicted\" as the transform puts ${gw}x${gh} in ${cw}x${ch} (see $name.png)"
  fi
  # Rounding one side of the scaled size moves its aspect by at most half a pixel of the other side.
  off=$((sw * gh - sh * gw))
  off=${off#-}
  if [ "$sw" -gt 0 ] && [ "$sh" -gt 0 ] && [ $((2 * off)) -le $((gw > gh ? gw : gh)) ]; then
    say "  aspect: shown $(scale_of "$sw" "$sh"), game area $(scale_of "$gw" "$gh")"
  else
    fail "$when: the shown ${sw}x${sh} does not keep the game area's aspect ($(scale_of "$sw" "$sh") against $(scale_of "$gw" "$gh"))"
  fi
}

# --- Reference pictures from the headless driver --------------------------------------------------
# The same steps, played by the real game on Qt's offscreen platform at the game area's size. The
# driver plays all the steps so far again for each picture, so that a click can be aimed at a pixel
# found on the way.
ref_lines=(paint)
ref_run() { # ref_run LINE...: the driver plays the steps so far, then LINE...; its output is reference/driver.jsonl
  (cd "$out/reference" && printf '%s\n' "${ref_lines[@]}" "$@" |
    "$driver" --size "${gw}x${gh}" --seed "$seed" >driver.jsonl 2>>driver.stderr)
}
ref_step() { ref_lines+=("$@"); }
ref_shot() { ref_run "screenshot $1.png"; } # the driver's picture after the steps so far
rect() { jq -r "$1 | map(tostring) | join(\" \")" "$out/reference/layout.json"; }
# difference SHOT REF L T R B: "COUNT RMSE" between the screenshot and the driver's picture over game
# rectangle L T R B. Shown 1:1, COUNT is the number of pixels that differ at all; scaled, the
# driver's picture is scaled to the shown size by area averaging, as the game widget does, and COUNT
# is the number of pixels that differ by more than $fuzz. RMSE is normalised (0 to 1).
difference() {
  local l t r b geom
  # The shown rectangle covering the game rectangle, in the shown image.
  l=$(($3 * sw / gw)) t=$(($4 * sh / gh)) r=$((($5 * sw + gw - 1) / gw)) b=$((($6 * sh + gh - 1) / gh))
  geom="$((r - l))x$((b - t))"
  convert "$1" -alpha off -crop "$geom+$((ox + sl + l))+$((oy + st + t))" +repage "$rt/a.png"
  if [ "$sw" = "$gw" ]; then
    convert "$2" -alpha off -crop "$geom+$l+$t" +repage "$rt/b.png"
    printf '%s ' "$(compare -metric AE "$rt/a.png" "$rt/b.png" null: 2>&1 | awk '{print $1}' || true)"
  else
    convert "$2" -alpha off -scale "${sw}x${sh}!" -crop "$geom+$l+$t" +repage "$rt/b.png"
    printf '%s ' "$(compare -metric AE -fuzz "$fuzz" "$rt/a.png" "$rt/b.png" null: 2>&1 | awk '{print $1}' || true)"
  fi
  compare -metric RMSE "$rt/a.png" "$rt/b.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/' || true
}
same() { # same COUNT: whether a difference counts as none at the present scale
  if [ "$sw" = "$gw" ]; then [ "$1" = 0 ]; else awk -v n="$1" -v m="$max_off" 'BEGIN { exit !(n + 0 == n && n <= m) }'; fi
}
measure() { # measure SHOT REF RECT...: sets matched (all rectangles the same) and figures (in words)
  local shot="$1" ref="$2" r n e
  shift 2
  matched=1 figures=""
  for r in "$@"; do
    # shellcheck disable=SC2086
    read -r n e <<<"$(difference "$shot" "$ref" $r)"
    same "$n" || matched=0
    if [ "$sw" = "$gw" ]; then
      figures+="${figures:+; }[$r]: $n pixels differ"
    else
      figures+="${figures:+; }[$r]: $n pixels off by more than $fuzz, RMSE $e"
    fi
  done
}
# expect NAME WHAT RECT...: screenshots until those game rectangles match the driver's picture of the
# same name (5 s at most). Each RECT is "L T R B" in game pixels.
expect() {
  local name="$1" what="$2"
  shift 2
  for _ in $(seq 25); do
    sleep 0.2
    shot "$name"
    measure "$out/$name.png" "$out/reference/$name.png" "$@"
    [ "$matched" = 1 ] && break
  done
  if [ "$matched" = 1 ]; then
    pass "$what: $name.png matches the headless game's picture ($figures)"
  else
    fail "$what: $name.png differs from the headless game's picture ($figures)"
  fi
}
# unlike NAME REF WHAT RECT...: the screenshot NAME must differ from the driver's picture REF, which
# differs from the right one by a little: that the comparison still tells such a difference.
unlike() {
  local name="$1" ref="$2" what="$3"
  shift 3
  measure "$out/$name.png" "$out/reference/$ref.png" "$@"
  if [ "$matched" = 0 ]; then
    pass "the comparison tells $name.png from $what ($figures)"
  else
    fail "the comparison does not tell $name.png from $what ($figures): it is too lax"
  fi
}
# click_game X Y: a click at the window position of game pixel (X, Y): the middle of the span of
# positions that the widget maps to that pixel. Says where the game's surface received it and the
# game pixel that maps back to.
click_game() {
  local px=$1 py=$2 x y cx cy got
  x="$(awk -v p="$px" -v l="$sl" -v s="$sw" -v g="$gw" 'BEGIN { printf "%.3f", l + (p + 0.5) * s / g }')"
  y="$(awk -v p="$py" -v l="$st" -v s="$sh" -v g="$gh" 'BEGIN { printf "%.3f", l + (p + 0.5) * s / g }')"
  cx="$(awk -v a="$ox" -v b="$x" 'BEGIN { printf "%.3f", a + b }')"
  cy="$(awk -v a="$oy" -v b="$y" 'BEGIN { printf "%.3f", a + b }')"
  u swaymsg -q seat seat0 cursor set "$cx" "$cy"
  u swaymsg -q seat seat0 cursor press button1
  u swaymsg -q seat seat0 cursor release button1
  sleep 0.3
  got="$(grep -oE 'wl_pointer@[0-9]+\.(enter|motion)\([^)]*\)' "$out/game.stderr" | tail -1 |
    sed 's/.*(//; s/)//' | awk -F', *' '{print $(NF-1), $NF}')"
  say "  game pixel ($px,$py) is at ($x,$y) in the widget; clicking at ($cx,$cy) on the output"
  if [ -n "$got" ]; then
    read -r x y <<<"$got"
    say "  the game's surface last received the pointer at ($x,$y), which maps back to game pixel" \
      "$(awk -v x="$x" -v y="$y" -v m="$menu_bar" -v sl="$sl" -v st="$st" -v sw="$sw" -v sh="$sh" -v gw="$gw" -v gh="$gh" \
        'function fl(v) { return v < 0 ? -int(-v + 0.999999) : int(v) }
         BEGIN { printf "(%d,%d)", fl((x - sl) * gw / sw), fl((y - m - st) * gh / sh) }')"
  fi
}
aim() { # aim ROW COL: the game pixel that the driver's `icon ROW COL green` presses after the steps so far
  ref_run "icon $1 $2 green" "state clicks"
  jq -r 'select(.state) | .state.clicks[-1] | map(tostring) | join(" ")' "$out/reference/driver.jsonl"
}
# key_codes FROM: the scan codes (xkb keycodes) of the keys pressed in the game's log after line FROM
key_codes() {
  tail -n +"$(($1 + 1))" "$out/game.stderr" | grep -oE 'wl_keyboard@[0-9]+\.key\([0-9]+, [0-9]+, [0-9]+, 1\)' |
    awk -F'[(), ]+' '{ printf "%s%d", (n++ ? " " : ""), $4 + 8 }'
}
log_lines() { wc -l <"$out/game.stderr"; }

# --- The compositor -------------------------------------------------------------------------------
step "Starting sway headless with one ${output_size} output"
cat >"$rt/sway.conf" <<EOF
output * resolution $output_size position 0 0
xwayland disable
$([ -n "${TRY_WAYLAND_BAR:-}" ] && printf 'bar {\n  position top\n  status_command while :; do date +%%T; sleep 1; done\n}')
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
mapped() { [ -n "$(window "$game_pid")" ] && [ -n "$(first_frame_size)" ]; }
if ! wait_for 20 mapped; then
  cat "$out/game.stderr"
  die "no window of the game (pid $game_pid) with a first frame appeared in sway's tree within 20 s"
fi
node="$(window "$game_pid")"
say "  sway's tree: $(describe "$node")"
fits "at the start" "$node"
if [ "$(jq -r '"\(.shell) \(.app_id)"' <<<"$node")" = "xdg_shell $app_id" ]; then
  pass "the game is a native Wayland client (xdg_shell, app_id $app_id), not an XWayland window"
else
  fail "the game's window is $(jq -r '"\(.shell), app_id \(.app_id)"' <<<"$node"), not xdg_shell with app_id $app_id"
fi
if grep -q "Using the 'xdg-shell' shell integration" "$out/game.stderr"; then
  pass "the game's stderr: Qt's wayland plugin, xdg-shell shell integration"
else
  fail "the game's stderr does not show Qt's xdg-shell integration (see game.stderr)"
fi
limits="minimum $(last_request 'xdg_toplevel@[0-9]*\.set_min_size'), maximum $(last_request 'xdg_toplevel@[0-9]*\.set_max_size') (0 is no limit)"
say "  the game's window asks for: $limits"
say "  sway's configures so far: $(grep -oE 'xdg_toplevel@[0-9]+\.configure\([0-9]+, [0-9]+' "$out/game.stderr" |
  sed 's/.*(//; s/, /x/' | paste -sd ' ')"
if jq -e '.type == "floating_con"' <<<"$node" >/dev/null; then
  note "sway floats the game's window, as it does a window whose minimum and maximum sizes are equal"
else
  say "  sway tiles the game's window"
fi

# The game area is chosen once sway has settled the window's size (its configure with a size), as
# the largest of the game's designed layouts that fits the widget then; alone on the output it is
# shown 1:1, so it is what lies between the bands of the first frame with the game in it. The
# pixel-for-pixel comparisons below hold it to that.
step "The game area"
game_shown() {
  widget_of "$(window "$game_pid")"
  shot 00-first
  read -r sl st sw sh <<<"$(shown_on "$out/00-first.png")"
  [ "${sw:-0}" -gt 0 ] && [ "${sh:-0}" -gt 0 ]
}
wait_for 10 game_shown || die "the game showed nothing but bands for 10 s"
gw=$sw gh=$sh
say "  inferred: ${gw}x${gh}, between the bands of the ${cw}x${ch} widget of the settled window"
locate 01-registration "the Registration Screen"
first_shown="$sl $st $sw $sh"

step "Registration Screen"
ref_run layout
jq -c 'select(.layout) | .layout' "$out/reference/driver.jsonl" >"$out/reference/layout.json"
ref_shot 01-registration
expect 01-registration "the Registration Screen" "0 0 $gw $gh"

step "Typing the name ann"
keys ann
ref_step "type ann"
ref_shot 02-name
expect 02-name "letters arrive as the name ANN" "0 0 $gw $gh"
(cd "$out/reference" && printf 'paint\ntype an\nscreenshot 02-name-AN.png\n' |
  "$driver" --size "${gw}x${gh}" --seed "$seed" >/dev/null 2>>driver.stderr)
unlike 02-name 02-name-AN "the driver's picture of the name AN" "0 0 $gw $gh"

step "Delete, then typing ann7 (letters and a digit in one keymap)"
keys -k Delete
from="$(log_lines)"
keys ann7
ref_step "key 46" "type ann7"
ref_shot 03-digit
expect 03-digit "letters and a digit arrive as the name ANN7" "0 0 $gw $gh"
say "  the game received those keys on scan codes: $(key_codes "$from")"
if [ "${summary[-1]:0:4}" = FAIL ]; then
  unset 'ref_lines[-1]'
  ref_step "type ann"
  ref_shot 03-digit-ANN
  measure "$out/03-digit.png" "$out/reference/03-digit-ANN.png" "0 0 $gw $gh"
  if [ "$matched" = 1 ]; then
    note "the digit 7 did not arrive: the name reads ANN ($figures); the later steps expect ANN"
  else
    ref_lines[-1]="type ann7"
  fi
fi

step "Enter"
keys -k Return
ref_step "key 13"
ref_shot 04-enter
expect 04-enter "Enter signs the player in" "0 0 $gw $gh"

step "Space"
keys -k space
ref_step "key 32"
ref_shot 05-space
expect 05-space "Space deals the first model of seed $seed" "$(rect .modelArea)"

step "A click on the green half of the first Icon"
read -r px py <<<"$(aim 0 0)"
say "  the driver aims its click on Icon row 0 column 0's green half at game pixel ($px,$py)"
click_game "$px" "$py"
ref_step "icon 0 0 green"
ref_shot 06-click
expect 06-click "the click draws the Icon's green stroke in the drawing area" "$(rect .drawArea)"
unlike 06-click 05-space "the driver's picture without that stroke" "$(rect .drawArea)"

# --- A change of tile -----------------------------------------------------------------------------
# Everything the clocks leave out: the model, the drawing area and the Icon panel, which reaches to
# the game area's right edge.
read -r il it _ _ <<<"$(rect '.iconRects[0][0]')"
panel="$il $it $(jq -r '[.iconRects[][][2]] | max' "$out/reference/layout.json") $(jq -r '[.iconRects[][][3]] | max' "$out/reference/layout.json")"
step "A second window beside the game (foot)"
before="$(window "$game_pid")"
"${drop[@]}" env -i "${uenv[@]}" foot --app-id=try-wayland-second -- \
  sh -c 'echo "A second window, opened beside the game."; exec sleep 600' >"$out/foot.log" 2>&1 &
foot_pid=$!
pids+=("$foot_pid")
foot_mapped() { [ -n "$(window "$foot_pid")" ]; }
wait_for 10 foot_mapped || fail "foot's window did not appear (see foot.log)"
sleep 1
locate 07-second-window "with the second window open"
during="$(window "$game_pid")"
second="$(window "$foot_pid")"
say "  second window: $(describe "$second")"
say "  game, before:  $(describe "$before")"
say "  game, during:  $(describe "$during")"
fits "with the second window open" "$during"
read -r _ _ first_sw first_sh <<<"$first_shown"
if [ "$sw" -lt "$first_sw" ] && [ "$sh" -lt "$first_sh" ] && [ $((cw - sw + ch - sh)) -gt 0 ]; then
  pass "the game is shown smaller beside the second window (${sw}x${sh}, was ${first_sw}x${first_sh}), whole, with bands"
else
  fail "the game is not shown smaller beside the second window (${sw}x${sh}, was ${first_sw}x${first_sh})"
fi
ref_shot 07-second-window
expect 07-second-window "the whole game area, scaled down" "$(rect .modelArea)" "$(rect .drawArea)" "$panel"
if alive "$game_pid"; then
  pass "the game runs with the second window open"
else
  fail "the game ended when the second window opened"
fi

step "A click on the green half of the second Icon, with the game scaled down"
read -r px py <<<"$(aim 0 1)"
say "  the driver aims its click on Icon row 0 column 1's green half at game pixel ($px,$py)"
click_game "$px" "$py"
ref_step "icon 0 1 green"
ref_shot 08-scaled-click
expect 08-scaled-click "the click on the scaled game draws the second stroke" "$(rect .drawArea)"
unlike 08-scaled-click 06-click "the driver's picture without the second stroke" "$(rect .drawArea)"

step "Closing the second window"
u swaymsg -q "[app_id=try-wayland-second] kill"
wait "$foot_pid" 2>/dev/null || true
sleep 1
if alive "$game_pid" && [ -n "$(window "$game_pid")" ]; then
  after="$(window "$game_pid")"
  say "  game, after:   $(describe "$after")"
  fits "after the second window closed" "$after"
  pass "the game runs after the second window closed"
  locate 09-second-closed "after the second window closed"
  if [ "$sl $st $sw $sh" = "$first_shown" ]; then
    pass "the game grows back to where it was shown before the second window opened"
  else
    fail "the game is shown at \"$sl $st $sw $sh\", not at \"$first_shown\" as before the second window opened"
  fi
  cp "$out/reference/08-scaled-click.png" "$out/reference/09-second-closed.png"
  expect 09-second-closed "the stroke drawn while the game was scaled down, at the full tile" "$(rect .drawArea)"
  unlike 09-second-closed 06-click "the driver's picture without that stroke" "$(rect .drawArea)"
  jq -e .focused <<<"$after" >/dev/null || u swaymsg -q "[pid=$game_pid] focus"

  step "End"
  keys -k End
  ref_step "key 35"
  ref_shot 10-end
  expect 10-end "End judges the drawing and shows the next-game message" "$(rect .drawArea)"

  step "Space after the change of tile"
  keys -k space
  ref_step "key 32"
  ref_shot 11-space
  expect 11-space "Space deals the next model" "$(rect .modelArea)"
else
  fail "the game is gone after the second window closed"
fi

# A floating window never changes its tile; tiling it by hand, as a player can, does.
if alive "$game_pid" && jq -e '.type == "floating_con"' <<<"$(window "$game_pid")" >/dev/null; then
  step "Tiling the floating game window (sway's floating toggle)"
  u swaymsg -q "[pid=$game_pid] floating disable"
  sleep 1.5
  if alive "$game_pid"; then
    tiled="$(window "$game_pid")"
    say "  game, tiled:   $(describe "$tiled")"
    fits "tiled" "$tiled"
    locate 12-tiled "tiled"
    cp "$out/reference/11-space.png" "$out/reference/12-tiled.png"
    expect 12-tiled "the game goes on in its tile" "$(rect .modelArea)"
  else
    shot 12-tiled
    wait "$game_pid" && status=0 || status=$?
    fail "the game ended when sway tiled its window, exit status $status (see 12-tiled.png)"
  fi
elif alive "$game_pid"; then
  say "  (sway tiles the game's window, so there is no floating window to tile by hand)"
fi

# A smaller output under the running game (a new resolution): sway tiles the window anew, and the
# whole game goes on inside it.
if alive "$game_pid"; then
  step "The output set to 1280x800"
  u swaymsg -q output HEADLESS-1 resolution 1280x800 || note "sway refused the new resolution"
  sleep 1.5
  say "  outputs: $(u swaymsg -t get_outputs | jq -r 'map("\(.name) \(.current_mode.width)x\(.current_mode.height)") | join(", ")')"
  if alive "$game_pid"; then
    resized="$(window "$game_pid")"
    say "  game: $(describe "$resized")"
    fits "on the smaller output" "$resized"
    read -r rx ry rw rh <<<"$(jq -r '"\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"' <<<"$resized")"
    if [ $((rx + rw)) -le 1280 ] && [ $((ry + rh)) -le 800 ]; then
      pass "the window lies within the 1280x800 output (${rw}x${rh} at $rx,$ry)"
    else
      fail "the window ${rw}x${rh} at $rx,$ry passes the 1280x800 output's edge"
    fi
    locate 13-output "on the smaller output"
  else
    fail "the game ended when the output shrank"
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
  shot 13-after-exit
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
