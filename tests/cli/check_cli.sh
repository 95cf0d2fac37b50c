#!/usr/bin/env bash
# The command lines of the game and of the script program, checked against both from one table,
# and the script program's input: scripts it cannot read, line ends, UTF-8, tick and screenshot.
# usage: check_cli.sh VELLUMIO VELLUMIO_SCRIPT VERSION
set -u
game="$1"
driver="$2"
version="$3"
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
checks=0
fail() {
  echo "FAIL: $1"; [ $# -lt 2 ] || printf '%s\n' "$2"
  failures=$((failures + 1))
}

# How a check runs a program: under $qt_env, the game quitting at its first paint and the script
# program reading $script.
qt_env=()
script=/dev/null
run() {  # run game|driver ARGS...
  local who="$1"; shift
  if [ "$who" = game ]; then
    timeout 20 ${qt_env[@]+"${qt_env[@]}"} "$game" --quit-after-first-paint "$@"
  else
    timeout 20 ${qt_env[@]+"${qt_env[@]}"} "$driver" "$@" <"$script"
  fi
}

# check WHO STATUS PATTERN ARGS...: WHO is game, driver or both; PATTERN is an extended regular
# expression for a line of the output, in which PROG stands for the program's name and MIN for
# its smallest size, so that one row says both programs give the same message.
# exact WHO STATUS LINE ARGS...: the same with a whole line, taken literally.
check() { match -E "$@"; }
exact() { match -xF "$@"; }
match() {
  local mode="$1" who="$2" want="$3" pattern="$4"; shift 4
  local w name min p out status
  for w in game driver; do
    [ "$who" = both ] || [ "$who" = "$w" ] || continue
    name=vellumio; min=1000x670
    [ "$w" = driver ] && { name=vellumio-script; min=1x1; }
    p="${pattern//PROG/$name}"; p="${p//MIN/$min}"
    checks=$((checks + 1))
    out="$(run "$w" "$@" 2>&1)"; status=$?
    if [ "$status" != "$want" ] || ! grep -q "$mode" -- "$p" <<<"$out"; then
      fail "$name $* gave status $status, wanted $want and a line matching '$p':" "$out"
    fi
  done
}
# absent WHO PATTERN ARGS...: no line of the output matches.
absent() {
  local who="$1" pattern="$2"; shift 2
  local w
  for w in game driver; do
    [ "$who" = both ] || [ "$who" = "$w" ] || continue
    checks=$((checks + 1))
    if run "$w" "$@" 2>&1 | grep -qE -- "$pattern"; then
      fail "$w $* printed /$pattern/"
    fi
  done
}
# refused WHO OPTION VALUE: the value is refused, in the two-word form and after '='.
refused() {
  local who="$1" option="$2" value="$3" line
  case "$option" in
    --size) line="PROG: --size takes WxH from MIN to 16384x16384, for example 1024x740; got '$value'" ;;
    --seed) line="PROG: --seed takes a number from 0 to 4294967295; got '$value'" ;;
    --roster) line="PROG: --roster takes the name of a file; got '$value'" ;;
  esac
  exact "$who" 2 "$line" "$option" "$value"
  exact "$who" 2 "$line" "$option=$value"
}

# Help and version are printed before Qt looks for a display: run them where it would find none.
qt_env=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)
for option in --help -h --help-all; do
  check both 0 '^Usage: PROG \[options\]' "$option"
  check both 0 '^  --size <WxH> ' "$option"
  check both 0 '^  --seed <N> ' "$option"
  check both 0 '^  --roster <FILE> ' "$option"
done
check driver 0 '^Usage: vellumio-script \[options\] \[SCRIPT\]$' --help
check game 0 '^  --style <style> ' --help-all
check game 0 '^  --platform <name\[:options\]> ' --help-all
absent game '--style' --help
absent both 'quit-after' --help
absent both 'quit-after' --help-all
exact game 0 "Vellumio Version J630 ($version)" --version
exact driver 0 "vellumio-script, the script program of Vellumio Version J630 ($version)" --version
qt_env=()

