#!/usr/bin/env bash
# Where the game's memory goes, against the latency check's floor program: each in a real window
# on their own Xvfb, the game started as a player would start it (a name, Enter, Space), then the
# resident memory of each mapping (/proc/PID/smaps) summed by what it serves, side by side. The
# floor program runs twice: as the latency check runs it (one image, no text), and with a menu bar
# and a line of text (--menu), the least a program with the game's furniture loads; the game's
# peak (VmHWM) is held against 1.2 times that one's. A report, not a check: it exits 0 whatever
# the figures.
#
#   scripts/memory-profile.sh [--size WxH] [--game-build DIR] [--no-sound]
#
# --size is the game's and the floor program's size (default 1024x740); --game-build takes the
# vellumio built in DIR instead of building one here (the floor program is always built here).
# The game runs with a PulseAudio server of the script's own (a null sink), so that its audio
# module is loaded for the greeting; --no-sound runs it without one.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
size=1024x740
game_build=""
sound=yes
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size="$2"; shift 2 ;;
    --game-build) game_build="$(cd "$2" && pwd)"; shift 2 ;;
    --no-sound) sound=no; shift ;;
    *) echo "usage: $0 [--size WxH] [--game-build DIR] [--no-sound]"; exit 2 ;;
  esac
done

"$here/scripts/install-deps.sh"
build="$here/build-release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ -n "$game_build" ]; then
  cmake --build "$build" --target latency_floor -j"$(nproc)" >/dev/null
else
  cmake --build "$build" --target vellumio latency_floor -j"$(nproc)" >/dev/null
  game_build="$build"
fi
out="$build/memory-profile"
rm -rf "$out"
mkdir -p "$out"

unset QT_QPA_PLATFORM
# shellcheck source=../tests/window/lib.sh
source "$here/tests/window/lib.sh"
# A sound server of the script's own with a null sink, so that the game loads its audio module for
# the greeting as it does for a player with sound; none with --no-sound.
mkdir -m 700 -p "$out/runtime"
export XDG_RUNTIME_DIR="$out/runtime"
unset PULSE_SERVER PULSE_RUNTIME_PATH
pulse_pid=""
trap 'kill ${xvfb_pid:-} ${pulse_pid:-} 2>/dev/null || true' EXIT
if [ "$sound" = yes ]; then
  start_pulse profile "$out/pulse.log" || exit 2
fi
# The real-window tests' own display: a free one, its log in $work.
work="$out"
start_display 2560x1440

# Resident KB per mapping of process $1 into file $2 ("KB NAME"), and its peak (VmHWM) into $2.hwm.
snapshot() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6; if (name == "") name = "[anon]" }
       /^Rss:/ { rss[name] += $2 }
       END { for (n in rss) print rss[n], n }' "/proc/$1/smaps" >"$2"
  awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" >"$2.hwm"
}

# The game: the Play Screen of a player's session, as it stands before the first game. With no
# window manager the keys go to the window under the pointer.
"$game_build/vellumio" --size "$size" --seed 7 >"$out/game.log" 2>&1 &
pid=$!
sleep 2
xdotool mousemove 300 300
xdotool type ann; xdotool key Return space; sleep 1
snapshot "$pid" "$out/game.txt"
kill "$pid"; wait "$pid" 2>/dev/null || true

"$build/tests/latency/latency_floor" --size "$size" >"$out/floor.log" 2>&1 &
pid=$!
sleep 2
xdotool mousemove 200 200 click 1; sleep 0.5
snapshot "$pid" "$out/floor.txt"
kill "$pid"; wait "$pid" 2>/dev/null || true

"$build/tests/latency/latency_floor" --size "$size" --menu >"$out/menu-floor.log" 2>&1 &
pid=$!
sleep 2
xdotool mousemove 200 200 click 1; sleep 0.5
snapshot "$pid" "$out/menu-floor.txt"
kill "$pid"; wait "$pid" 2>/dev/null || true

