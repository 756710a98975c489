#!/usr/bin/env bash
# vor on a real X server: Xvfb with a window manager (openbox) and a tray host (trayer).
# Starts vor, finds its login window and its tray icon, says No to the window manager's
# close, sends the window to the tray and brings it back with a double click on the icon,
# quits through the tray menu and the question box (Yes), and checks the exit code. Everything started here is stopped on
# every way out.
set -euo pipefail
vor=${1:?usage: x_smoke.sh PATH_TO_VOR}

work=$(mktemp -d)
pids=()
source "$(dirname "$0")/../../../tools/x_session.sh"
cleanup() {
  stop_session
  rm -rf "$work"
}
trap cleanup EXIT

start_x_session

# No session bus and a runtime folder of its own: a vor running in the developer's session
# would otherwise take this start over.
mkdir -m 700 "$work/run"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="qt.webenginecontext=false" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
"$vor" >"$work/vor.log" 2>&1 &
vor_pid=$!
pids+=($vor_pid)

# The login window's caption has more after "vor"; Qt's helper windows are named "vor".
wait_for "login window" xdotool search --onlyvisible --name 'vor.'
window=$(xdotool search --onlyvisible --name 'vor.' | head -1)

# The tray icon is a window of vor's docked inside the tray host's panel.
icon_window() {
  local host
  for host in $(xdotool search --class trayer); do
    xwininfo -tree -id "$host" | awk '/\("vor" "vor"\)/ { print $1 }'
  done | head -1
}
wait_for "tray icon" test -n "$(icon_window)"
eval "$(xdotool getwindowgeometry --shell "$(icon_window)" | sed 's/^/icon_/')"
icon_x=$((icon_X + icon_WIDTH / 2)) icon_y=$((icon_Y + icon_HEIGHT / 2))

question=$(printf '\xe7\xb3\xbb\xe7\xbb\x9f\xe9\x80\x80\xe5\x87\xba\xe6\x8f\x90\xe9\x86\x92')  # the box's caption
answer_question() {
  local box
  wait_for "question box" xdotool search --onlyvisible --name "$question"
  box=$(xdotool search --onlyvisible --name "$question" | head -1)
  xdotool windowactivate --sync "$box" key "$1"
}

# The close button, as the window manager gives it: a polite request to close. No keeps
# the program.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
answer_question Escape
wait_for "question box gone" sh -c "! xdotool search --onlyvisible --name '$question'"
kill -0 "$vor_pid" 2>/dev/null || fail "vor ended on No"

# Minimized, the window goes to the tray; a double click on the icon brings it back.
xdotool windowminimize "$window"
wait_for "window in the tray" sh -c "! xdotool search --onlyvisible --name 'vor.'"
xdotool mousemove "$icon_x" "$icon_y" click --repeat 2 --delay 80 1
wait_for "window back from the tray" xdotool search --onlyvisible --name 'vor.'

# A right click opens the tray menu, the one window of vor's that is neither the login
# window nor the icon; its first item asks to quit, and Yes ends the program.
xdotool mousemove "$icon_x" "$icon_y" click 3
menu_window() {
  xdotool search --onlyvisible --class vor | while read -r candidate; do
    [ "$candidate" = "$(printf '%d' "$(icon_window)")" ] && continue
    xdotool getwindowname "$candidate" | grep -q '^vor$' && echo "$candidate"
  done | head -1
}
wait_for "tray menu" test -n "$(menu_window)"
eval "$(xdotool getwindowgeometry --shell "$(menu_window)" | sed 's/^/menu_/')"
xdotool mousemove $((menu_X + menu_WIDTH / 2)) $((menu_Y + 11)) click 1
answer_question Return

for _ in $(seq 200); do
  kill -0 "$vor_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$vor_pid" 2>/dev/null && fail "vor still runs after Yes"
status=0
wait "$vor_pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/vor.log" >&2; fail "vor exited with $status"; }
echo "x_smoke: vor kept running on No, went to the tray and back, and quit from the tray menu with 0"
