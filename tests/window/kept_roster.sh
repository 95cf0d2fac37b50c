#!/usr/bin/env bash
# The roster kept between runs in the real window under Xvfb: File > Keep Roster Between Runs is
# remembered from run to run, the kept roster is read at the next start, turning it off stops the
# writing, and SIGTERM, SIGINT and SIGHUP end the game with a whole file and no lock left.
# usage: kept_roster.sh VELLUMIO_BINARY
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'kill ${game_pid:-} ${second_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT

here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"
command -v jq >/dev/null || { echo "missing jq (scripts/install-deps.sh installs it)"; exit 1; }
start_display 1280x1024
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
# The game's settings and data folders, here and nowhere else.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
settings="$XDG_CONFIG_HOME/Vellumio/Vellumio.conf"
file="$XDG_DATA_HOME/Vellumio/roster.json"

start() {  # start LOG ARGS...
  local log="$1"; shift
  "$game" --size 1024x740 --seed 7 "$@" >"$work/$log.log" 2>&1 &
  game_pid=$!
  find_window "$log"
  sleep 1
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
}
# The File menu's first item, by its mnemonics.
toggle_keeping() { xdotool key alt+f; sleep 0.5; xdotool key k; sleep 0.5; }
sign_in() {  # sign_in NAME: type it, Enter, and back to the Registration Screen with End
  xdotool key Delete
  xdotool type --delay 80 "$1"
  xdotool key Return; sleep 0.3
  xdotool key End; sleep 0.5
}
names() { jq -c '[.players[].name]' "$1"; }
wait_for() {  # wait_for WHAT COMMAND...: up to 5 s
  local what="$1"; shift
  for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done
  echo "$what"; cat "$work"/*.log; exit 1
}
# ends SIGNAL LOG: the game ends on the signal with status 0, leaving a whole file, no lock and
# no file half written beside it.
ends() {
  kill -"$1" "$game_pid"
  local status=""
  for _ in $(seq 50); do
    if ! kill -0 "$game_pid" 2>/dev/null; then status=0; wait "$game_pid" || status=$?; break; fi
    sleep 0.1
  done
  [ "$status" = 0 ] || { echo "SIG$1: the game did not end with status 0 (${status:-running})"; exit 1; }
  jq -e . "$3" >/dev/null || { echo "SIG$1: the file is not whole"; exit 1; }
  local left
  left="$(ls -A "$(dirname "$3")" | grep -vxF "$(basename "$3")" || true)"
  [ -z "$left" ] || { echo "SIG$1: left beside the file: $left"; exit 1; }
  echo "SIG$1 ($2): ended with status 0, the file whole, nothing left beside it"
}

# Off by default: nothing is written.
start first
sign_in ANN
[ ! -e "$file" ] || { echo "a roster was kept without being asked for"; exit 1; }
# Turned on with players: kept at once, and remembered.
toggle_keeping
wait_for "turning it on did not keep the roster" test -e "$file"
[ "$(names "$file")" = '["ANN"]' ] || { echo "kept: $(names "$file")"; exit 1; }
grep -qx 'keepRosterBetweenRuns=true' "$settings" || { echo "not remembered"; cat "$settings"; exit 1; }
sign_in BOB
[ "$(names "$file")" = '["ANN","BOB"]' ] || { echo "after BOB: $(names "$file")"; exit 1; }
ends TERM "turned on in the run" "$file"

# The next run keeps from the start: it reads ANN and BOB and adds CAT to them.
start second
[ -e "$file.lock" ] || { echo "the second run does not keep"; exit 1; }
sign_in CAT
[ "$(names "$file")" = '["ANN","BOB","CAT"]' ] || { echo "second run: $(names "$file")"; exit 1; }
# Turned off: the file stays as it is, and so does the setting in the next run.
toggle_keeping
wait_for "turning it off kept the lock" test ! -e "$file.lock"
grep -qx 'keepRosterBetweenRuns=false' "$settings" || { echo "off not remembered"; exit 1; }
cp "$file" "$work/kept.json"
sign_in DAN
cmp -s "$file" "$work/kept.json" || { echo "written after turning it off"; exit 1; }
ends INT "turned off" "$file"

# --roster keeps its own file, whatever the setting says.
shared="$work/shared/roster.json"
start third --roster "$shared"
sign_in EVE
[ "$(names "$shared")" = '["EVE"]' ] || { echo "--roster: $(cat "$shared" 2>&1)"; exit 1; }
cmp -s "$file" "$work/kept.json" || { echo "--roster wrote the default file"; exit 1; }
# There the item is about FILE for this run only: the setting stays off.
toggle_keeping
wait_for "turning --roster's keeping off kept the lock" test ! -e "$shared.lock"
toggle_keeping
wait_for "turning --roster's keeping on again took no lock" test -e "$shared.lock"
grep -qx 'keepRosterBetweenRuns=false' "$settings" || { echo "--roster changed the setting"; exit 1; }
# A second game on the same file: a box says so, over its Registration Screen, and it keeps nothing.
"$game" --size 1024x740 --seed 7 --roster "$shared" >"$work/second_game.log" 2>&1 &
second_pid=$!
box_shown() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$second_pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = Vellumio ] && box="$w" && return 0
  done
  return 1
}
wait_for "the second game showed no box" box_shown
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_for "the box did not close" eval '! box_shown'
cp "$shared" "$work/shared.before"
sign_in FAY
cmp -s "$shared" "$work/shared.before" || { echo "the second game wrote the file"; exit 1; }
! box_shown || { echo "the second game told it twice"; exit 1; }
kill -TERM "$second_pid"
wait "$second_pid" || { echo "the second game did not end with status 0"; exit 1; }
echo "a second game on the file: told in a box, kept nothing"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
ends HUP "--roster" "$shared"
echo "kept roster in the real window: ok"
