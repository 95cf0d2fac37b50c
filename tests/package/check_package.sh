#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it as a user gets it: its files and fields,
# lintian, its licence, icons, desktop entry, AppStream metadata and manual pages, and the
# packaged game started from its desktop entry, finding its packaged audio module; then plain
# `cmake --install`s: one whose game finds its module in its prefix, one into a fresh home whose
# desktop entry starts the game by gtk-launch with ~/.local/bin off the PATH, and the uninstall
# target taking that one away again.
# usage: check_package.sh CMAKE CPACK BUILD_DIR VERSION MODULE_DIR SCREEN_JSON SOURCE_DIR
set -u
cmake="$1"
cpack="$2"
build="$3"
version="$4"
moduledir="$5"
screen="$6"
source="$7"
work="$(mktemp -d)"
# The installs below write the build's install manifest; whatever a developer's own install left
# there is put back at the end.
kept_files=(install_manifest.txt install_made_dirs.txt)
mkdir "$work/kept"
for f in "${kept_files[@]}"; do [ ! -e "$build/$f" ] || cp -p "$build/$f" "$work/kept/"; done
restore() {
  for f in "${kept_files[@]}"; do
    rm -f "$build/$f"
    [ ! -e "$work/kept/$f" ] || cp -p "$work/kept/$f" "$build/"
  done
}
trap 'kill "${game_pid:-}" "${pulse_pid:-}" "${xvfb_pid:-}" 2>/dev/null; restore; rm -rf "$work"' EXIT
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

for tool in dpkg-deb dpkg-shlibdeps file lintian appstreamcli desktop-file-validate man pulseaudio \
            xmllint rsvg-convert convert gtk-launch Xvfb xdotool; do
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
-rw-r--r-- ./usr/$moduledir/libvellumio-audio.so
-rw-r--r-- ./usr/share/applications/io.github.vellumio.Vellumio.desktop
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/vellumio.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/vellumio.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/vellumio.svg
-rw-r--r-- ./usr/share/icons/hicolor/symbolic/apps/vellumio-symbolic.svg
-rw-r--r-- ./usr/share/lintian/overrides/vellumio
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
for pair in "Package=vellumio" "Version=$version" "Architecture=$arch" "Section=games" \
            "Homepage=https://github.com/vellumio/vellumio"; do
  name="${pair%%=*}"
  [ "$(field "$name")" = "${pair#*=}" ] || fail "$name is '$(field "$name")', not '${pair#*=}'"
done
grep -qE '^[^<]+ <[^@>]+@[^>]+>$' <<<"$(field Maintainer)" ||
  fail "Maintainer is not a name and an address: '$(field Maintainer)'"
! grep -qiE 'example\.(org|com|net)>' <<<"$(field Maintainer)" ||
  fail "Maintainer is a placeholder: '$(field Maintainer)'"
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

# lintian: its whole report, for the log. Errors and warnings fail, and so do the hardening
# tags (information only to lintian); the package's one override must be the one lintian used.
# (With --show-overrides, lintian's exit status counts the overridden tags too: the status comes
# from a run without it.)
lintian --fail-on error,warning "$deb" >/dev/null 2>&1; lintian_status=$?
lintian_out="$(lintian --tag-display-limit 0 --display-info --show-overrides "$deb" 2>&1)"
printf 'lintian:\n%s\n' "$lintian_out"
[ "$lintian_status" = 0 ] || fail "lintian found errors or warnings (status $lintian_status)"
# A Debug build is not optimised, and without the optimiser there are no fortified calls: that
# one tag is then only reported.
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
hardening="$(grep -E '^[EWI]: .* hardening-' <<<"$lintian_out")"
[ "$build_type" != Debug ] || hardening="$(grep -v 'hardening-no-fortify-functions' <<<"$hardening")"
[ -z "$hardening" ] || fail "lintian finds binaries unhardened:" "$hardening"
overridden="$(grep '^O: ' <<<"$lintian_out" | sed -E 's/^O: vellumio: ([^ ]+).*/\1/' | sort -u)"
[ "$overridden" = package-section-games-but-has-usr-bin ] ||
  fail "lintian's overrides used are '$overridden', not the one for vellumio-script in /usr/bin"
! grep -qE '^[EWI]: .*mismatched-override|unused-override' <<<"$lintian_out" ||
  fail "an override in the package matches nothing"

