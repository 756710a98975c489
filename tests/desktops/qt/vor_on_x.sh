# Sourced by the tests that run vor on a real X server (Xvfb, openbox: see
# tools/x_session.sh). The caller sets `vor`, the program, and `work`, its folder, and
# declares the array `pids`; everything started here joins it. start_desktop starts the
# desktop of a shape: `xembed` (trayer), `dbus` (the StatusNotifierWatcher of
# vor-fake-desktop, which VOR_FAKE_DESKTOP names) or `none`, each with a private session
# bus. start_vor starts vor in a fresh configuration folder and waits for its login window
# (`window`) and, where there is a tray, its tray icon.

source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/x_session.sh"

shape=xembed
start_desktop() {
  shape=$1
  case "$shape" in
    xembed) start_x_session ;;
    dbus | none) start_x_session no-tray ;;
    *) fail "no such desktop shape: $shape" ;;
  esac
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus.address" >/dev/null 2>&1 &
  pids+=($!)
  wait_for "session bus" test -s "$work/bus.address"
  export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.address")
  [ "$shape" = dbus ] || return 0
  tail -f /dev/null | "${VOR_FAKE_DESKTOP:?names vor-fake-desktop}" --watcher --notifications >"$work/desktop.log" &
  pids+=($!)
  wait_for "StatusNotifierWatcher" grep -q '"event":"ready"' "$work/desktop.log"
}

# The tray icon is a window of vor's docked inside the tray host's panel.
icon_window() {
  local host
  for host in $(xdotool search --class trayer); do
    xwininfo -tree -id "$host" | awk '/\("vor" "vor"\)/ { print $1 }'
  done | head -1
}

# Whether vor's icon is in the tray: docked in the XEmbed tray, or registered with the
# watcher and still answering there.
icon_present() {
  case "$shape" in
    xembed) [ -n "$(icon_window)" ] ;;
    dbus)
      local service
      service=$(sed -n 's/.*"event":"registered","path":"\([^"]*\)","service":"\([^"]*\)".*/\2 \1/p' \
        "$work/desktop.log" | tail -1)
      [ -n "$service" ] && dbus-send --session --print-reply --dest="${service% *}" "${service#* }" \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:Id >/dev/null 2>&1
      ;;
    none) return 1 ;;
  esac
}


start_vor() {
  mkdir -m 700 "$work/run"
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="qt.webenginecontext=false"
  "$vor" >"$work/vor.log" 2>&1 &
  vor_pid=$!
  pids+=($vor_pid)
  await_login_window "login window"
  [ "$shape" = none ] || wait_for "tray icon" icon_present
}

# The centre of the tray icon, as icon_x and icon_y.
find_icon_centre() {
  eval "$(xdotool getwindowgeometry --shell "$(icon_window)" | sed 's/^/icon_/')"
  icon_x=$((icon_X + icon_WIDTH / 2)) icon_y=$((icon_Y + icon_HEIGHT / 2))
}

question=$(printf '\xe7\xb3\xbb\xe7\xbb\x9f\xe9\x80\x80\xe5\x87\xba\xe6\x8f\x90\xe9\x86\x92')  # the box's caption
question_shown() { xdotool search --onlyvisible --name "$question"; }
# Presses a key in the close question box once it shows: Return says Yes, Escape No.
answer_question() {
  local box
  wait_for "question box" question_shown
  box=$(question_shown | head -1)
  xdotool windowactivate --sync "$box" key "$1"
}

# Minimized, the window goes to the tray.
send_to_tray() {
  xdotool windowminimize "$window"
  wait_for "window in the tray" no_window_shown "vor."
}

# Waits up to 20 seconds for vor to end and fails unless it ended with 0.
expect_vor_ends_with_0() {
  local status=0
  for _ in $(seq 200); do
    kill -0 "$vor_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$vor_pid" 2>/dev/null && fail "vor still runs $1"
  wait "$vor_pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/vor.log" >&2; fail "vor exited with $status $1"; }
}
