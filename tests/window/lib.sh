# Shared steps of the real-window tests: an Xvfb display, the game's window, screenshots and
# pixels, and ending the game with Alt+F4. Sourced; the caller sets `work` (a scratch directory)
# and `game_pid` once it starts the game.

for tool in Xvfb xdotool xwininfo convert compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

# Starts Xvfb on a display nobody uses, with a screen of WxH, and exports DISPLAY.
start_display() {
  local display="" n
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display"; exit 1; }
  Xvfb "$display" -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
}

# Sets win to the visible window whose name matches $2 (default: the game's), or fails showing
# the log $work/$1.log.
find_window() {
  win=""
  for _ in $(seq 100); do
    win="$(xdotool search --onlyvisible --name "${2:-Vellumio}" 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && return 0
    sleep 0.1
  done
  echo "no window appeared ($1)"; cat "$work/$1.log"; exit 1
}

# Sets wx, wy, ww, wh to the window's absolute position and size, whatever frame is around it.
window_geometry() {
  local info
  info="$(xwininfo -id "$1")"
  wx="$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")"
  wy="$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")"
  ww="$(awk '/Width:/ {print $NF}' <<<"$info")"
  wh="$(awk '/Height:/ {print $NF}' <<<"$info")"
}

# Alt+F4 must end the game with status 0, also where no window manager handles it.
end_with_alt_f4() {
  xdotool key alt+F4
  local status=""
  for _ in $(seq 50); do
    if ! kill -0 "$game_pid" 2>/dev/null; then status=0; wait "$game_pid" || status=$?; break; fi
    sleep 0.1
  done
  [ -n "$status" ] || { echo "the game did not end on Alt+F4 ($1)"; exit 1; }
  [ "$status" = 0 ] || { echo "exit status $status ($1)"; exit 1; }
}

shot() { import -window root "$work/$1.png"; }
# Colour of one screen pixel as "r,g,b".
pixel() {
  convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# A PulseAudio of the caller's own, on its XDG_RUNTIME_DIR, with one null sink named $1 that
# never rewinds (more of the sink's arguments in $3, such as its format); its log in $2, its
# process in pulse_pid. Fails, showing the log, when the server does not answer within 10 s.
start_pulse() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    -L "module-native-protocol-unix auth-anonymous=1" \
    -L "module-null-sink sink_name=$1 ${3:+$3 }norewinds=1" >"$2" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "PulseAudio did not start"; cat "$2"; return 1
}