root="$work/root"
dpkg-deb -x "$deb" "$root"
root="$(realpath "$root")"

# The licence: the copyright file is machine-readable, puts every file under one licence and
# gives that licence's text as LICENSE has it; no maintainer script (nothing to run on install
# or removal, so a removed package leaves no "rc" state behind).
copyright="$root/usr/share/doc/vellumio/copyright"
head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format:" "$(head -3 "$copyright")"
grep -qxF 'Files: *' "$copyright" && grep -qxF 'License: Expat' "$copyright" ||
  fail "the copyright file does not put all files under the MIT (Expat) licence" "$(cat "$copyright")"
licence_text="$(awk 'seen && /^ / {sub(/^ /, ""); if ($0 == ".") $0 = ""; print} /^License: Expat$/ {seen++}' \
                  "$copyright")"
licence_file="$(sed '1,/^Copyright /d' "$source/LICENSE" | sed '/./,$!d')"
[ -n "$licence_text" ] && [ "$licence_text" = "$licence_file" ] ||
  fail "the copyright file's licence text is not LICENSE's:" \
    "$(diff <(printf '%s\n' "$licence_file") <(printf '%s\n' "$licence_text"))"
head -1 "$source/LICENSE" | grep -qxF 'MIT License' || fail "LICENSE is not the MIT licence"
scripts="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm')"
[ -z "$scripts" ] || fail "the package has maintainer scripts:" "$scripts"

# The scalable icon and the symbolic one: well-formed SVG that renders. The scalable one is the
# game's first Icon: red frame, pink upper half, green lower half, green line.
icons="$root/usr/share/icons/hicolor"
for svg in scalable/apps/vellumio.svg symbolic/apps/vellumio-symbolic.svg; do
  out="$(xmllint --noout "$icons/$svg" 2>&1)" || fail "xmllint on $svg:" "$out"
  rsvg-convert -w 128 -h 128 "$icons/$svg" -o "$work/icon.png" 2>"$work/rsvg.log" ||
    fail "rsvg-convert cannot render $svg:" "$(cat "$work/rsvg.log")"
done
rsvg-convert -w 128 -h 128 "$icons/scalable/apps/vellumio.svg" -o "$work/icon.png"
for probe in "11,64 FF0000FF frame" "100,30 FFF2CAFF pink half" "100,90 B4FFB4FF green half"; do
  read -r at want what <<<"$probe"
  got="$(convert "$work/icon.png" -format "%[hex:u.p{$at}]" info: 2>&1)"
  [ "$got" = "$want" ] || fail "the scalable icon's $what at ($at) is $got, not $want"
done
green_line="$(convert "$work/icon.png" -fill black +opaque '#00C000' -fill white -opaque '#00C000' \
                -format '%[fx:round(mean*w*h)]' info:)"
[ "${green_line:-0}" -gt 200 ] || fail "the scalable icon has no green line ($green_line pixels)"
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
for tag in "<project_license>MIT</project_license>" "<metadata_license>CC0-1.0</metadata_license>"; do
  grep -qF "$tag" "$metainfo" || fail "the metainfo has no $tag"
done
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

# The game as the desktop starts it: the entry's Exec command, the packaged game by its absolute
# path (here under the unpacked root), on an offscreen screen large enough for the game.
read -r -a exec_cmd <<<"$(sed -n 's/^Exec=//p' "$desktop" | head -1 |
                         sed -E 's/ ?%[fFuUdDnNickvm]//g')"
[ "${exec_cmd[0]}" = /usr/games/vellumio ] ||
  fail "the packaged entry's Exec runs '${exec_cmd[0]}', not /usr/games/vellumio"
exec_cmd[0]="$root/usr/games/vellumio"
run_env=(env PATH="/usr/bin:/bin" QT_QPA_PLATFORM="offscreen:configfile=$screen"
         XDG_RUNTIME_DIR="$sound_runtime")
out="$(timeout 60 "${run_env[@]}" "${exec_cmd[@]}" --quit-after-first-paint 2>&1)"; status=$?
[ "$status" = 0 ] || fail "the packaged game ended with status $status, not 0:" "$out"

expect_module "the packaged game" "$root/usr/$moduledir/libvellumio-audio.so" \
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
  expect_module "the game of a plain install" "$prefix/$moduledir/libvellumio-audio.so" \
    env QT_QPA_PLATFORM="offscreen:configfile=$screen" \
    XDG_RUNTIME_DIR="$sound_runtime" "$prefix/bin/vellumio"
