#!/usr/bin/env bash
# The client's day on the Wayland desktop that on_weston_desktop.sh has set up, done as a
# person does it: real clicks and keys that reach the compositor through its X server, and
# what the person sees read from grabs of that screen, not from the program. The client
# logs in to the demo service, its page must be painted, and then it is minimized through
# the minimize button of its title bar ROUNDS times; each time the window must leave the
# screen and come back, painted, by the notification of a message delivered meanwhile or,
# where there is a tray, every other time by the tray icon. At the end the service asks
# it to quit, and it must end with 0. A compositor's protocol error kills a client: it
# must live through every round. Grabs go to VOR_SHOTS when it is set.
# Usage: on_weston_desktop.sh SHAPE wayland_desktop_day.sh PATH_TO_VOR PATH_TO_VOR_SERVICE ROUNDS
set -euo pipefail
usage="usage: wayland_desktop_day.sh PATH_TO_VOR PATH_TO_VOR_SERVICE ROUNDS"
vor=${1:?$usage}
service=${2:?$usage}
rounds=${3:?$usage}
here=$(dirname "$0")
source "$here/../../../tools/background.sh"
source "$here/../../../tools/x_session.sh"
source "$here/../../../tools/demo_service.sh"
: "${VOR_X_DISPLAY:?runs on a desktop that on_weston_desktop.sh sets up}"
# A web engine starting on a loaded machine takes its time.
wait_limit=60
shots=${VOR_SHOTS:-$work/shots}
mkdir -p "$shots"

on_x() { DISPLAY=$VOR_X_DISPLAY "$@"; }
screen_check() { python3 "$here/screen_check.py" "$@"; }
# The pointer waits in the screen's corner, which the grabs' comparison leaves out.
grab() {
  on_x xdotool mousemove 1279 767
  on_x import -window root -depth 8 "ppm:$work/$1.ppm"
}
keep_shot() { convert "$work/now.ppm" "$shots/$1.png"; }
# Text shows as some dark pixels in an area, neither none (a blank page) nor most (a window
# that nothing has been drawn into).
text_shown() {
  local dark
  dark=$(screen_check dark "$work/now.ppm" "$@")
  [ "$dark" -gt 200 ] && [ "$dark" -lt $(($3 * $4 / 4)) ]
}

# The desktop's background, light and even, is drawn once no part of the middle is dark.
background_drawn() { grab empty && [ "$(screen_check dark "$work/empty.ppm" 400 200 480 400)" -eq 0 ]; }
wait_for "desktop background" background_drawn

# The window as the screen shows it: what differs from the empty desktop, with Qt's own
# frame around the program's area (client_x, client_y).
frame_left=3 frame_top=30
window_box() {
  local box
  grab now
  box=$(screen_check box "$work/empty.ppm" "$work/now.ppm") || return 1
  read -r win_x win_y win_width win_height <<<"$box"
  client_x=$((win_x + frame_left)) client_y=$((win_y + frame_top))
}
window_gone() { grab now && ! screen_check box "$work/empty.ppm" "$work/now.ppm" >/dev/null; }
window_sized() { window_box && [ "$win_width" -eq "$1" ] && [ "$win_height" -eq "$2" ]; }
alive() { kill -0 "$vor_pid" 2>/dev/null || fail "vor died $1: $(grep -v '^\[' "$work/vor.log" | tail -n 20)"; }

start_demo_service "$work/service.log" "$service"

export XDG_CONFIG_HOME="$work/config" QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:$port"
"$vor" >"$work/vor.log" 2>&1 &
vor_pid=$!
pids+=($vor_pid)

# The login window, painted from its first frame: its labels' text is dark on the light form.
login_width=311 login_height=255
login_painted() { window_sized "$login_width" "$login_height" && text_shown "$client_x" "$client_y" 305 222; }
wait_for "painted login window" login_painted
keep_shot login
alive "with its login window"

# The title bar offers to maximize a window of a fixed size; the click must not cost the
# client its life (a maximized window that draws itself at another size breaks the protocol).
on_x xdotool mousemove $((win_x + win_width - 40)) $((win_y + 15)) click 1
wait_for "login window at its size after the maximize" window_sized "$login_width" "$login_height"
alive "after the maximize of its login window"

# The number, the password and the button, as a person clicks and types them; the button
# comes on once the version check is in, and a click that starts nothing is tried again.
on_x xdotool mousemove $((client_x + 172)) $((client_y + 122)) click 1 type 10001
on_x xdotool mousemove $((client_x + 172)) $((client_y + 146)) click 1 type demo-pass
nonces=$(asked client_get_nonce)
for _ in 1 2 3 4 5 6; do
  on_x xdotool mousemove $((client_x + 261)) $((client_y + 204)) click 1
  if (wait_limit=10 wait_for "nonce request" asked_more client_get_nonce "$nonces") 2>/dev/null; then break; fi
done
asked_more client_get_nonce "$nonces" || fail "the login button never sent the nonce request"

# The web client fills the screen, its page's heading dark on white under the title bar.
page_painted() { window_sized 1280 768 && text_shown 0 "$frame_top" 640 200; }
wait_for "painted web client" page_painted
keep_shot client

notifications() { grep '"event":"notify"' "$VOR_DESKTOP_LOG" | grep -c '"body":"[^"]' || true; }
more_notifications() { [ "$(notifications)" -gt "$1" ]; }
icon_registered() { grep -q '"event":"registered"' "$VOR_DESKTOP_LOG"; }
minimize() {
  on_x xdotool mousemove $((1280 - 64)) 15 click 1
  wait_for "window off the screen ($1)" window_gone
  alive "$1"
}

for round in $(seq "$rounds"); do
  minimize "round $round"
  if [ "$VOR_DESKTOP_SHAPE" = dbus ] && [ $((round % 2)) -eq 0 ]; then
    wait_for "tray icon" icon_registered
    echo activate >"$VOR_DESKTOP_INPUT"
  else
    shown=$(notifications)
    admin deliver --data-urlencode user=10001 --data-urlencode "text=第${round}条：今晚七点开会。"
    wait_for "notification (round $round)" more_notifications "$shown"
    echo invoke >"$VOR_DESKTOP_INPUT"
  fi
  wait_for "window back on the screen, painted (round $round)" page_painted
  [ "$round" -eq 1 ] && keep_shot back
  alive "in round $round"
done

# Minimized, the client watches the page, which the service tells to quit.
minimize "before the exit"
admin exit --data-urlencode user=10001
for _ in $(seq 600); do kill -0 "$vor_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$vor_pid" 2>/dev/null && fail "vor still runs after the service asked it to quit"
status=0
wait "$vor_pid" || status=$?
[ "$status" -eq 0 ] || fail "vor exited with $status: $(grep -v '^\[' "$work/vor.log" | tail -n 20)"
echo "wayland_desktop_day: logged in, $rounds rounds of minimize and restore by real clicks, painted each time"
