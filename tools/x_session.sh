# Sourced by the scripts that run vor on a real X server. Starts Xvfb on a free display
# with a window manager (openbox, whose process is `wm_pid`) and, unless told
# `start_x_session no-tray`, a tray host (trayer); or the XFCE desktop
# (`start_xfce_session`); or openbox with dunst (`start_dunst_session`); exports DISPLAY,
# and adds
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

# The same wait, failing without a word: the caller tells what went wrong.
wait_for_quietly() { (wait_for "$@") 2>/dev/null; }

start_x_session() {
  start_x_server
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  pids+=($wm_pid)
  wait_for "window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  [ "${1:-}" = no-tray ] && return 0
  start_tray_host
}

# The XFCE desktop on its own private session bus: the window manager xfwm4 (whose
# process is `wm_pid`), a panel along the bottom with the notification area plugin (a
# StatusNotifierItem host that docks XEmbed icons too) and the notification service
# xfce4-notifyd. The panel's layout is written where xfconf reads it, which spares the
# panel's first-start question.
start_xfce_session() {
  start_x_server
  xfce_config="$work/xfce-config"
  mkdir -p "$xfce_config/xfce4/xfconf/xfce-perchannel-xml"
  cp "$(dirname "${BASH_SOURCE[0]}")/xfce4-panel.xml" "$xfce_config/xfce4/xfconf/xfce-perchannel-xml/"
  # The bus starts xfconf's settings service, which reads the layout from here.
  XDG_CONFIG_HOME=$xfce_config start_session_bus
  xfwm4 --compositor=off >"$work/xfwm4.log" 2>&1 &
  wm_pid=$!
  pids+=($wm_pid)
  wait_for "window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  start_xfce_panel
  /usr/lib/*/xfce4/notifyd/xfce4-notifyd >"$work/notifyd.log" 2>&1 &
  pids+=($!)
  wait_for "notification service" bus_name_owned org.freedesktop.Notifications
}

# XFCE's panel (whose process is `panel_pid`), once its tray has taken the watcher's name.
start_xfce_panel() {
  XDG_CONFIG_HOME=$xfce_config xfce4-panel >>"$work/panel.log" 2>&1 &
  panel_pid=$!
  pids+=($panel_pid)
  wait_for "panel's tray" bus_name_owned org.kde.StatusNotifierWatcher
}

# openbox without a tray, and dunst, the notification service of many plain window
# managers, on a private session bus.
start_dunst_session() {
  start_x_session no-tray
  start_session_bus
  # Its own settings as it comes: no file of the developer's.
  XDG_CONFIG_HOME="$work/dunst-config" dunst >"$work/dunst.log" 2>&1 &
  pids+=($!)
  wait_for "notification service" bus_name_owned org.freedesktop.Notifications
}

# A session bus of the caller's own, which DBUS_SESSION_BUS_ADDRESS names: a client in the
# developer's session must not answer.
start_session_bus() {
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
  wait_for "session bus" test -s "$work/bus.pid"
  pids+=("$(cat "$work/bus.pid")")
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
}

bus_name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    "string:$1" | grep -q 'boolean true'
}

# Whether the window is maximized as the person sees it: the window manager says so in
# _NET_WM_STATE, and the window fills the work area inside its frame. Leaves what it read
# in `x`, `y`, `width`, `height`, `area` and `extents`.
window_maximized() {
  local window=$1 state area_x area_y area_width area_height left right top bottom
  area=$(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4)
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  eval "$(xwininfo -id "$window" | awk -F: '
    /Absolute upper-left X/ { print "x=" $2 + 0 } /Absolute upper-left Y/ { print "y=" $2 + 0 }
    /Width/ { print "width=" $2 + 0 } /Height/ { print "height=" $2 + 0 }')"
  state=$(xprop -id "$window" _NET_WM_STATE)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] || return 1
  read -r area_x area_y area_width area_height <<<"$area"
  read -r left right top bottom <<<"$extents"
  [ -n "$bottom" ] || return 1
  [ "$x" -eq $((area_x + left)) ] && [ "$y" -eq $((area_y + top)) ] &&
    [ "$width" -eq $((area_width - left - right)) ] && [ "$height" -eq $((area_height - top - bottom)) ]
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
