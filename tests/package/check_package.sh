#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it as a user gets it: its files and fields,
# lintian, the desktop entry, the AppStream metadata and the manual pages, and the packaged game
# started from its desktop entry, finding its packaged audio module; and the game of a plain
# `cmake --install` into another prefix finding its module there.
# usage: check_package.sh CMAKE CPACK BUILD_DIR VERSION LIBDIR SCREEN_JSON
set -u
cmake="$1"
cpack="$2"
build="$3"
version="$4"
libdir="$5"
screen="$6"
work="$(mktemp -d)"
trap 'kill "${game_pid:-}" "${pulse_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $1"; [ $# -lt 2 ] || printf '%s\n' "$2"
  failures=$((failures + 1))
}

# expect_module LABEL MODULE COMMAND...: the game's first frame plays a sound, which loads the
# audio module where a sound server answers; the game COMMAND starts must map MODULE, found by the
# path compiled into it.
expect_module() {
  local label="$1" module="$2" loaded=""
  shift 2
  "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 300); do
    loaded="$(grep -o '/.*libvellumio-audio\.so' "/proc/$game_pid/maps" 2>/dev/null | head -1)"
    [ -n "$loaded" ] || ! kill -0 "$game_pid" 2>/dev/null && break
    sleep 0.1
  done
  kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null
  [ "$loaded" = "$module" ] ||
    fail "$label loaded '${loaded:-no audio module}', not $module" "$(cat "$work/game.log")"
}

for tool in dpkg-deb dpkg-shlibdeps file lintian appstreamcli desktop-file-validate man pulseaudio; do
  command -v "$tool" >/dev/null ||
    { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

# The package, made as `cmake --build build --target package` makes it, into a directory of its
# own.
arch="$(dpkg --print-architecture)"
deb="$work/out/vellumio_${version}_${arch}.deb"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
   [ ! -f "$deb" ]; then
  echo "FAIL: cpack made no $(basename "$deb")"; cat "$work/cpack.log"; exit 1
fi

# Files: each where Debian has it, owned by root, programs executable, nothing outside /usr and
# the game not in /usr/bin too.
contents="$(dpkg-deb --contents "$deb")"
listing="$(awk '{print $1, $2, $6}' <<<"$contents")"
while read -r mode path; do
  grep -qxF -- "$mode root/root $path" <<<"$listing" ||
    fail "no $path with mode $mode owned by root/root" "$contents"
done <<EOF
-rwxr-xr-x ./usr/games/vellumio
-rwxr-xr-x ./usr/bin/vellumio-script
-rw-r--r-- ./usr/$libdir/vellumio/libvellumio-audio.so
-rw-r--r-- ./usr/share/applications/io.github.vellumio.Vellumio.desktop
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/vellumio.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/vellumio.png
-rw-r--r-- ./usr/share/metainfo/io.github.vellumio.Vellumio.metainfo.xml
-rw-r--r-- ./usr/share/man/man6/vellumio.6.gz
-rw-r--r-- ./usr/share/man/man1/vellumio-script.1.gz
-rw-r--r-- ./usr/share/doc/vellumio/copyright
-rw-r--r-- ./usr/share/doc/vellumio/changelog.gz
EOF
outside="$(awk '{print $3}' <<<"$listing" | grep -v -e '^\./usr/' -e '^\./$' || true)"
[ -z "$outside" ] || fail "files outside /usr:" "$outside"
others="$(awk '$2 != "root/root"' <<<"$listing")"
[ -z "$others" ] || fail "files not owned by root:" "$others"
! grep -q ' \./usr/bin/vellumio$' <<<"$listing" || fail "the game is in /usr/bin too"

# Fields.
field() { dpkg-deb --field "$deb" "$1"; }
for pair in "Package=vellumio" "Version=$version" "Architecture=$arch" "Section=games"; do
  name="${pair%%=*}"
  [ "$(field "$name")" = "${pair#*=}" ] || fail "$name is '$(field "$name")', not '${pair#*=}'"
done
grep -qE '^[^<]+ <[^@>]+@[^>]+>$' <<<"$(field Maintainer)" ||
  fail "Maintainer is not a name and an address: '$(field Maintainer)'"
description="$(field Description)"
[ "$(wc -l <<<"$description")" -ge 3 ] && [ -n "$(head -1 <<<"$description")" ] ||
  fail "Description has no synopsis and long description:" "$description"
# Package names in a relation field, without versions and with alternatives split.
names() {
  field "$1" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/^ +//; s/ +$//' | grep -v '^$'
}
depends="$(names Depends)"
recommends="$(names Recommends)"
for p in fonts-liberation2 libqt6core6 libqt6gui6 libqt6widgets6 libpulse0; do
  grep -qxF "$p" <<<"$depends" || fail "Depends lacks $p: $(field Depends)"
done
grep -qxF qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: $(field Recommends)"
# Qt's X11 platform plugin, from whichever package holds it here, must come with the game.
xcb_pkg="$(dpkg -S '*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null | head -1 | cut -d: -f1)"
if [ -z "$xcb_pkg" ]; then
  fail "no installed package holds Qt's libqxcb.so"
elif ! grep -qxF "$xcb_pkg" <<<"$depends"$'\n'"$recommends"; then
  fail "neither Depends nor Recommends brings $xcb_pkg, which holds Qt's xcb plugin"
fi

# lintian: its whole report, for the log; errors fail.
lintian_out="$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1)"; lintian_status=$?
printf 'lintian:\n%s\n' "$lintian_out"
[ "$lintian_status" = 0 ] || fail "lintian found errors (status $lintian_status)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
root="$(realpath "$root")"

# The desktop entry, and the AppStream metadata that launches it.
desktop="$root/usr/share/applications/io.github.vellumio.Vellumio.desktop"
metainfo="$root/usr/share/metainfo/io.github.vellumio.Vellumio.metainfo.xml"
out="$(desktop-file-validate "$desktop" 2>&1)" && [ -z "$out" ] ||
  fail "desktop-file-validate:" "$out"
out="$(appstreamcli validate --no-net --explain "$metainfo" 2>&1)"; status=$?
if [ "$status" != 0 ] || grep -qE '^[EW]:' <<<"$out"; then fail "appstreamcli validate:" "$out"; fi
grep -qF '<id>io.github.vellumio.Vellumio</id>' "$metainfo" ||
  fail "the metainfo's id is not the desktop entry's"
grep -qF "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "the metainfo does not launch the packaged desktop entry"
# Its newest release is the package's version, of the day of the changelog's entry.
changelog="$(zcat "$root/usr/share/doc/vellumio/changelog.gz")"
release_date="$(date -u -d "$(sed -n 's/^ -- .*>  //p' <<<"$changelog" | head -1)" +%F 2>/dev/null)"
[ "$(head -1 <<<"$changelog" | cut -d' ' -f1-2)" = "vellumio ($version)" ] &&
  [ -n "$release_date" ] || fail "the changelog is not of vellumio $version with a date:" "$changelog"
newest="$(grep -m1 -o '<release [^>]*>' "$metainfo")"
[[ "$newest" == *"version=\"$version\""* && "$newest" == *"date=\"$release_date\""* ]] ||
  fail "the metainfo's newest release is '$newest', not $version of $release_date"

# The manual pages, as man reads them from the package.
for page in man6/vellumio.6.gz man1/vellumio-script.1.gz; do
  out="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
           "$root/usr/share/man/$page" 2>&1 >/dev/null)"
  [ -z "$out" ] || fail "man --warnings on $page:" "$out"
