#!/usr/bin/env bash
# vor on a real X server: Xvfb with a window manager (openbox) and a tray host (trayer).
# Starts vor, finds its login window and its tray icon, says No to the window manager's
# close, sends the window to the tray and brings it back with a double click on the icon,
# quits through the tray menu and the question box (Yes), and checks the exit code.
# Everything started here is stopped on every way out.
set -euo pipefail
vor=${1:?usage: x_smoke.sh PATH_TO_VOR}

source "$(dirname "$0")/../../../tools/background.sh"
source "$(dirname "$0")/vor_on_x.sh"

start_desktop xembed
start_vor
find_icon_centre

# The close button, as the window manager gives it: a polite request to close. No keeps
# the program.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
answer_question Escape
wait_for "question box gone" no_window_shown "$question"
kill -0 "$vor_pid" 2>/dev/null || fail "vor ended on No"

# Minimized, the window goes to the tray; a double click on the icon brings it back.
send_to_tray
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
expect_vor_ends_with_0 "after Yes"
echo "x_smoke: vor kept running on No, went to the tray and back, and quit from the tray menu with 0"