else
  fail "cmake --install --prefix failed:" "$(cat "$work/install.log")"
fi

# A first install into a fresh home's ~/.local, as a user makes it before ~/.local/bin is on the
# PATH: the desktop knows the entry and gtk-launch starts the game from it, whose window is seen
# and then closed by Alt+F4.
home="$work/home"
mkdir -m 700 "$home"
home="$(realpath "$home")"
local_prefix="$home/.local"
user_env=(env -i HOME="$home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$sound_runtime"
          XDG_DATA_DIRS=/usr/share LANG=C.UTF-8)
if "$cmake" --install "$build" --prefix "$local_prefix" >"$work/install.log" 2>&1; then
  entry="$local_prefix/share/applications/io.github.vellumio.Vellumio.desktop"
  exec_line="$(sed -n 's/^Exec=//p' "$entry" 2>/dev/null)"
  [ "$exec_line" = "$local_prefix/bin/vellumio" ] ||
    fail "the installed entry's Exec is '$exec_line', not $local_prefix/bin/vellumio"
  out="$(desktop-file-validate "$entry" 2>&1)" && [ -z "$out" ] ||
    fail "desktop-file-validate on the installed entry:" "$out"
  # The display, on a number nobody uses.
  for n in $(seq 141 190); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  # (The game inherits gtk-launch's output, which goes to a file: a pipe would stay open.)
  "${user_env[@]}" DISPLAY="$display" timeout 30 gtk-launch io.github.vellumio.Vellumio \
    >"$work/launch.log" 2>&1 || fail "gtk-launch io.github.vellumio.Vellumio failed:" "$(cat "$work/launch.log")"
  win=""
  for _ in $(seq 200); do
    win="$(DISPLAY="$display" xdotool search --onlyvisible --name '^Vellumio' 2>/dev/null | head -1)"
    [ -n "$win" ] && break
    sleep 0.1
  done
  launched=""
  if [ -z "$win" ]; then
    fail "no game window appeared after gtk-launch" "$(cat "$work/launch.log")"
  else
    launched="$(DISPLAY="$display" xdotool getwindowpid "$win" 2>/dev/null)"
    [ "$(readlink "/proc/${launched:-0}/exe" 2>/dev/null)" = "$local_prefix/bin/vellumio" ] ||
      fail "the window that appeared is not the installed game's (pid '${launched}')"
    DISPLAY="$display" xdotool windowfocus --sync "$win" key alt+F4 2>/dev/null
    for _ in $(seq 100); do kill -0 "${launched:-0}" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "${launched:-0}" 2>/dev/null || { kill "$launched"; fail "the launched game did not close on Alt+F4"; }
  fi
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""

  # The uninstall target removes every file the install listed and the folders it made; what the
  # game and the desktop wrote into the home themselves may stay.
  cp "$build/install_manifest.txt" "$work/manifest.txt"
  if "$cmake" --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
    left="$(while read -r f; do [ ! -e "$f" ] || echo "$f"; done <"$work/manifest.txt")"
    [ -z "$left" ] || fail "uninstall left these files of the install:" "$left"
    empty="$(find "$home" -mindepth 1 -type d -empty | sort)"
    [ -z "$empty" ] || fail "uninstall left empty folders:" "$empty"
    [ ! -e "$build/install_manifest.txt" ] || fail "uninstall kept the install manifest"
  else
    fail "the uninstall target failed:" "$(cat "$work/uninstall.log")"
  fi
else
  fail "cmake --install --prefix ~/.local failed:" "$(cat "$work/install.log")"
fi

# An install into a folder that did not exist, uninstalled, leaves nothing at all.
fresh="$work/fresh/prefix"
mkdir "$work/fresh"
if "$cmake" --install "$build" --prefix "$fresh" >"$work/install.log" 2>&1 &&
   "$cmake" --build "$build" --target uninstall >"$work/uninstall.log" 2>&1; then
  [ ! -e "$fresh" ] || fail "install then uninstall left:" "$(cd "$work/fresh" && find . | sort)"
else
  fail "install or uninstall into $fresh failed:" "$(cat "$work/install.log" "$work/uninstall.log")"
fi

[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "package $(basename "$deb") and plain installs: all checks passed"
