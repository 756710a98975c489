#!/usr/bin/env bash
# The client's day on the XFCE desktop (xfwm4, the panel with its notification area,
# xfce4-notifyd, all of them the real ones) against the demo service, done as a person does
# it: real clicks and keys through the X server, and what the person sees read from the
# window manager and the screen. The client logs in by clicks and keys and must fill the
# work area; minimized by the window manager, it goes to the panel's tray; a message
# delivered then must show as xfce4-notifyd's notification with the program's own picture,
# and a click on its text, as the text asks, must bring the window back in front and
# filling the work area. It comes back the same way from a click on its tray icon and from
# a second start. At the end the service asks it to quit, and it must end with 0.
# Screenshots go to VOR_SHOTS when it is set.
# Usage: xfce_desktop_day.sh PATH_TO_VOR PATH_TO_VOR_SERVICE
set -euo pipefail
usage="usage: xfce_desktop_day.sh PATH_TO_VOR PATH_TO_VOR_SERVICE"
vor=${1:?$usage}
service=${2:?$usage}
tools="$(dirname "$0")/../../../tools"
source "$tools/background.sh"
source "$tools/x_session.sh"
source "$tools/demo_service.sh"
# A web engine starting on a loaded machine takes its time.
wait_limit=60
shots=${VOR_SHOTS:-$work/shots}
mkdir -p "$shots"

start_xfce_session
start_demo_service "$work/service.log" "$service"
# What the client asks of the notification service, as the bus carries it.
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
  >"$work/notify.log" 2>&1 &
pids+=($!)
mkdir -m 700 "$work/run"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="qt.webenginecontext=false" \
  QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:$port"

"$vor" >"$work/vor.log" 2>&1 &
vor_pid=$!
pids+=($vor_pid)
alive() { kill -0 "$vor_pid" 2>/dev/null || fail "vor died $1: $(grep -v '^\[' "$work/vor.log" | tail -n 20)"; }
shoot() { import -window root "$shots/xfce-$1.png"; }

await_login_window "login window"
wait_for "version check" asked_more client_get_param 0
# The number, the password and the button, clicked and typed as a person does (the places
# are the login window's own); the button comes on once the version check's reply is read,
# and a click that starts nothing is tried again.
xdotool mousemove --window "$window" 172 122 click 1 type 10001
xdotool mousemove --window "$window" 172 146 click 1 type demo-pass
for _ in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" 261 204 click 1
  if (wait_limit=10 wait_for "nonce request" asked_more client_get_nonce 0) 2>/dev/null; then break; fi
done
asked_more client_get_nonce 0 || fail "the login button never sent the nonce request"

# The web client's caption ends with "vor"; Qt's helper windows are named "vor" alone.
client='.vor$'
wait_for "web client" sh -c "xdotool getwindowname $window | grep -q '$client'"
wait_for "web client filling the work area" window_maximized "$window"
shoot client

shown() { xdotool search --onlyvisible --name "$client" 2>/dev/null | grep -qx "$window"; }
back_in_front() {
  wait_for "window back ($1)" shown
  wait_for "window back filling the work area ($1)" window_maximized "$window"
  wait_for "window in front ($1)" sh -c "test \"\$(xdotool getactivewindow)\" = $window"
  alive "$1"
}
to_tray() {
  xdotool windowminimize "$window"
  wait_for "window in the tray ($1)" no_window_shown "$client"
  alive "$1"
}

# A notification, clicked on its text.
to_tray "notification"
admin deliver --data-urlencode user=10001 --data-urlencode "text=今晚七点开会。"
notification_shown() { note=$(xdotool search --onlyvisible --class xfce4-notifyd 2>/dev/null | head -1) && [ -n "$note" ]; }
wait_for "notification" notification_shown
# The picture travels with the notification, and the button says what it does.
grep -q '"image-data"' "$work/notify.log" || fail "the notification came without a picture: $(cat "$work/notify.log")"
grep -q 'string "打开 vor"' "$work/notify.log" || fail "the notification's button is not labelled: $(cat "$work/notify.log")"
sleep 1 # the notification fades in
shoot notification
xdotool mousemove --window "$note" 20 12 click 1
back_in_front "notification"

# The tray icon, the panel's first item, clicked once.
to_tray "tray icon"
panel=$(xdotool search --onlyvisible --class xfce4-panel | head -1)
eval "$(xdotool getwindowgeometry --shell "$panel")"
xdotool mousemove $((X + HEIGHT / 2)) $((Y + HEIGHT / 2)) click 1
back_in_front "tray icon"

# A second start hands over to the running client and ends.
to_tray "second start"
second=0
"$vor" >"$work/second.log" 2>&1 || second=$?
[ "$second" -eq 0 ] || fail "the second vor exited with $second: $(tail -n 20 "$work/second.log")"
back_in_front "second start"

# Minimized, the client watches the page, which the service tells to quit.
to_tray "exit"
admin exit --data-urlencode user=10001
wait_for "vor's end" sh -c "! kill -0 $vor_pid"
status=0
wait "$vor_pid" || status=$?
[ "$status" -eq 0 ] || fail "vor exited with $status: $(grep -v '^\[' "$work/vor.log" | tail -n 20)"
echo "xfce_desktop_day: logged in by hand, filled the work area, and came back from the notification, the tray and a second start"