# Good values, in both forms; the game paints once and quits, the driver reads no script.
check both 0 '' --size 1024x740 --seed 4294967295
check both 0 '' --size=1000x670 --seed=0
check driver 0 '' --size 1x1 --seed 7
check driver 0 '' --size=16384x16384
check both 0 '' --roster "$work/roster.json"
check both 0 '' --roster="$work/roster.json"
# The driver takes sizes the game refuses, so that a script meets the game's own refusal.
script="$work/paint.vls"
printf 'paint\n' >"$script"
check driver 0 '^\{"message":"Program Abort' --size 999x740
check driver 0 '^\{"message":"Program Abort' --size=999x740
script=/dev/null

# Strict values: digits only, no sign, space or leading zero, and in range.
for value in '1024 x 740' ' 1024x740' '1024x740 ' '+1024x+740' '-1024x740' '01024x740' \
             '1024x0740' '1024x740x2' '1024X740' '1024' 'x740' 'axb' '' '16385x740' '1024x16385' \
             '4294968320x740'; do
  refused both --size "$value"
done
refused game --size 999x740
refused game --size 1024x669
refused driver --size 0x740
refused driver --size 1024x0
for value in ' -18446744073709551615' '18446744073709551617' '4294967296' '-1' '+1' '007' '00' \
             '7 ' ' 7' 'seven' '' '0x10' '1e3'; do
  refused both --seed "$value"
done
refused both --roster ''

exact both 2 "PROG: Unknown option 'frobnicate'." --frobnicate
exact both 2 "PROG: Missing value after '--size'." --size
exact both 2 "PROG: Missing value after '--roster'." --roster
exact game 2 "vellumio: unexpected argument 'somefile.vel'" somefile.vel
exact driver 2 "vellumio-script: unexpected argument 'second.vls'" first.vls second.vls

# Qt's own options pass the game's parser and reach QApplication, which takes them out of argv.
check game 0 '' -style fusion --size 1024x740
check game 0 '' -style=fusion --style fusion -reverse --reverse -qwindowgeometry 1100x760+0+0 \
  -display :0 -geometry 1100x760 -qwindowtitle Vellumio -platformtheme none --size=1024x740
check game 0 "invalid style override 'nosuchstyle'" -style nosuchstyle --size 1024x740
# The script program makes its own QApplication without them.
exact driver 2 "vellumio-script: Unknown option 'style'." -style fusion
# Qt crashes making the window with a visual the screen does not have, so -visual is not offered.
exact game 2 "vellumio: Unknown option 'visual'." -visual 0
exact game 2 "vellumio: Unknown option 'visual'." --visual=0x21
absent game 'visual' --help-all

# Where Qt cannot open its platform, one line says so and the program ends with status 1 (Qt
# aborts, status 134, on its own). An X server of our own for -display, and a display number at
# which none runs.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
xvfb=":$(head -1 "$work/display")"
[ "$xvfb" != : ] || { fail "Xvfb did not start" "$(cat "$work/xvfb.log")"; xvfb=:0; }
unused=""
for n in $(seq 400 450); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { unused=":$n"; break; }
done
[ -n "$unused" ] || { fail "no unused X display number"; unused=:450; }
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM)
qt_env=("${no_display[@]}")
exact game 1 'vellumio: no display could be opened (DISPLAY is not set)'
exact game 1 "vellumio: no display could be opened (platform 'nosuch')" -platform nosuch
exact game 1 "vellumio: no display could be opened (display '$unused')" -display "$unused"
exact game 1 "vellumio: no display could be opened (platform 'xcb', display '$unused')" \
  --platform=xcb --display="$unused"
# The '=' forms reach Qt: each of these finds the display that the default would not.
check game 0 '' -platform offscreen --size 1024x740
check game 0 '' --platform=offscreen --size 1024x740
check game 0 '' -platform=offscreen --size 1024x740
check game 0 '' -display "$xvfb" --size 1024x740
check game 0 '' --display="$xvfb" --size 1024x740
check game 0 '' -display="$xvfb" -platform=xcb --size 1024x740
qt_env=()
check game 0 "invalid style override 'nosuchstyle'" --style=nosuchstyle --size 1024x740
# On a desktop-sized screen the window shows the game 1:1, and its first frame moves the game's
# rows away from the window's in their pages: that frame must show the rows where they are then.
qt_env=(env "QT_QPA_PLATFORM=offscreen:configfile=$(cd "$(dirname "$0")/.." && pwd)/startup/screen_1280x1024.json")
check game 0 '' --size 1024x740
qt_env=()
# The script program runs on the offscreen platform unless QT_QPA_PLATFORM names another.
qt_env=("${no_display[@]}" QT_QPA_PLATFORM=nosuch)
exact driver 1 "vellumio-script: no display could be opened (platform 'nosuch')"
qt_env=("${no_display[@]}" QT_QPA_PLATFORM=xcb)
exact driver 1 "vellumio-script: no display could be opened (platform 'xcb', DISPLAY is not set)"
qt_env=("${no_display[@]}" QT_QPA_PLATFORM=xcb DISPLAY="$unused")
exact driver 1 "vellumio-script: no display could be opened (platform 'xcb', display '$unused')"
qt_env=("${no_display[@]}" QT_QPA_PLATFORM=xcb DISPLAY="$xvfb")
check driver 0 ''
qt_env=("${no_display[@]}")
check driver 0 ''
qt_env=()

