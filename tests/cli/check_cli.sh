#!/usr/bin/env bash
# The program's command line: help, version, and bad values that never start the game.
# usage: check_cli.sh VELLUMIO_BINARY
set -u
game="$1"
export QT_QPA_PLATFORM=offscreen
failures=0
checks=0
expect() {  # expect STATUS PATTERN -- ARGS...
  local want="$1" pattern="$2"; shift 3
  local out status
  checks=$((checks + 1))
  out="$(timeout 20 "$game" "$@" 2>&1)"; status=$?
  if [ "$status" != "$want" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: vellumio $* gave status $status, wanted $want and /$pattern/:"; echo "$out"
    failures=$((failures + 1))
  fi
}
expect 0 '^Vellumio Version J630$' -- --version
expect 0 '--size <WxH>' -- --help
expect 0 '--seed <N>' -- --help
expect 2 'at least 1000x670' -- --size 999x740
expect 2 'at least 1000x670' -- --size 1024x669
expect 2 'WxH' -- --size 1024
expect 2 'WxH' -- --size axb
expect 2 '0 to 4294967295' -- --seed 4294967296
expect 2 '0 to 4294967295' -- --seed -1
expect 2 '0 to 4294967295' -- --seed seven
expect 2 'Unknown option' -- --frobnicate
expect 2 'unexpected argument' -- somefile.vel
# The start-up option for measurements is not advertised.
checks=$((checks + 1))
if timeout 20 "$game" --help 2>&1 | grep -q quit-after; then
  echo "FAIL: --help lists the hidden option"; failures=$((failures + 1))
fi
# A good command line starts the game: the first paint happens and it quits cleanly.
expect 0 '' -- --size 1024x740 --seed 4294967295 --quit-after-first-paint
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
