#!/usr/bin/env bash
# Checks that a change keeps the game's output: plays the tours through vellumio-script of two
# trees and compares every output line and every screenshot byte for byte.
#
#   scripts/compare-outputs.sh [-j JOBS] BASE [HEAD]
#
#   scripts/compare-outputs.sh [-j JOBS] --atlas
#
#   scripts/compare-outputs.sh [-j JOBS] --web [--only ERE]
# With --atlas, one build of this work tree plays both sides, the second drawing its text from
# the glyph atlas it bakes (VELLUMIO_TEXT_ATLAS) instead of Qt's engine, at the spread's sizes
# only: the game areas the atlas is baked for.
# With --web, the first side (base) is this work tree's native vellumio-script drawing its text
# from the same baked atlas (VELLUMIO_TEXT_ATLAS, as --atlas does), and the second (head) is its
# web build's vellumio-script.js under node (scripts/build-web.sh, given that atlas to compile
# in), at the spread's sizes only: the game areas of the web build. The web program writes its
# screenshots with a PNG writer of its own, so that their bytes are compared with Qt's as well.
# --only ERE keeps the runs whose name (as the DIFF lines print it, e.g.
# compare.play.1024x740.s1 or scenarios.practice_undo.1000x670.s1) matches the extended regular
# expression, to look at a few runs again.
# BASE is a git revision. HEAD is a git revision or a source directory; without it, this work
# tree as it stands, uncommitted changes included. Each side's vellumio-script is built in Release
# under build-compare/ (a revision is unpacked there with git archive and kept while it is the one
# asked for), so a second run only rebuilds what changed. Exits 0 when nothing differs, 1 when
# something does, 2 when it cannot compare (usage, build).
#
# The runs: every tests/compare/*.vls at each of its sizes and seeds, and every
# tests/scenarios/*.vls at its own #!args (with --seed 1 when they give no seed) and, when those
# give no --size and the script has no click (its coordinates fit one size), at every size of the
# spread below. Lines of a tour that the driver takes for comments say where it runs:
#   #!sizes WxH ...           the sizes it runs at; "all" stands for the spread below (default)
#   #!seeds N ...             the seeds it runs with at those sizes (default: 1)
# (several such pairs, each #!sizes line with the #!seeds line after it, for several groups of
# runs), and a tour may click at a rectangle of the size it runs at:
#   click @NAME [DX DY]       the centre of rectangle NAME, moved by DX, DY
#   click @NAME.I [DX DY]     the centre of rectangle I of the array NAME (iconRects: row*8+col)
# NAME is any rectangle (or point) of `layout`, or headingRects or rowRects (rows 0 to 3) of
# `state`, as BASE's driver prints them at that size in a probe: the first paint, then four
# players signed in. Both drivers read the same expanded tour, with their own output directory
# as the working directory (screenshot names are relative), in the same clean environment
# (offscreen platform, C locale).
#
# `caption` lines carry the local date and time: in lines that start with {"caption":, text of
# the C locale's date-time form ("Fri Dec 18 19:43:04 2026") reads <date-time>, on both sides
# alike. Nothing else is changed or hidden; standard error is kept beside the output, not compared.
# Outputs stay in build-compare/out/{base,head}/RUN/ (screenshots) and RUN.out, RUN.err, RUN.rc.
set -euo pipefail

usage() {
    echo "usage: scripts/compare-outputs.sh [-j JOBS] BASE [HEAD]" >&2
    echo "       scripts/compare-outputs.sh [-j JOBS] --atlas" >&2
    echo "       scripts/compare-outputs.sh [-j JOBS] --web [--only ERE]" >&2
    exit 2
}