done

# A sound server of the test's own, which the games below find in their runtime folder.
sound_runtime="$work/runtime"
mkdir -m 700 "$sound_runtime"
unset PULSE_SERVER PULSE_RUNTIME_PATH
HOME="$work" XDG_RUNTIME_DIR="$sound_runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no -L "module-native-protocol-unix auth-anonymous=1" -L module-null-sink \
  >"$work/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 100); do [ -S "$sound_runtime/pulse/native" ] && break; sleep 0.1; done
[ -S "$sound_runtime/pulse/native" ] || fail "PulseAudio did not start:" "$(cat "$work/pulse.log")"

# The game as the desktop starts it: the entry's Exec command with the packaged /usr/games on
# the PATH, on an offscreen screen large enough for the game.
read -r -a exec_cmd <<<"$(sed -n 's/^Exec=//p' "$desktop" | head -1 |
                         sed -E 's/ ?%[fFuUdDnNickvm]//g')"
run_env=(env PATH="$root/usr/games:/usr/bin:/bin" QT_QPA_PLATFORM="offscreen:configfile=$screen"
         XDG_RUNTIME_DIR="$sound_runtime")
found="$("${run_env[@]}" sh -c 'command -v "$1"' sh "${exec_cmd[0]}")"
[ "$found" = "$root/usr/games/vellumio" ] ||
  fail "Exec=${exec_cmd[*]} runs '$found', not the packaged game"
out="$(timeout 60 "${run_env[@]}" "${exec_cmd[@]}" --quit-after-first-paint 2>&1)"; status=$?
[ "$status" = 0 ] || fail "the packaged game ended with status $status, not 0:" "$out"

expect_module "the packaged game" "$root/usr/$libdir/vellumio/libvellumio-audio.so" \
  "${run_env[@]}" "${exec_cmd[@]}"

# The packaged script program runs the game too.
out="$(printf 'paint\nstate screenMode\n' | timeout 60 "$root/usr/bin/vellumio-script" 2>/dev/null)"
grep -qxF '{"state":{"screenMode":0}}' <<<"$out" ||
  fail "the packaged vellumio-script printed:" "$out"

# A plain install into a prefix of its own keeps the game in bin/, and it finds its module there.
prefix="$work/prefix"
if "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  [ -x "$prefix/bin/vellumio" ] && [ ! -e "$prefix/games" ] ||
    fail "a plain install has no bin/vellumio, or has games/:" "$(cd "$prefix" && find . | sort)"
  prefix="$(realpath "$prefix")"
  expect_module "the game of a plain install" "$prefix/$libdir/vellumio/libvellumio-audio.so" \
    env QT_QPA_PLATFORM="offscreen:configfile=$screen" \
    XDG_RUNTIME_DIR="$sound_runtime" "$prefix/bin/vellumio"
else
  fail "cmake --install --prefix failed:" "$(cat "$work/install.log")"
fi

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "package $(basename "$deb") and a plain install: all checks passed"
