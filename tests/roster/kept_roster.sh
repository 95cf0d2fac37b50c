#!/usr/bin/env bash
# The roster kept between runs, through the script program's --roster: a round trip, files the
# game cannot trust, a run killed right after a judged game, and two programs on one file.
# usage: kept_roster.sh VELLUMIO_SCRIPT
set -u
driver="$1"
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
pids=()
cleanup() {
  local p
  for p in ${pids[@]+"${pids[@]}"}; do kill -KILL "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $1"; [ $# -lt 2 ] || printf '%s\n' "$2"
  failures=$((failures + 1))
}

# play FILE: the script on standard input, through the script program keeping FILE.
play() { timeout 20 "$driver" --seed 3 --roster "$1"; }
# The roster of the first / last state line, and the message lines, of an output on stdin.
first_roster() { jq -c 'select(.state) | .state.roster' | head -n 1; }
last_roster() { jq -c 'select(.state) | .state.roster' | tail -n 1; }
messages() { jq -r 'select(.message) | .message'; }

# Where the clock switch and the Cumulative heading are, from the layout and the first state.
geometry="$(printf 'paint\nlayout\nstate\n' | timeout 20 "$driver")"
switch="$(jq -r 'select(.layout) | .layout.switchRect | "\((.[0] + .[2]) / 2 | floor) \((.[1] + .[3]) / 2 | floor)"' <<<"$geometry")"
cumulative="$(jq -r 'select(.state) | .state.headingRects[1] | "\((.[0] + .[2]) / 2 | floor) \((.[1] + .[3]) / 2 | floor)"' <<<"$geometry")"

# ---- A round trip: sign in, play with the clock switch turned, End, a second player, a sort.
file="$work/data/roster.json"
out1="$(play "$file" <<EOF
paint
type ann
key 13
key 32
icon 3 0 green
click $switch
tick 2 3
key 35
key 35
type bob
key 13
key 32
key 35
key 35
click $cumulative
state
EOF
)"
kept="$(last_roster <<<"$out1")"
[ "$(jq -c '[.[] | [.name, .gameCount, .clockOff]]' <<<"$kept")" = \
  '[["ANN         ",1,1],["ANNBOB      ",1,0]]' ] ||
  fail "the first run's roster is not the one played" "$kept"
[ -z "$(messages <<<"$out1")" ] || fail "the first run told something" "$out1"
[ ! -e "$file.lock" ] || fail "the lock outlived its run"
out2="$(printf 'paint\nstate\n' | play "$file")"
[ "$(first_roster <<<"$out2")" = "$kept" ] ||
  fail "the second run does not start with the kept roster" "$(first_roster <<<"$out2")"
[ -z "$(messages <<<"$out2")" ] || fail "the second run told something" "$out2"
good="$(cat "$file")"

# ---- Files it cannot trust: each gets one message naming the file and what is wrong, an empty
# roster, no keeping, and the file left byte for byte.
players101="$(jq -c '.players = [range(101) | {name: "P\(.)", cumulativeScore: 0,
  cumulativeMax: 0, gameCount: 0, bestGame: 0, averageScore: 0, clockOff: false}]' <<<"$good")"
bad_case() {  # bad_case NAME FRAGMENT CONTENT
  local name="$1" fragment="$2" content="$3" bad="$work/bad/$1.json" out
  mkdir -p "$work/bad"
  printf '%s' "$content" >"$bad"
  cp "$bad" "$bad.orig"
  out="$(printf 'paint\nstate\ntype zed\nkey 13\nkey 35\nstate\n' | play "$bad")"
  local told; told="$(messages <<<"$out")"
  [ "$(grep -c . <<<"$told")" = 1 ] && grep -qF "The roster file \"$bad\" cannot be used: $fragment" <<<"$told" ||
    fail "$name: wanted one message with '$fragment'" "$told"
  [ "$(first_roster <<<"$out")" = "[]" ] || fail "$name: the roster is not empty" "$out"
  [ "$(jq -r '.[0].name' <<<"$(last_roster <<<"$out")")" = "ZED         " ] ||
    fail "$name: the game did not play on" "$out"
  cmp -s "$bad" "$bad.orig" || fail "$name: the file was changed"
}
bad_case truncated "it is not JSON (" "${good:0:120}"
bad_case garbage "it is not JSON (" "$(printf '\x89PNG\r\n\x1a\n\xff\xfe')"
bad_case wrong_type "player 1 (ANN): \"gameCount\" is not a whole number" \
  "$(jq '.players[0].gameCount = "1"' <<<"$good")"
