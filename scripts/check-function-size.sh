#!/usr/bin/env bash
# Fails with every function of the game's folders that is longer than 60 lines.
#   scripts/check-function-size.sh BUILD_DIR [SOURCE_DIR]
# BUILD_DIR holds the compile_commands.json that CMake writes; SOURCE_DIR is this tree by default.
#
# A function's length is counted as a reader counts it: from the line where its declaration
# starts (a template's `template <...>` line) to the line of its closing brace, both included; a
# function of 61 lines or more fails. clang-query reads each source of the folders as the build
# compiles it (the headers they include with it) and prints the extent of every function
# definition spelled in the folders. clang-tidy's readability-function-size is not used: its
# LineThreshold counts only the lines after the body's opening brace, so no one setting of it
# holds a function whose signature wraps over several lines to the same 60 lines as one whose
# signature fits on one.
set -euo pipefail

limit=60
folders=(game strokes models judging players presentation)

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [SOURCE_DIR]" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
root="$(cd "${2:-$(dirname "$0")/..}" && pwd)"
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "$database is missing (CMake writes it when it configures)" >&2
  exit 2
fi

folder_pattern="$(IFS='|'; echo "${folders[*]}")"
mapfile -t sources < <(jq -r --arg root "$root/" '.[].file | select(startswith($root))' \
                         "$database" | grep -E "^$root/($folder_pattern)/[^/]+\.cpp\$" | sort -u)
# A source the build does not compile would go unchecked.
missing=0
shopt -s nullglob
for f in "${folders[@]/#/$root/}"; do
  for source in "$f"/*.cpp; do
    if ! printf '%s\n' "${sources[@]}" | grep -qxF "$source"; then
      echo "${source#"$root/"} is not in $database, so it is not checked" >&2
      missing=1
    fi
  done
done
if [ ${#sources[@]} -eq 0 ]; then
  echo "no source of ${folders[*]} in $database" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Each source in a clang-query of its own, as many at once as there are cores, each writing to a
# file of its own. IgnoreUnlessSpelledInSource leaves out what the compiler makes (instances of
# templates, implicit members); a template is matched as the template, whose extent starts at
# `template`.
matcher="decl(isExpansionInFileMatching(\"^$root/($folder_pattern)/[^/]+\$\"), anyOf("
matcher+="functionTemplateDecl(has(functionDecl(isDefinition()))), "
matcher+="functionDecl(isDefinition(), unless(hasParent(functionTemplateDecl())))))"
printf '%s\n' "${sources[@]}" | nl -ba -w1 -s' ' |
  xargs -P "$(nproc)" -L 1 sh -c '
    clang-query -p "$1" --extra-arg=-Wno-unknown-warning-option \
      -c "set traversal IgnoreUnlessSpelledInSource" -c "set output dump" -c "match $2" "$5" \
      >"$3/$4.out" 2>"$3/$4.err" || echo "clang-query failed on $5" >>"$3/$4.err"' \
    sh "$build" "$matcher" "$work"

failed=0
for err in "$work"/*.err; do
  if grep -q -e 'error:' -e 'failed on' "$err"; then
    cat "$err" >&2
    failed=1
  fi
done
if [ $failed -ne 0 ]; then
  echo "some sources could not be read, so their functions are not checked" >&2
  exit 1
fi

# A match's dump starts with a line such as
#   FunctionDecl 0x5581 prev 0x5522 </src/players/json_text.cpp:406:1, line:466:1> line:406:20 wholeNumber '...'
# whose range ends on the same line (`col:N`), a later one (`line:N:M`) or in another file.
cat "$work"/*.out | awk -v limit="$limit" -v root="$root/" '
  function unread(why) {
    print "cannot read a function'\''s extent (" why "): " $0 > "/dev/stderr"
    bad = 1
  }
  /^[A-Za-z]+Decl 0x[0-9a-f]+ / {
    open = index($0, "<")
    range = substr($0, open + 1)
    shut = index(range, ">")
    rest = substr(range, shut + 1)
    range = substr(range, 1, shut - 1)
    if (!open || !shut || index(range, "<") || split(range, ends, ", ") != 2) {
      unread("range")
      next
    }
    if (!match(ends[1], /:[0-9]+:[0-9]+$/)) {
      unread("start")
      next
    }
    file = substr(ends[1], 1, RSTART - 1)
    split(substr(ends[1], RSTART + 1), at, ":")
    first = at[1] + 0
    if (ends[2] ~ /^col:/) {
      last = first
    } else if (match(ends[2], /:[0-9]+:[0-9]+$/)) {
      split(substr(ends[2], RSTART + 1), at, ":")
      last = at[1] + 0
    } else {
      unread("end")
      next
    }
    quote = index(rest, "'\''")
    if (quote) rest = substr(rest, 1, quote - 1)
    words = split(rest, word, " ")
    name = words ? word[words] : "?"
    key = file ":" first
    if (key in seen) next
    seen[key] = 1
    checked++
    lines = last - first + 1
    if (lines > limit) {
      if (index(file, root) == 1) file = substr(file, length(root) + 1)
      printf "%s:%d: %s is %d lines, more than %d\n", file, first, name, lines, limit
      long = 1
    }
  }
  END {
    if (checked == 0) {
      print "no function found" > "/dev/stderr"
      exit 1
    }
    printf "%d functions checked\n", checked > "/dev/stderr"
    exit (bad || long) ? 1 : 0
  }' || failed=1
exit $((failed | missing))