# What each mapping serves, by its file's name.
group() {
  case "$1" in
    "[anon]"|"[heap]"|"[stack]") echo "anonymous memory: images, heap, stacks" ;;
    /memfd:*|/SYSV*) echo "shared with the X server: the window's backing store" ;;
    */vellumio|*/libvellumio-audio.so) echo "the game's own code" ;;
    *Multimedia*|*pulse*|*Network*|*krb5*|*gssapi*|*k5crypto*|*proxy*|*resolv*|*sndfile*|*FLAC*|\
    *vorbis*|*opus*|*mpg123*|*mp3lame*|*ogg*|*asyncns*|*dbus*|*keyutils*|*com_err*|*systemd*|\
    *lz4*|*gcrypt*|*gpg-error*|*apparmor*|*wrap*|*cap.so*|*zstd*|*lzma*)
      echo "sound: PulseAudio and what it loads" ;;
    *harfbuzz*|*freetype*|*fontconfig*|*expat*|*graphite*|*brotli*|*/fonts/*|*fontconfig/*|*.ttf|\
    *png16*|*bz2*|*libz.so*|*icu*|*md4c*|*pcre2*)
      echo "text: fonts, shaping and Unicode" ;;
    *Qt6Widgets*) echo "Qt Widgets" ;;
    *Qt6Gui*|*Qt6XcbQpa*|*Qt6DBus*|*Qt6OpenGL*|*qt6/plugins*|*xcb*|*X11*|*Xau*|*Xdmcp*|*xkb*|*GL*|\
    *EGL*|*Xcursor*|*Xrender*|*Xfixes*|*Xext*|*ICE*|*SM.so*|*mtdev*|*input*|*udev*|*glib*|*gthread*)
      echo "Qt Gui, its X11 platform and display libraries" ;;
    *Qt6Core*|*libc.so*|*libm.so*|*stdc++*|*gcc_s*|*ld-linux*|*double-conversion*|*b2*)
      echo "Qt Core, C and C++ runtimes" ;;
    *) echo "other: $1" ;;
  esac
}
summarise() {
  while read -r kb name; do printf '%s\t%s\n' "$(group "$name")" "$kb"; done <"$1" |
    awk -F'\t' '{ s[$1] += $2 } END { for (g in s) printf "%s\t%d\n", g, s[g] }'
}
summarise "$out/game.txt" >"$out/game.groups"
summarise "$out/floor.txt" >"$out/floor.groups"
summarise "$out/menu-floor.txt" >"$out/menu-floor.groups"
echo "resident memory at $size, KB (game: the Play Screen of a session; floors: after a click;"
echo "extra: the game's over the floor program's; menu: the floor program with --menu)"
printf '%-56s %8s %8s %8s %8s\n' "what it serves" game floor extra menu
join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.2,2.2 <(sort "$out/game.groups") <(sort "$out/floor.groups") |
  join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.2,1.3,2.2 - <(sort "$out/menu-floor.groups") |
  awk -F'\t' '{ printf "%-56s %8d %8d %8d %8d\n", $1, $2, $3, $2 - $3, $4
                g += $2; f += $3; m += $4 }
              END { printf "%-56s %8d %8d %8d %8d\n", "all (VmRSS)", g, f, g - f, m }'
game_hwm="$(cat "$out/game.txt.hwm")"
floor_hwm="$(cat "$out/floor.txt.hwm")"
menu_hwm="$(cat "$out/menu-floor.txt.hwm")"
printf '%-56s %8d %8d %8.2f\n' "peak (VmHWM), and game / floor" "$game_hwm" "$floor_hwm" \
  "$(awk -v g="$game_hwm" -v f="$floor_hwm" 'BEGIN { print g / f }')"
printf '%-56s %8d %8d %8.2f\n' "peak (VmHWM), and game / menu floor" "$game_hwm" "$menu_hwm" \
  "$(awk -v g="$game_hwm" -v f="$menu_hwm" 'BEGIN { print g / f }')"
awk -v g="$game_hwm" -v f="$menu_hwm" \
  'BEGIN { printf "peak against 1.2 x the menu floor: %s\n", g / f <= 1.2 ? "within" : "over" }'
echo "every mapping: $out/game.txt, $out/floor.txt, $out/menu-floor.txt"
