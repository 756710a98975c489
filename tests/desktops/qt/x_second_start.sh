#!/usr/bin/env bash
# A second start of vor in the same session, on a real X server (Xvfb, openbox, trayer) and
# against the demo service, which vor's web engine takes for its HTTP proxy. The first vor
# logs in by itself with a saved account and its window goes away; a second vor then exits
# 0 and the first one's window is back: mapped, in front, and maximized when it comes from
# the tray. The service sees one version check and one login, both from the first. A later
# start while the first is stopped, and cannot answer, gives up with 1 and asks the service
# nothing either.
#
# DOOR says how the two find each other: `bus` on a private session bus of this test's
# own; `socket` with no session bus at all, after a vor killed outright has left its lock
# and socket behind. AWAY says where the window goes: `tray` when it is minimized,
# `taskbar` when it is minimized on a desktop with no tray, `behind` another window that
# comes in front of it. Everything started here is stopped on every
# way out.
set -euo pipefail
usage="usage: x_second_start.sh PATH_TO_VOR PATH_TO_VOR_SERVICE bus|socket tray|taskbar|behind"
vor=${1:?$usage}
service=${2:?$usage}
door=${3:?$usage}
away=${4:?$usage}

work=$(mktemp -d)
pids=()
# Two web engines starting at once on a loaded machine take their time.
wait_limit=60
tools="$(dirname "$0")/../../../tools"
source "$tools/x_session.sh"
source "$tools/demo_service.sh"
cleanup() {
  local status=$?
  # A stopped vor would not end.
  if [ -n "${first:-}" ]; then kill -CONT "$first" 2>/dev/null || true; fi
  if [ "$status" -ne 0 ]; then
    # For a failure that does not come again: the windows, the first vor's words and what
    # the service was asked.
    for window in $(xdotool search --name vor 2>/dev/null); do
      echo "window $window \"$(xdotool getwindowname "$window")\": $(xwininfo -id "$window" | grep 'Map State')" \
        "$(xprop -id "$window" _NET_WM_STATE)" >&2
    done
    tail -n 20 "$work/first.log" >&2 || true
    grep -o '"path":"[^"]*"' "$work/service.log" | uniq -c >&2 || true
  fi
  stop_session
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$away" = taskbar ]; then start_x_session no-tray; else start_x_session; fi
start_demo_service "$work/service.log" "$service"

case $door in
  bus) start_session_bus ;;
  socket) DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" ;;
  *) fail "$usage" ;;
esac
mkdir -m 700 "$work/run"
export DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" \
  QT_LOGGING_RULES="qt.webenginecontext=false" QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:$port"


if [ "$door" = socket ]; then
  "$vor" >"$work/crashed.log" 2>&1 &
  crashed=$!
  pids+=($crashed)
  wait_for "login window of the vor to crash" xdotool search --onlyvisible --name 'vor.'
  kill -KILL "$crashed"
  wait "$crashed" 2>/dev/null || true
  wait_for "the crashed vor's window gone" no_window_shown "vor."
  for left in lock socket; do
    test -e "$work/run/vor-$(id -u).$left" || fail "the crashed vor left no $left behind"
  done
fi
checks_before=$(asked client_get_param)

save_automatic_login "$work/config" 10001 demo-pass

"$vor" >"$work/first.log" 2>&1 &
first=$!
pids+=($first)
logged_in() { [ "$(asked client_login)" -eq 1 ]; }
wait_for "login" logged_in
# The web client's caption ends with "vor"; Qt's helper windows and the tray icon are
# named "vor" alone. The window is taken once the window manager has it in hand.
client='.vor$'
found_web_client() {
  local candidate
  window=""
  for candidate in $(xdotool search --onlyvisible --name "$client"); do
    if xprop -id "$candidate" WM_STATE | grep -q 'window state: Normal'; then window=$candidate; fi
  done
  [ -n "$window" ]
}
wait_for "web client window" found_web_client

case $away in
  tray)
    xdotool windowminimize "$window"
    wait_for "window in the tray" no_window_shown "$client"
    ;;
  taskbar)
    xdotool windowminimize "$window"
    wait_for "window on the task bar" sh -c "xprop -id $window WM_STATE | grep -q 'window state: Iconic'"
    ;;
  behind)
    xmessage -name cover -geometry 1280x800+0+0 cover >/dev/null 2>&1 &
    pids+=($!)
    wait_for "other window in front" \
      sh -c "xdotool search --onlyvisible --classname '^cover\$' | grep -qx \"\$(xdotool getactivewindow)\""
    ;;
  *) fail "$usage" ;;
esac

# Starts another vor, its words going to $work/$1.log, and fails unless it ends with $2.
expect_start_ends_with() {
  local name=$1 expected=$2 pid code=0
  "$vor" >"$work/$name.log" 2>&1 &
  pid=$!
  pids+=($pid)
  wait_for "end of the $name vor" sh -c "! kill -0 $pid"
  wait "$pid" || code=$?
  [ "$code" -eq "$expected" ] || { cat "$work/$name.log" >&2; fail "the $name vor exited with $code"; }
}

expect_start_ends_with second 0

wait_for "window back" sh -c "xdotool search --onlyvisible --name '$client' | grep -qx $window"
# From the tray or the task bar the program shows the window maximized again; a window that
# stayed on screen keeps the state it had.
if [ "$away" != behind ]; then
  wait_for "window back maximized" sh -c "xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT"
fi
wait_for "window in front" sh -c "test \"\$(xdotool getactivewindow)\" = $window"
kill -0 "$first" 2>/dev/null || fail "the first vor ended"
[ "$(asked client_login)" -eq 1 ] || fail "$(asked client_login) logins"
[ $(($(asked client_get_param) - checks_before)) -eq 1 ] || fail "the second vor asked the service too"

kill -STOP "$first"
# The knock waits 20 seconds for an answer.
expect_start_ends_with third 1
kill -CONT "$first"
[ $(($(asked client_get_param) - checks_before)) -eq 1 ] || fail "the start beside a stopped vor asked the service"
echo "second start handed over through the $door, the window $away"