# The script program's input. out WANT ARGS...: stdout of the driver on $script is exactly WANT.
out() {
  local want="$1" got status; shift
  checks=$((checks + 1))
  got="$(timeout 20 "$driver" "$@" "$script" 2>/dev/null)"; status=$?
  if [ "$status" != 0 ] || [ "$got" != "$want" ]; then
    fail "vellumio-script $* $script gave status $status and:" "$got"
    echo "wanted:"; printf '%s\n' "$want"
  fi
}
# A script that cannot be read ends with status 2 and a line on stderr, before any output.
unreadable() {  # unreadable SCRIPT REASON
  local got status
  checks=$((checks + 1))
  got="$(timeout 20 "$driver" "$1" 2>"$work/err" </dev/null)"; status=$?
  if [ "$status" != 2 ] || [ -n "$got" ] ||
     ! grep -qxF -- "vellumio-script: cannot read $1: $2" "$work/err"; then
    fail "vellumio-script $1 gave status $status, stdout '$got', stderr:" "$(cat "$work/err")"
  fi
}
unreadable "$work" 'Is a directory'
unreadable "$work/missing.vls" 'No such file or directory'
# It opens, but reading it fails: address 0 of the reading process is not mapped.
unreadable /proc/self/mem 'Input/output error'

# LF, CR and CR LF each end one line; the error line numbers count them so.
script="$work/line-ends.vls"
printf 'state screenMode\rfrob\r\nstate screenMode\n\rfrob\r\n\nfrob' >"$script"
out '{"state":{"screenMode":0}}
{"error":"malformed command: frob","line":2}
{"state":{"screenMode":0}}
{"error":"malformed command: frob","line":5}
{"error":"malformed command: frob","line":7}'

# type reads UTF-8: a character of several bytes is one character and one error that names it;
# bytes that are not UTF-8 are named as bytes, one error for each broken character.
script="$work/utf8.vls"
printf 'paint\ntype zo\xc3\xab\xe2\x82\xac\xf0\x9f\x98\x80\xff\xe2\x82a\nstate nameBuffer nameLength\n' \
  >"$script"
out "$(printf '%s\n' '{"sound":101,"wait":false}' '{"sound":103,"wait":true}' \
  '{"sound":103,"wait":true}' "{\"error\":\"type: no key for character 'ë'\",\"line\":2}" \
  "{\"error\":\"type: no key for character '€'\",\"line\":2}" \
  "{\"error\":\"type: no key for character '😀'\",\"line\":2}" \
  '{"error":"type: not UTF-8: 0xFF","line":2}' '{"error":"type: not UTF-8: 0xE2 0x82","line":2}' \
  '{"sound":103,"wait":true}' '{"state":{"nameBuffer":"ZOA         ","nameLength":3}}')"

# tick takes up to 10000 ticks at a time (none run here: no timer has started).
script="$work/tick.vls"
printf 'tick 2 10000\ntick 3 10000\ntick 2 10001\ntick 2 100000000\n' >"$script"
out '{"error":"tick: N is at most 10000","line":3}
{"error":"tick: N is at most 10000","line":4}'

# A screenshot needs a first paint; after it, the file is written.
script="$work/shots.vls"
printf 'screenshot %s\npaint\nscreenshot %s\n' "$work/early.png" "$work/painted.png" >"$script"
out '{"error":"screenshot: nothing is painted yet","line":1}
{"sound":101,"wait":false}'
checks=$((checks + 1))
if [ -e "$work/early.png" ] || [ ! -s "$work/painted.png" ]; then
  fail "screenshot wrote $(ls "$work"/*.png 2>/dev/null | tr '\n' ' ')"
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
