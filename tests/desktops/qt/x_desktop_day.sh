#!/usr/bin/env bash
# The client's day on a real X desktop, all of whose parts are the real ones, against the
# demo service, done as a person does it: real clicks and keys through the X server, and
# what the person sees read from the window manager and the screen. DESKTOP is `xfce`
# (xfwm4, the panel with its notification area, xfce4-notifyd) or `dunst` (openbox with no
# tray, and dunst).
#
# The client logs in by clicks and keys and must fill the work area with its page painted. Minimized by the
# window manager, it goes to the panel's tray, or to the task bar where there is none; a
# message delivered then must show as the server's notification with the program's own
# picture, and a click on its text, as the text asks, must bring the window back in front,
# filling the work area and painted. It comes back the same way from a second start and, on XFCE,
# from a click on its tray icon. On XFCE the tray's host then changes kind: the panel goes
# and an XEmbed tray (trayer) comes, where the client's icons cannot show; the window must
# come to the task bar and the notification still bring it back. Once the panel is back,
# the window goes to its tray again. At the end the service asks the client to quit, and it
# must end with 0. Screenshots go to VOR_SHOTS when it is set.
# Usage: x_desktop_day.sh PATH_TO_VOR PATH_TO_VOR_SERVICE xfce|dunst
set -euo pipefail
usage="usage: x_desktop_day.sh PATH_TO_VOR PATH_TO_VOR_SERVICE xfce|dunst"
vor=${1:?$usage}
service=${2:?$usage}
desktop=${3:?$usage}
tools="$(dirname "$0")/../../../tools"
source "$tools/background.sh"
source "$tools/x_session.sh"
source "$tools/demo_service.sh"
# A web engine starting on a loaded machine takes its time.
wait_limit=60
shots=${VOR_SHOTS:-$work/shots}
mkdir -p "$shots"

case $desktop in
  xfce) start_xfce_session ;;
  dunst) start_dunst_session ;;
  *) fail "$usage" ;;
esac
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
shoot() { import -window root "$shots/$desktop-$1.png"; }

await_login_window "login window"
wait_for "version check" asked_more client_get_param 0
# The number, the password and the button, clicked and typed as a person does (the places
# are the login window's own); the button comes on once the version check's reply is read,
# and a click that starts nothing is tried again.
xdotool mousemove --window "$window" 172 122 click 1 type 10001
xdotool mousemove --window "$window" 172 146 click 1 type demo-pass
for _ in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" 261 204 click 1
  if wait_limit=10 wait_for_quietly "nonce request" asked_more client_get_nonce 0; then break; fi
done
asked_more client_get_nonce 0 || fail "the login button never sent the nonce request"

# The web client's caption ends with "vor"; Qt's helper windows are named "vor" alone.
client='.vor$'
wait_for "web client" sh -c "xdotool getwindowname $window | grep -q '$client'"
wait_for "web client filling the work area" window_maximized "$window"
# The page's heading shows as some dark pixels at the window's top left: neither none (a
# blank page) nor most (a window nothing has been drawn into).
page_painted() {
  local dark
  window_maximized "$window" || return 1
  import -window root -depth 8 "ppm:$work/screen.ppm"
  dark=$(python3 "$(dirname "$0")/screen_check.py" dark "$work/screen.ppm" "$x" "$y" 640 200)
  [ "$dark" -gt 200 ] && [ "$dark" -lt $((640 * 200 / 4)) ]
}
wait_for "web client's page painted" page_painted
shoot client

shown() { xdotool search --onlyvisible --name "$client" 2>/dev/null | grep -qx "$window"; }
back_in_front() {
  wait_for "window back ($1)" shown
  wait_for "window back filling the work area, painted ($1)" page_painted
  wait_for "window in front ($1)" sh -c "test \"\$(xdotool getactivewindow)\" = $window"
  alive "$1"
}
on_task_bar() { xprop -id "$window" WM_STATE | grep -q 'window state: Iconic'; }
# The window manager's minimize: the window goes to the tray ($2 = tray) or the task bar.
put_away() {
  xdotool windowminimize "$window"
  wait_for "window away ($1)" no_window_shown "$client"
  if [ "$2" = tray ]; then
    wait_for_quietly "window in the tray ($1)" sh -c "! xprop -id $window WM_STATE | grep -q 'window state: Iconic'" ||
      fail "the window went to the task bar, not to the tray ($1)"
  else
    wait_for "window on the task bar ($1)" on_task_bar
  fi
  alive "$1"
}
# A notification of a delivered message, clicked on its text.
notification_clicked() {
  local round=$1 class note
  case $desktop in
    xfce) class=xfce4-notifyd ;;
    dunst) class=Dunst ;;
  esac
  admin deliver --data-urlencode user=10001 --data-urlencode "text=$round：今晚七点开会。"
  note_shown() { note=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -1) && [ -n "$note" ]; }
  wait_for "notification ($round)" note_shown
  sleep 1 # it fades in
  shoot "notification-$round"
  xdotool mousemove --window "$note" 20 12 click 1
}

case $desktop in
  xfce) away=tray ;;
  dunst) away=taskbar ;;
esac
put_away "notification" $away
notification_clicked first
# The picture travels with the notification, and the button says what it does.
grep -q '"image-data"' "$work/notify.log" || fail "the notification came without a picture: $(cat "$work/notify.log")"
grep -q 'string "打开 vor"' "$work/notify.log" || fail "the notification's button is not labelled"
back_in_front "notification"

# A second start hands over to the running client and ends.
put_away "second start" $away
second=0
"$vor" >"$work/second.log" 2>&1 || second=$?
[ "$second" -eq 0 ] || fail "the second vor exited with $second: $(tail -n 20 "$work/second.log")"
back_in_front "second start"

click_tray_icon() {
  local panel
  # The panel's first item, the notification area, holds the one icon.
  panel=$(xdotool search --onlyvisible --class xfce4-panel | head -1)
  eval "$(xdotool getwindowgeometry --shell "$panel")"
  xdotool mousemove $((X + HEIGHT / 2)) $((Y + HEIGHT / 2)) click 1
}
if [ "$desktop" = xfce ]; then
  put_away "tray icon" tray
  click_tray_icon
  back_in_front "tray icon"

  # The panel goes with the window in its tray, and an XEmbed tray comes.
  put_away "host change" tray
  kill "$panel_pid"
  wait "$panel_pid" 2>/dev/null || true
  start_tray_host
  wait_for "window on the task bar without the panel" on_task_bar
  notification_clicked without-panel
  back_in_front "notification without the panel"
  put_away "without the panel" taskbar
  xdotool windowactivate "$window"
  back_in_front "task bar"

  # The panel comes back.
  pkill -x trayer
  start_xfce_panel
  put_away "panel back" tray
  click_tray_icon
  back_in_front "tray icon of the panel back"
fi

# Away, the client watches the page, which the service tells to quit.
put_away "exit" $away
expect_exit_on_request "$vor_pid" "$work/vor.log"
echo "x_desktop_day: on $desktop, logged in by hand, filled the work area, and came back every way the desktop offers"
