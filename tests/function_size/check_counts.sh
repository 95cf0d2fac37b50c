#!/usr/bin/env bash
# The function size check on a small tree of its own: what it counts as a function's lines, where
# 60 lines pass and 61 fail, and which functions it looks at.
# usage: check_counts.sh CHECK_SCRIPT
set -u
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/players" "$work/game" "$work/tools" "$work/build"

# A function of `lines` lines as a reader counts them: `signature` lines of signature (the first
# holding the name; a line `template <typename T>` in front when templated), then statements,
# then its closing brace.
function_text() {  # NAME LINES [SIGNATURE_LINES] [template]
  local name="$1" lines="$2" signature="${3:-1}" templated="${4:-}" used=0 i
  if [ -n "$templated" ]; then
    echo "template <typename T>"
    used=1
  fi
  if [ "$signature" -eq 1 ]; then
    echo "inline int $name(int n) {"
  else
    echo "inline int $name(int n,"
    for ((i = 2; i < signature; ++i)); do echo "    int a$i,"; done
    echo "    int last) {"
  fi
  used=$((used + signature))
  for ((i = used; i < lines - 2; ++i)); do echo "    n += $i;"; done
  echo "    return n;"
  echo "}"
}

{
  echo '#include "players/long.h"'
  function_text sixty 60
  function_text sixtyOne 61
  function_text wrappedSixty 60 3
  function_text wrappedSixtyOne 61 3
  function_text templatedSixtyOne 61 1 template
  echo 'struct Holder {'
  function_text memberSixtyOne 61 | sed 's/^inline //'
  echo '};'
} >"$work/players/long.cpp"
function_text inHeaderSixtyOne 61 >"$work/players/long.h"
# Two sources include the header: its function is named once.
printf '#include "players/long.h"\nint other() { return 1; }\n' >"$work/game/other.cpp"
# Outside the game's folders, a long function is not the check's business.
function_text elsewhereSixtyOne 61 >"$work/tools/tool.cpp"

entries=()
for f in players/long.cpp game/other.cpp tools/tool.cpp; do
  entries+=("{\"directory\": \"$work/build\", \"file\": \"$work/$f\",
    \"command\": \"c++ -std=c++20 -I$work -c $work/$f -o /dev/null\"}")
done
(IFS=,; echo "[${entries[*]}]") >"$work/build/compile_commands.json"

failures=0
out="$("$check" "$work/build" "$work" 2>"$work/err")"
status=$?
expected="players/long.cpp:62: sixtyOne is 61 lines, more than 60
players/long.cpp:183: wrappedSixtyOne is 61 lines, more than 60
players/long.cpp:244: templatedSixtyOne is 61 lines, more than 60
players/long.cpp:306: memberSixtyOne is 61 lines, more than 60
players/long.h:1: inHeaderSixtyOne is 61 lines, more than 60"
if [ "$status" -ne 1 ]; then
  echo "FAIL: exit status $status where functions are too long, not 1"
  failures=$((failures + 1))
fi
if [ "$(sort <<<"$out")" != "$(sort <<<"$expected")" ]; then
  echo "FAIL: the check named"
  echo "$out"
  echo "where it should name"
  echo "$expected"
  cat "$work/err"
  failures=$((failures + 1))
fi

# Once the long ones are gone, the same tree passes; a source that does not compile fails.
{
  echo '#include "players/long.h"'
  function_text sixty 60
  function_text wrappedSixty 60 3
} >"$work/players/long.cpp"
function_text inHeaderSixty 60 >"$work/players/long.h"
if ! "$check" "$work/build" "$work" >"$work/out" 2>&1; then
  echo "FAIL: a tree with functions of 60 lines at most fails:"
  cat "$work/out"
  failures=$((failures + 1))
fi
echo 'int unbuilt() { return 0; }' >"$work/players/unbuilt.cpp"
if "$check" "$work/build" "$work" >"$work/out" 2>&1; then
  echo "FAIL: a source the build does not compile passes unchecked:"
  cat "$work/out"
  failures=$((failures + 1))
fi
rm "$work/players/unbuilt.cpp"
echo 'int broken( {' >>"$work/game/other.cpp"
if "$check" "$work/build" "$work" >"$work/out" 2>&1; then
  echo "FAIL: a source that does not compile passes unchecked:"
  cat "$work/out"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "function size check: all cases hold"
exit $((failures > 0))