jobs="$(nproc)"
atlas=""
web=""
only=""
while [ $# -gt 0 ]; do
    case "$1" in
        -j) [ $# -ge 2 ] || usage; jobs="$2"; shift 2 ;;
        -j*) jobs="${1#-j}"; shift ;;
        --atlas) atlas=1; shift ;;
        --web) web=1; shift ;;
        --only) [ $# -ge 2 ] || usage; only="$2"; shift 2 ;;
        -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
done
case "$jobs" in '' | *[!0-9]* | 0) usage ;; esac
if [ -n "$atlas" ] && [ -n "$web" ]; then usage; fi
if [ -n "$only" ] && [ -z "$web" ]; then usage; fi
if [ -n "$atlas" ] || [ -n "$web" ]; then
    [ $# -eq 0 ] || usage
elif [ $# -lt 1 ] || [ $# -gt 2 ]; then usage; fi

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$repo/build-compare"
mkdir -p "$work"
# One comparison at a time uses build-compare/.
exec 9>"$work/.lock"
if ! flock -n 9; then
    echo "compare-outputs: waiting for another run to finish with $work" >&2
    flock 9
fi

# The spread: every size class of presentation/layout.cpp, with the class each size is meant to
# land in; the probe warns when one does not. Class 12, the formula, three times: the smallest
# client, the tallest at which its Icon panel fits (967 high), and a taller one, where the last
# Icon of the bottom row lies past the right edge.
spread=(1000x670:12 1024x740:1 1100x810:2 1200x970:3 1200x905:4 1200x720:5 1200x680:6
        1300x720:7 1500x1150:8 1500x950:9 1500x850:10 1650x1010:11 1920x967:12 2560x1400:12)
all_sizes=("${spread[@]%%:*}")

resolve_rev() {
    git -C "$repo" rev-parse --verify --quiet "$1^{commit}" || {
        echo "compare-outputs: '$1' is not a revision here" >&2
        exit 2
    }
}

# build_side SLOT rev SHA | build_side SLOT dir PATH: leaves that side's driver path in $driver.
build_side() {
    local slot="$1" kind="$2" value="$3"
    local build="$work/$slot" stamp="$work/$slot.source" src log="$work/$slot.build.log"
    if [ "$(cat "$stamp" 2>/dev/null)" != "$kind $value" ]; then
        # Another tree than last time: nothing of the old build is worth keeping.
        rm -rf "$build" "$work/$slot-src" "$stamp"
        if [ "$kind" = rev ]; then
            mkdir -p "$work/$slot-src"
            git -C "$repo" archive --format=tar "$value" | tar -x -C "$work/$slot-src"
        fi
        echo "$kind $value" >"$stamp"
    fi
    if [ "$kind" = rev ]; then src="$work/$slot-src"; else src="$value"; fi
    {
        if [ ! -f "$build/CMakeCache.txt" ]; then
            cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELLUMIO_TESTS=OFF \
                -DVELLUMIO_BENCHMARKS=OFF
        fi
        cmake --build "$build" --target vellumio-script ${atlas_target:+vellumio-atlas} -j "$jobs"
    } >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "compare-outputs: the $slot build failed ($kind $value); log: $log" >&2
        exit 2
    }
    driver="$build/vellumio-script"
}

start=$SECONDS
# The sides' atlases: VELLUMIO_TEXT_ATLAS for each side's runs, none for Qt's text engine.
base_atlas="" head_atlas=""
atlas_target="$atlas$web"
if [ -n "$web" ]; then
    # The work tree natively with its atlas against its web build given that atlas, at the
    # designed game areas (the spread) only.
    echo "compare-outputs: building the work tree with its glyph atlas, and its web build"
    build_side atlas dir "$repo"
    base_driver="$driver"
    atlas_file="$work/atlas/atlas/vellumio.atlas"
    [ -f "$atlas_file" ] || { echo "compare-outputs: no atlas at $atlas_file" >&2; exit 2; }
    VELLUMIO_ATLAS="$atlas_file" VELLUMIO_JOBS="$jobs" "$repo/scripts/build-web.sh" -q || {
        echo "compare-outputs: the web build failed" >&2
        exit 2
    }
    node="$(command -v node)" || { echo "compare-outputs: no node" >&2; exit 2; }
    # The web program as one command, run as the native one is.
    head_driver="$work/web-script"
    printf '#!/bin/sh\nexec %q %q "$@"\n' "$node" "$repo/build-web/vellumio-script.js" \
        >"$head_driver"
    chmod +x "$head_driver"
    base_atlas="$atlas_file"
    base_rev=""
elif [ -n "$atlas" ]; then
    # One build of the work tree on both sides: Qt's text engine against its baked atlas, at the
    # designed game areas (the spread) only, the atlas's fonts being theirs.
    echo "compare-outputs: building the work tree with its glyph atlas"
    build_side atlas dir "$repo"
    base_driver="$driver" head_driver="$driver"
    atlas_file="$work/atlas/atlas/vellumio.atlas"
    [ -f "$atlas_file" ] || { echo "compare-outputs: no atlas at $atlas_file" >&2; exit 2; }
    head_atlas="$atlas_file"
    base_rev=""
elif true; then
base_rev="$(resolve_rev "$1")"
if [ $# -lt 2 ]; then
    head_kind=dir head_value="$repo" head_label="the work tree"
elif [ -d "$2" ]; then
    head_kind=dir head_value="$(cd "$2" && pwd)" head_label="$head_value"
    if [ ! -f "$head_value/CMakeLists.txt" ]; then
        echo "compare-outputs: no CMakeLists.txt in $2" >&2
        exit 2
    fi
else
    head_kind=rev head_value="$(resolve_rev "$2")" head_label="${head_value:0:12}"
fi
echo "compare-outputs: building ${base_rev:0:12} (base) and $head_label (head)"
build_side base rev "$base_rev"
base_driver="$driver"
build_side head "$head_kind" "$head_value"
head_driver="$driver"
fi
export base_atlas head_atlas
echo "compare-outputs: built in $((SECONDS - start)) s"

# The inputs are copied first, so that both sides read the same bytes while others edit tests/.
inputs="$work/inputs"
rm -rf "$inputs" "$work/out" "$work/probe" "$work/tours"
mkdir -p "$inputs/compare" "$inputs/scenarios" "$work/out/base" "$work/out/head" "$work/probe" \
    "$work/tours" "$work/runtime"
chmod 700 "$work/runtime"
shopt -s nullglob
tours=("$repo"/tests/compare/*.vls)
scenarios=("$repo"/tests/scenarios/*.vls)
shopt -u nullglob
[ ${#tours[@]} -gt 0 ] || { echo "compare-outputs: no tours in tests/compare" >&2; exit 2; }
cp "${tours[@]}" "$inputs/compare/"
[ ${#scenarios[@]} -eq 0 ] || cp "${scenarios[@]}" "$inputs/scenarios/"

export work base_driver head_driver
# The same clean environment for every run: no QT_* or locale settings leak in from the caller.
run_driver() {
    env -i PATH=/usr/bin:/bin HOME="$work/runtime" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C \
        ${ATLAS:+VELLUMIO_TEXT_ATLAS="$ATLAS"} QT_QPA_PLATFORM=offscreen timeout 300 "$@"
}
export -f run_driver

# The groups of a tour's runs, one "SIZES|SEEDS" line each: every #!sizes line opens a group and
# the #!seeds line after it gives the group's seeds.
run_groups() {
    awk '/^#!sizes / {
             if (open) print sizes "|" seeds
             sizes = substr($0, 9); seeds = "1"; open = 1
         }
         /^#!seeds / { if (!open) { sizes = "all"; open = 1 } seeds = substr($0, 9) }
         END { if (!open) { sizes = "all"; seeds = "1" } print sizes "|" seeds }' "$1"
}

# The runs, one a line: weight (the client's pixels), id, script, driver arguments, by tabs.
declare -A seen=()
runs="$work/runs"
: >"$runs"
add_run() {
    local id="$1" script="$2" size="$3" seed="$4" rest="${5:-}"
    [ -z "${seen[$id]:-}" ] || return 0
    if [ -n "$atlas$web" ] && [[ " ${all_sizes[*]} " != *" $size "* ]]; then
        return 0
    fi
    if [ -n "$only" ] && ! [[ "$id" =~ $only ]]; then
        return 0
    fi
    seen[$id]=1
    local w="${size%x*}" h="${size#*x}"
    printf '%s\t%s\t%s\t%s\n' "$((w * h))" "$id" "$script" \
        "--size $size --seed $seed${rest:+ $rest}" >>"$runs"
}

declare -A probe_sizes=() expanded=()
expansions=()
for f in "$inputs"/compare/*.vls; do
    name="$(basename "$f" .vls)"
    while IFS='|' read -r sizes seeds; do
        for size in $sizes; do
            [ "$size" != all ] || { sizes="${sizes/all/${all_sizes[*]}}"; break; }
        done
        for size in $sizes; do
            probe_sizes[$size]=1
            if [ -z "${expanded[$name.$size]:-}" ]; then
                expanded[$name.$size]=1
                mkdir -p "$work/tours/$size"
                expansions+=("$f" "$size")
            fi
            for seed in $seeds; do
                add_run "compare.$name.$size.s$seed" "$work/tours/$size/$name.vls" "$size" "$seed"
            done
        done
    done < <(run_groups "$f")
done
for f in "$inputs"/scenarios/*.vls; do
    [ -e "$f" ] || continue
    name="$(basename "$f" .vls)"
    args="$(head -n1 "$f" | sed -n 's/^#!args //p')"
    size=1024x740 seed=1 rest=""
    read -ra words <<<"$args"
    for ((i = 0; i < ${#words[@]}; ++i)); do
        case "${words[i]}" in
            --size) size="${words[i + 1]:-}"; i=$((i + 1)) ;;
            --seed) seed="${words[i + 1]:-}"; i=$((i + 1)) ;;
            *) rest="${rest:+$rest }${words[i]}" ;;
        esac
    done
    add_run "scenarios.$name.$size.s$seed" "$f" "$size" "$seed" "$rest"
    if ! grep -q -- '--size' <<<"$args" && ! grep -q '^[[:space:]]*click[[:space:]]' "$f"; then
        for s in "${all_sizes[@]}"; do
            add_run "scenarios.$name.$s.s$seed" "$f" "$s" "$seed" "$rest"
        done
    fi
done

# The probe: the rectangles each tour size lays out, from BASE's driver.
probe_script="$work/probe/probe.vls"
{
    printf 'paint\nlayout\nstate headingRects\n'
    for n in a b c d; do printf 'type %s\nkey 13\nkey 35\nkey 46\n' "$n"; done
    printf 'state rowRects\n'
} >"$probe_script"
probe_one() {
    cd "$work/probe" || return 1
    run_driver "$base_driver" --size "$1" --seed 1 probe.vls >"$1.out" 2>/dev/null || true
}
export -f probe_one
printf '%s\0' "${!probe_sizes[@]}" | xargs -0 -n1 -P "$jobs" bash -c 'probe_one "$1"' _

# NAME[.I] -> "x y" (the centre of a rectangle, or a point itself) for every array in the probe.
rect_table() {
    awk '{
        s = $0
        while (match(s, /"[A-Za-z]+":\[[][0-9,-]*\]/)) {
            tok = substr(s, RSTART, RLENGTH); s = substr(s, RSTART + RLENGTH)
            colon = index(tok, ":"); name = substr(tok, 2, colon - 3); val = substr(tok, colon + 1)
            nested = substr(val, 1, 2) == "[["
            gsub(/[][]/, " ", val); gsub(/,/, " ", val)
            n = split(val, v, " ")
            if (n == 2 && !nested) { print name, v[1], v[2]; continue }
            if (n % 4 != 0) continue
            for (i = 0; i < n / 4; ++i) {
                x = int((v[4*i+1] + v[4*i+3]) / 2); y = int((v[4*i+2] + v[4*i+4]) / 2)
                print (nested ? name "." i : name), x, y
            }
        }
    }' "$1"
}

# expand_tour TOUR SIZE OUT: resolves the click placeholders for one size.
expand_tour() {
    local tour="$1" size="$2" out="$3"
    rect_table "$work/probe/$size.out" >"$work/probe/$size.rects"
    awk -v tour="$(basename "$tour")" -v size="$size" '
        FILENAME == ARGV[1] { at[$1] = $2 " " $3; next }
        $1 == "click" && substr($2, 1, 1) == "@" {
            key = substr($2, 2)
            if (!(key in at)) {
                printf "compare-outputs: %s:%d: no rectangle %s at %s\n", tour, FNR, key, size \
                    > "/dev/stderr"
                exit 1
            }
            split(at[key], p, " ")
            dx = ($3 != "" && substr($3, 1, 1) != "#") ? $3 : 0
            dy = ($4 != "" && substr($4, 1, 1) != "#") ? $4 : 0
            print "click", p[1] + dx, p[2] + dy
            next
        }
        { print }
    ' "$work/probe/$size.rects" "$tour" >"$out" || return 1
    # Each line of the tour stays one line, so the driver's line numbers are the tour's.
    [ "$(awk 'END { print NR }' "$out")" = "$(awk 'END { print NR }' "$tour")" ] || {
        echo "compare-outputs: expanding $(basename "$tour") at $size lost lines" >&2
        return 1
    }
}
for ((i = 0; i < ${#expansions[@]}; i += 2)); do
    f="${expansions[i]}" size="${expansions[i + 1]}"
    expand_tour "$f" "$size" "$work/tours/$size/$(basename "$f")" || exit 2
done
for entry in "${spread[@]}"; do
    size="${entry%%:*}" want="${entry#*:}"
    [ -f "$work/probe/$size.out" ] || continue
    got="$(grep -o '"sizeClass":[0-9]*' "$work/probe/$size.out" | cut -d: -f2 || true)"
    [ "$got" = "$want" ] ||
        echo "note: $size is in size class ${got:-none} at base, not $want as the spread means"
done

# run_side SIDE RUN SCRIPT ARGS...: one driver run in its own output directory.
run_side() {
    local side="$1" id="$2" script="$3" rc=0
    shift 3
    local driver="$base_driver" with_atlas="$base_atlas"
    [ "$side" = head ] && driver="$head_driver" with_atlas="$head_atlas"
    local dir="$work/out/$side/$id"
    mkdir -p "$dir"
    (cd "$dir" && ATLAS="$with_atlas" run_driver "$driver" "$@" "$script") >"$dir.out" \
        2>"$dir.err" || rc=$?
    echo "$rc" >"$dir.rc"
    local when='[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}'
    sed -i -E "/^\\{\"caption\":/ s/$when/<date-time>/" "$dir.out"
}
# first_difference A B: "LINE COLUMN" of the first differing character of two files.
first_difference() {
    awk -v other="$2" '
        BEGIN { while ((getline l < other) > 0) b[++nb] = l }
        {
            if (FNR > nb) { print FNR, 1; found = 1; exit }
            if ($0 != b[FNR]) {
                for (c = 1; substr($0, c, 1) == substr(b[FNR], c, 1); ++c) {}
                print FNR, c; found = 1; exit
            }
        }
        END { if (!found) print (FNR < nb ? FNR + 1 " 1" : "0 0") }
    ' "$1"
}
# excerpt FILE LINE COLUMN: the text around the first difference, on one line.
excerpt() {
    local text
    text="$(sed -n "${2}p" "$1")"
    [ -n "$text" ] || { echo "(no line $2)"; return; }
    local from=$(($3 > 40 ? $3 - 40 : 1))
    echo "${text:$((from - 1)):100}"
}
# compare_run RUN SCRIPT ARGS: both sides of one run, then RUN.result: "pass" or "fail", then the
# lines to print.
compare_run() {
    local id="$1" script="$2" args
    read -ra args <<<"$3"
    run_side base "$id" "$script" "${args[@]}"
    run_side head "$id" "$script" "${args[@]}"
    local b="$work/out/base/$id" h="$work/out/head/$id" ok=1 brc hrc line col png n msg
    local -a lines=() differ=() only_base=() only_head=()
    read -r brc <"$b.rc"
    read -r hrc <"$h.rc"
    if [ "$brc" != "$hrc" ]; then
        lines+=("DIFF $id: driver exit status $brc (base), $hrc (head)")
        ok=0
    elif [ "$brc" != 0 ]; then
        lines+=("note: $id: the driver exited with status $brc on both sides (124: timed out)")
    fi
    if ! cmp -s "$b.out" "$h.out"; then
        read -r line col < <(first_difference "$b.out" "$h.out")
        if [ "$line" = 0 ]; then
            lines+=("DIFF $id: output differs in its line ends only")
        else
            lines+=("DIFF $id: output line $line, column $col: base: $(excerpt "$b.out" "$line" \
                "$col") | head: $(excerpt "$h.out" "$line" "$col")")
        fi
        ok=0
    fi
    for png in "$b"/*.png; do
        [ -e "$png" ] || continue
        n="${png##*/}"
        if [ ! -e "$h/$n" ]; then only_base+=("$n")
        elif ! cmp -s "$png" "$h/$n"; then differ+=("$n"); fi
    done
    for png in "$h"/*.png; do
        [ -e "$png" ] || continue
        n="${png##*/}"
        [ -e "$b/$n" ] || only_head+=("$n")
    done
    if [ ${#differ[@]} -gt 0 ] || [ ${#only_base[@]} -gt 0 ] || [ ${#only_head[@]} -gt 0 ]; then
        msg="DIFF $id: screenshots"
        [ ${#differ[@]} -eq 0 ] || msg+=" differ: ${differ[*]};"
        [ ${#only_base[@]} -eq 0 ] || msg+=" only in base: ${only_base[*]};"
        [ ${#only_head[@]} -eq 0 ] || msg+=" only in head: ${only_head[*]};"
        lines+=("${msg%;}")
        ok=0
    fi
    [ -s "$b.out" ] || lines+=("note: $id: the base driver printed nothing")
    # The tours use well-formed commands only: an error there is a tour to mend.
    if [[ "$id" == compare.* ]] && grep -q '^{"error"' "$b.out"; then
        lines+=("note: $id: the base driver reported an error: $(grep -m1 '^{"error"' "$b.out" |
            cut -c1-120)")
    fi
    local verdict=fail
    [ "$ok" = 0 ] || verdict=pass
    printf '%s\n' "$verdict" "${lines[@]}" >"$work/out/$id.result"
}
export -f run_side first_difference excerpt compare_run

# Every run, both sides and their comparison in one job, in one pool, the largest sizes first.
run_start=$SECONDS
sort -t $'\t' -k1,1nr "$runs" | while IFS=$'\t' read -r _ id script args; do
    printf '%s\0%s\0%s\0' "$id" "$script" "$args"
done | xargs -0 -n3 -P "$jobs" bash -c 'compare_run "$@"' _
run_count="$(wc -l <"$runs")"
echo "compare-outputs: $run_count runs on each side in $((SECONDS - run_start)) s with $jobs jobs"

passed=0 failed=0
while IFS=$'\t' read -r _ id _; do
    result="$work/out/$id.result"
    if [ ! -f "$result" ]; then
        echo "DIFF $id: the run did not finish"
        failed=$((failed + 1))
        continue
    fi
    read -r verdict <"$result"
    tail -n +2 "$result"
    if [ "$verdict" = pass ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done < <(sort -t $'\t' -k2,2 "$runs")

echo "compare-outputs: outputs in $work/out (base, head); $((SECONDS - start)) s in all"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
