#!/usr/bin/env bash
# The script program at the edges of what it reads and writes, from one table: long lines, output
# that cannot be written, closed standard streams, strict command numbers, screenshots that are
# not regular files; and both programs where the game's font is missing.
# usage: check_script_edges.sh VELLUMIO VELLUMIO_SCRIPT
set -u
export game="$(realpath "$1")"
export driver="$(realpath "$2")"
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Qt warns on stderr when the runtime folder is not set; the rows compare stderr exactly.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
checks=0

# row NAME STATUS STDOUT STDERR COMMAND: the bash line COMMAND, run in $work with $driver and $game
# set, ends with STATUS, and its standard output and error are exactly STDOUT and STDERR (compared
# without their last line end).
row() {
  local name="$1" want_status="$2" want_out="$3" want_err="$4" command="$5" status got_out got_err
  checks=$((checks + 1))
  (cd "$work" && timeout 30 bash -c "$command") >"$work/row.out" 2>"$work/row.err"
  status=$?
  got_out="$(cat "$work/row.out")"
  got_err="$(cat "$work/row.err")"
  if [ "$status" != "$want_status" ] || [ "$got_out" != "$want_out" ] ||
     [ "$got_err" != "$want_err" ]; then
    echo "FAIL: $name: status $status (wanted $want_status)"
    echo "stdout:"; printf '%s\n' "$got_out" | head -c 2000; echo "wanted:"; printf '%s\n' "$want_out"
    echo "stderr:"; printf '%s\n' "$got_err" | head -c 2000; echo "wanted:"; printf '%s\n' "$want_err"
    failures=$((failures + 1))
  fi
}
error() { printf '{"error":"%s","line":%s}' "$1" "$2"; }
greeting='{"sound":101,"wait":false}'
no_name='{"message":"Please select a name from the list or type one in and then press Enter."}'
unwritable="vellumio-script: cannot write standard output"

printf 'paint\nstate screenMode\n' >"$work/state.vls"
state="$greeting"$'\n''{"state":{"screenMode":0}}'

# Lines over 1 MiB (line end not counted) give one error each and are not kept: a peak of 100 MB
# for a line of 400 MB, which once took 12 times its length, and 32 times for NUL bytes.
peak='/usr/bin/time -f %M -o rss "$driver" --seed 1; s=$?; kb="$(tail -1 rss)"
      [ "$kb" -lt 102400 ] || echo "peak $kb kB" >&2; exit $s'
row "400 MB of NUL bytes" 0 "$(error "line longer than 1048576 bytes" 1)" "" \
  "head -c 400M /dev/zero | $peak"
row "400 MB of one line, then a command" 0 \
  "$(error "line longer than 1048576 bytes" 1)"$'\n'"$greeting" "" \
  "{ head -c 400M /dev/zero | tr '\\0' x; printf '\\npaint\\n'; } | $peak"
row "1 MiB is the longest line; CR LF ends one" 0 \
  "$(error "line longer than 1048576 bytes" 2)"$'\n''{"state":{"screenMode":0}}' "" \
  "{ printf '#'; head -c 1048575 /dev/zero | tr '\\0' x; printf '\\r\\n#'
     head -c 1048576 /dev/zero | tr '\\0' x; printf '\\r\\nstate screenMode'; } |
   \"\$driver\" --seed 1"
row "a NUL byte is part of a word" 0 "$(error 'malformed command: paint\u0000' 1)" "" \
  "printf 'paint\\0\\n' | \"\$driver\""

# Output that cannot be written ends the program with status 1 and one line; the reader gone is
# one such, whether SIGPIPE is ignored or not (it was 0 with everything lost, or a spin at 100%
# CPU while input lasted).
row "standard output full" 1 "" "$unwritable: No space left on device" \
  '"$driver" --seed 1 state.vls >/dev/full'
row "standard output closed" 1 "" "$unwritable: Bad file descriptor" \
  '"$driver" --seed 1 state.vls >&-'
row "the reader gone" 1 "" "$unwritable: Broken pipe" \
  'yes caption 2>/dev/null | "$driver" --seed 1 | true; exit "${PIPESTATUS[1]}"'
row "the reader gone, SIGPIPE ignored" 1 "" "$unwritable: Broken pipe" \
  'trap "" PIPE; yes caption 2>/dev/null | "$driver" --seed 1 | true; exit "${PIPESTATUS[1]}"'
row "help to a full output" 1 "" "$unwritable: No space left on device" \
  '"$driver" --help >/dev/full'
row "the game's help to a full output" 1 "" \
  "vellumio: cannot write standard output: No space left on device" '"$game" --help >/dev/full'

# A closed standard input is no script; with SCRIPT given, closed streams change nothing.
row "standard input closed" 2 "" "vellumio-script: cannot read standard input: it is closed" \
  '"$driver" <&-'
row "standard input closed, SCRIPT given" 0 "$state" "" '"$driver" --seed 1 state.vls <&-'
row "standard error closed" 0 "$state" "" '"$driver" --seed 1 state.vls 2>&-'
row "standard input and error closed" 0 "$state" "" \
  '"$driver" --seed 1 state.vls <&- 2>&-'

