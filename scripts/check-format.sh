#!/usr/bin/env bash
# Fails when a C++ source of the project is not laid out as .clang-format says: runs
# `clang-format --dry-run -Werror` over every .cpp and .h of the project (git's tracked files in a
# checkout; the same folders' files otherwise). Build folders are not the project's sources.
#   scripts/check-format.sh [SOURCE_DIR]
set -euo pipefail
here="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$here"
command -v clang-format >/dev/null ||
  { echo "missing clang-format (scripts/install-deps.sh installs it)" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . \( -name 'build*' -o -name '.git' \) -prune -o \
                         -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ sources found under $here" >&2; exit 1; }
# Tracked files that a change deleted are not there to check.
present=()
for f in "${files[@]}"; do [ -f "$f" ] && present+=("$f"); done
if ! clang-format --dry-run -Werror "${present[@]}"; then
  echo "clang-format: the files above differ from .clang-format's layout (clang-format -i FILE)" >&2
  exit 1
fi
echo "clang-format: ${#present[@]} files as .clang-format lays them out"
