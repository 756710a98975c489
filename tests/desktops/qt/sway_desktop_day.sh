#!/usr/bin/env bash
# The client's day on sway (that on_sway_desktop.sh has started), with mako, sway's usual
# notification server, against the demo service, which vor's web engine takes for its HTTP
# proxy. vor logs in by itself with a saved account. sway floats the login window, held to
# its size; the web client must not float: it is tiled over its workspace, as sway's own
# tree says, with its page painted on the screen (grim). The ways a sway person puts a
# window away are the person's minimize: the scratchpad, and another workspace. Each time
# the window is put away it must leave sway's tree (the client keeps it until it is
# brought back), a message delivered then must show as mako's notification, and a click
# on it (`makoctl invoke`, what mako's click does) must bring the window back on the
# workspace shown, tiled over it and focused. A window that only lost the focus to another
# one beside it stays where it is. At the end the service asks the client to quit, and it
# must end with 0.
# Usage: on_sway_desktop.sh sway_desktop_day.sh PATH_TO_VOR PATH_TO_VOR_SERVICE
set -euo pipefail
usage="usage: sway_desktop_day.sh PATH_TO_VOR PATH_TO_VOR_SERVICE"
vor=${1:?$usage}
service=${2:?$usage}
here=$(dirname "$0")
source "$here/../../../tools/background.sh"
source "$here/../../../tools/x_session.sh"
source "$here/../../../tools/demo_service.sh"
: "${SWAYSOCK:?runs on the desktop that on_sway_desktop.sh sets up}"
# A web engine starting on a loaded machine takes its time.
wait_limit=60

# mako with its settings as it comes. makoctl asks the notification service's name, which
# the bus would start another service for while mako has not taken it yet.
XDG_CONFIG_HOME="$work/mako-config" mako >"$work/mako.log" 2>&1 &
pids+=($!)
wait_for "mako" bus_name_owned org.freedesktop.Notifications

start_demo_service "$work/service.log" "$service"
export XDG_CONFIG_HOME="$work/config" QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:$port"
save_automatic_login "$work/config" 10001 demo-pass
QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.webenginecontext=false};vor.sight.debug=true" "$vor" >"$work/vor.log" 2>&1 &
vor_pid=$!
pids+=($vor_pid)
alive() { kill -0 "$vor_pid" 2>/dev/null || fail "vor died $1: $(grep -v '^\[' "$work/vor.log" | tail -n 20)"; }

# vor's web client window as sway holds it: "floating" or "tiled", whether it is visible
# and focused, its workspace, its size with its title bar, and the workspace's; nothing
# while sway does not hold it.
placement() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node, workspace, floating):
    if node.get("type") == "workspace":
        workspace = node
    if node.get("type") in ("con", "floating_con") and (node.get("name") or "").endswith("vor"):
        rect, title, area = node["rect"], node["deco_rect"], workspace["rect"]
        print("floating" if floating else "tiled", node["visible"], node["focused"], workspace["name"],
              rect["width"], rect["height"] + title["height"], area["width"], area["height"])
    for child in node.get("nodes", []):
        walk(child, workspace, floating)
    for child in node.get("floating_nodes", []):
        walk(child, workspace, True)
walk(json.load(sys.stdin), None, False)'
}
shown_on() {
  local how visible focused workspace width height area_width area_height
  read -r how visible focused workspace width height area_width area_height <<<"$(placement)"
  [ "$how" = tiled ] && [ "$visible" = True ] && [ "$focused" = True ] && [ "$workspace" = "$1" ] &&
    [ "$width" -eq "$area_width" ] && [ "$height" -eq "$area_height" ]
}
away() { [ -z "$(placement)" ]; }
# How many notifications mako shows.
notifications() { makoctl list | python3 -c 'import json, sys; print(len(json.load(sys.stdin)["data"][0]))'; }
some_notification() { [ "$(notifications)" -gt 0 ]; }
no_notification() { [ "$(notifications)" -eq 0 ]; }

# Puts the window away with the sway command $2, then brings it back by the notification
# of a delivered message, onto workspace $3.
away_and_back() {
  local round=$1 command=$2 workspace=$3
  swaymsg "$command" >/dev/null
  wait_for "window away ($round)" away
  alive "$round"
  admin deliver --data-urlencode user=10001 --data-urlencode "text=$round：今晚七点开会。"
  wait_for_quietly "notification ($round)" some_notification ||
    fail "no notification ($round): $(makoctl list) $(grep -v '^\[' "$work/vor.log" | tail -n 20)"
  makoctl invoke
  # mako takes the notification down once it is clicked; the next round's is a new one.
  wait_for "notification gone ($round)" no_notification
  wait_for "window back on workspace $workspace ($round)" shown_on "$workspace"
  alive "$round"
}

wait_for_quietly "login" asked_more client_login 0 || fail "no login: $(grep -v '^\[' "$work/vor.log" | tail -n 20)"
if ! wait_for_quietly "web client filling its workspace" shown_on 1; then
  fail "the web client is not tiled over its workspace: $(placement)"
fi
# The page's heading shows as some dark pixels at its top left, under sway's title bar:
# neither none (a blank page) nor most (a window nothing has been drawn into).
page_painted() {
  local dark
  grim -t ppm "$work/screen.ppm"
  dark=$(python3 "$here/screen_check.py" dark "$work/screen.ppm" 0 30 640 200)
  [ "$dark" -gt 200 ] && [ "$dark" -lt $((640 * 200 / 4)) ]
}
wait_for "web client's page painted" page_painted

# Another window beside it takes the focus: the client is still in sight, and stays.
weston-flower >/dev/null 2>&1 &
flower=$!
pids+=($flower)
lost_focus() {
  local how visible focused
  read -r how visible focused _ <<<"$(placement)"
  [ "$visible" = True ] && [ "$focused" = False ]
}
wait_for "the other window focused" lost_focus
wait_for "the client's finding" grep -q 'vor.sight.*drawn since it lost the activation' "$work/vor.log"
grep -q 'vor.sight: drawn since' "$work/vor.log" && [ -n "$(placement)" ] ||
  fail "the client left the screen when another window took the focus"
kill "$flower"
swaymsg '[title="vor$"] focus' >/dev/null
wait_for "web client focused again" shown_on 1

away_and_back "scratchpad" '[title="vor$"] move scratchpad' 1
away_and_back "another workspace" 'workspace 2' 2

swaymsg '[title="vor$"] move scratchpad' >/dev/null
wait_for "window away (exit)" away
expect_exit_on_request "$vor_pid" "$work/vor.log"
echo "sway_desktop_day: tiled over its workspace, painted, away by the scratchpad and another workspace, announced by mako, and back each time"