# Numbers: digits with no '+' and no leading zero, a '-' only for coordinates and never before 0;
# words split at spaces and tabs only.
printf '%b\n' 'paint' 'key +13' 'key 013' 'key -0' 'key -13' 'key 256' 'click -0 5' 'click 5 +5' \
  'click -05 5' 'click -5 5' 'pixel -1 0' 'pixel 0 -100001' 'tick 2 010' 'tick +2' \
  'key\v13' 'key\f13' 'state\vscreenMode' ' \tstate \t screenMode\t ' 'key\t13\t' 'key 0' \
  >"$work/numbers.vls"
row "strict numbers, spaces and tabs" 0 "$greeting
$(error 'malformed command: key +13' 2)
$(error 'malformed command: key 013' 3)
$(error 'malformed command: key -0' 4)
$(error 'malformed command: key -13' 5)
$(error 'malformed command: key 256' 6)
$(error 'malformed command: click -0 5' 7)
$(error 'malformed command: click 5 +5' 8)
$(error 'malformed command: click -05 5' 9)
$(error 'pixel: outside the client area' 11)
$(error 'malformed command: pixel 0 -100001' 12)
$(error 'malformed command: tick 2 010' 13)
$(error 'malformed command: tick +2' 14)
$(error 'malformed command: key\u000b13' 15)
$(error 'malformed command: key\f13' 16)
$(error 'malformed command: state\u000bscreenMode' 17)
{\"state\":{\"screenMode\":0}}
$no_name" "" '"$driver" --seed 1 numbers.vls'

# Screenshots go to regular files only, made or replaced, named in UTF-8; anything else is an
# error line with nothing on stderr, and leaves no file behind.
mkdir "$work/shots" "$work/shots/dir"
mkfifo "$work/shots/fifo"
ln -s /dev/null "$work/shots/to-null"
head -c 2M /dev/zero | tr '\0' x >"$work/shots/old.png"  # larger than the picture
printf 'not a picture\n' >"$work/shots/target.png"
ln -s target.png "$work/shots/through.png"
printf 'paint\nscreenshot caf\xe9.png\nscreenshot fifo\nscreenshot /dev/full\n' >"$work/shots.vls"
printf 'screenshot /dev/stdout\nscreenshot dir\nscreenshot to-null\nscreenshot a\0b.png\n' \
  >>"$work/shots.vls"
printf 'screenshot old.png\nscreenshot through.png\nscreenshot new.png\n' >>"$work/shots.vls"
cannot() { error "screenshot: cannot write $1: $2" "$3"; }
row "screenshots to what is not a regular file" 0 "$greeting
$(error 'screenshot: not UTF-8: 0xE9' 2)
$(cannot fifo 'not a regular file' 3)
$(cannot /dev/full 'not a regular file' 4)
$(cannot /dev/stdout "it is the program's own input or output" 5)
$(cannot dir 'Is a directory' 6)
$(cannot to-null 'not a regular file' 7)
$(error 'screenshot: the file name holds a NUL byte' 8)
dir fifo new.png old.png target.png through.png to-null
image/png
through.png -> target.png" "" \
  'cd shots && "$driver" --seed 1 ../shots.vls; s=$?; echo $(ls -A); file -b --mime-type new.png
   cmp new.png old.png && cmp new.png target.png && echo "through.png -> $(readlink through.png)"
   exit $s'
printf 'paint\nscreenshot /dev/stdout\n' >"$work/stdout.vls"
row "a screenshot to /dev/stdout, a pipe" 0 "$greeting
$(cannot /dev/stdout 'not a regular file' 2)" "" '"$driver" --seed 1 stdout.vls | cat'
# A file size limit stops the write part of the way: the new file is removed.
printf 'paint\nscreenshot big.png\n' >"$work/big.vls"
row "a screenshot cut short" 0 "$greeting
$(cannot big.png 'File too large' 2)" "" \
  '(ulimit -f 1; trap "" XFSZ; exec "$driver" --seed 1 big.vls) | cat; s=${PIPESTATUS[0]}
   [ ! -e big.png ] || echo "big.png left behind" >&2; exit $s'

# Without Liberation Sans, one line a run says what is missing and where it is, in both programs;
# the script plays into a game, whose screen uses every font the game makes.
mkdir "$work/dejavu" "$work/none"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/dejavu/"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$work/dejavu/"
for fonts in dejavu none; do
  printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n' \
    >"$work/$fonts.conf"
  printf '<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' "$work/$fonts" \
    "$work/cache" >>"$work/$fonts.conf"
done
printf 'paint\ntype ann\nkey 13\nkey 32\nkey 112\nkey 27\nkey 35\npaint\n' >"$work/fonts.vls"
missing="the font 'Liberation Sans' is missing (Debian package fonts-liberation2)"
row "no Liberation Sans" 0 "" "vellumio-script: $missing; text is drawn in 'DejaVu Sans' instead" \
  'FONTCONFIG_FILE="$PWD/dejavu.conf" "$driver" --seed 1 fonts.vls >/dev/null'
row "no font at all" 0 "" "vellumio-script: $missing; no other font was found either" \
  'FONTCONFIG_FILE="$PWD/none.conf" "$driver" --seed 1 fonts.vls >/dev/null'
row "the fonts there" 0 "" "" '"$driver" --seed 1 fonts.vls >/dev/null'
# The offscreen platform says its own line when the window is shown.
row "the game without Liberation Sans" 0 "" "This plugin does not support propagateSizeHints()
vellumio: $missing; text is drawn in 'DejaVu Sans' instead" \
  'FONTCONFIG_FILE="$PWD/dejavu.conf" "$game" --quit-after-first-paint'

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