bad_case players_101 "it holds 101 players, more than 100" "$players101"
bad_case bad_name "player 2 (ann): \"name\" holds a character other than" \
  "$(jq '.players[1].name = "ann"' <<<"$good")"
bad_case figure_out_of_range "player 1 (ANN): \"bestGame\" 900 is above the highest" \
  "$(jq '.players[0].bestGame = 900' <<<"$good")"
bad_case newer_version "it is of version 2, newer than this game's 1" \
  "$(jq '.version = 2' <<<"$good")"

# ---- Killed with SIGKILL right after a judged game: the next run has that game.
mkfifo "$work/in"
killed="$work/killed.json"
# Not through play: the signal is for the script program itself.
"$driver" --seed 3 --roster "$killed" <"$work/in" >"$work/killed.out" &
pids+=($!)
exec 3>"$work/in"
printf 'paint\ntype kim\nkey 13\nkey 32\nicon 3 0 green\ntick 2 3\nkey 35\ncaption\n' >&3
for _ in $(seq 200); do grep -q '"caption"' "$work/killed.out" && break; sleep 0.05; done
kill -KILL "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null
exec 3>&-
grep -q '"caption"' "$work/killed.out" || fail "the killed run never reached its judged game"
[ -e "$killed.lock" ] || fail "the killed run left no lock to get past"
out="$(printf 'paint\nstate\n' | play "$killed")"
[ "$(first_roster <<<"$out" | jq -c '[.[] | [.name, .gameCount, .cumulativeMax > 0]]')" = \
  '[["KIM         ",1,true]]' ] || fail "the judged game was lost with the killed run" "$out"
[ -z "$(messages <<<"$out")" ] || fail "the killed run's stale lock was not got past" "$out"

# ---- Two programs on one file: the second says so once, keeps nothing and writes nothing.
shared="$work/shared.json"
rm -f "$work/in"; mkfifo "$work/in"
"$driver" --seed 3 --roster "$shared" <"$work/in" >"$work/first.out" &
pids+=($!)
exec 3>"$work/in"
printf 'paint\ntype one\nkey 13\nkey 35\ncaption\n' >&3
for _ in $(seq 200); do grep -q '"caption"' "$work/first.out" && break; sleep 0.05; done
cp "$shared" "$work/shared.before"
out="$(printf 'paint\nstate\ntype two\nkey 13\nkey 35\nclick %s\nstate\n' "$cumulative" | play "$shared")"
told="$(messages <<<"$out")"
[ "$told" = "The roster file \"$shared\" is in use by another Vellumio. This run does not keep its roster." ] ||
  fail "the second program did not say once that the file is in use" "$told"
[ "$(first_roster <<<"$out")" = "[]" ] || fail "the second program took the roster" "$out"
cmp -s "$shared" "$work/shared.before" || fail "the second program wrote the file"
printf 'key 46\ntype three\nkey 13\nkey 35\nstate\n' >&3
exec 3>&-
wait "${pids[-1]}"
[ "$(jq -c '[.players[].name]' "$shared")" = '["ONE","THREE"]' ] ||
  fail "the first program stopped keeping" "$(cat "$shared")"
[ -z "$(messages <"$work/first.out")" ] || fail "the first program told something"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "kept roster: all checks passed"
