# Sourced by the scripts that run vor on a real X server. Starts Xvfb on a free display
# with a window manager (openbox, whose process is `wm_pid`) and, unless told
# `start_x_session no-tray`, a tray host (trayer), exports DISPLAY, and adds
# every process it starts to the caller's array `pids`, which the caller stops on its way
# out. Logs go to the caller's folder `work`. `fail` ends the caller with a message.

fail() { echo "$(basename "$0"): $*" >&2; exit 1; }

# Retries the command for up to $wait_limit seconds (20 unless the caller sets it).
wait_for() {
  local what=$1 deadline=$((SECONDS + ${wait_limit:-20}))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no $what"
    sleep 0.1
  done
}

start_x_session() {
  start_x_server
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  pids+=($wm_pid)
  wait_for "window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  [ "${1:-}" = no-tray ] && return 0
  start_tray_host
}

# Xvfb alone, on a free display that DISPLAY names.
start_x_server() {
  # The server picks a free display number itself and says which once it accepts clients:
  # choosing one beforehand would race with other sessions starting at the same time.
  # Without -noreset it resets when its last client leaves, as the probe below does, and
  # refuses the window manager that connects during the reset.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for "X server" test -s "$work/display"
  export DISPLAY=":$(cat "$work/display")"
  wait_for "X server on $DISPLAY" xdpyinfo
}

# An XEmbed tray at the screen's bottom right.
start_tray_host() {
  trayer --edge bottom --align right --widthtype pixel --width 64 --heighttype pixel --height 24 \
    >"$work/trayer.log" 2>&1 &
  pids+=($!)
  wait_for "tray host" xdotool search --classname trayer
}

# The ids of vor's login window while it is shown: its caption has more after "vor", and
# Qt's helper windows are named "vor". xdotool gives the whole search up when a window goes
# while it looks (BadWindow), as windows of a starting client do: the search is tried again.
login_window_shown() {
  local found
  for _ in 1 2 3 4 5; do
    if found=$(xdotool search --onlyvisible --name 'vor.' 2>/dev/null); then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits for vor's login window and sets `window` to its id; what names the wait in the
# failure.
await_login_window() {
  wait_for "$1" login_window_shown
  window=$(login_window_shown | head -1)
  [ -n "$window" ] || fail "no $1"
}

# Succeeds once no visible window's name matches the pattern. xdotool fails alike when it
# finds nothing and when it gives the search up on a window that went while it looked;
# only a search that said nothing on its error output found nothing.
no_window_shown() {
  local errors
  errors=$(xdotool search --onlyvisible --name "$1" 2>&1 >/dev/null) && return 1
  [ -z "$errors" ]
}

# Stops what start_x_session and the caller started.
stop_session() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
