#!/usr/bin/env bash
# On the tiling compositor sway (that on_sway_desktop.sh has started), the login window,
# held to its size, floats; after the login the web client must not: it is tiled and fills
# its workspace, as sway's own tree says, with its page painted on the screen (grim). vor logs in by itself with a saved account
# against the demo service, which its web engine takes for its HTTP proxy.
# Usage: on_sway_desktop.sh sway_client_fills.sh PATH_TO_VOR PATH_TO_VOR_SERVICE
set -euo pipefail
usage="usage: sway_client_fills.sh PATH_TO_VOR PATH_TO_VOR_SERVICE"
vor=${1:?$usage}
service=${2:?$usage}
here=$(dirname "$0")
source "$here/../../../tools/background.sh"
source "$here/../../../tools/x_session.sh"
source "$here/../../../tools/demo_service.sh"
: "${SWAYSOCK:?runs on the desktop that on_sway_desktop.sh sets up}"
# A web engine starting on a loaded machine takes its time.
wait_limit=60

start_demo_service "$work/service.log" "$service"
export XDG_CONFIG_HOME="$work/config" QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:$port"
save_automatic_login "$work/config" 10001 demo-pass

"$vor" >"$work/vor.log" 2>&1 &
vor_pid=$!
pids+=($vor_pid)

# Where sway holds vor's window: "floating" or "tiled", its size with its title bar, and
# the workspace's.
placement() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node, workspace, floating):
    if node.get("type") == "workspace":
        workspace = node
    if node.get("type") in ("con", "floating_con") and (node.get("name") or "").endswith("vor"):
        # The container with its title bar, which sway draws above it.
        rect, title, area = node["rect"], node["deco_rect"], workspace["rect"]
        print("floating" if floating else "tiled", rect["width"], rect["height"] + title["height"],
              area["width"], area["height"])
    for child in node.get("nodes", []):
        walk(child, workspace, floating)
    for child in node.get("floating_nodes", []):
        walk(child, workspace, True)
walk(json.load(sys.stdin), None, False)'
}
client_fills() {
  local how width height area_width area_height
  read -r how width height area_width area_height <<<"$(placement)"
  [ "$how" = tiled ] && [ "$width" -eq "$area_width" ] && [ "$height" -eq "$area_height" ]
}

wait_for_quietly "login" asked_more client_login 0 || fail "no login: $(grep -v '^\[' "$work/vor.log" | tail -n 20)"
wait_for "web client" sh -c "swaymsg -t get_tree | grep -q '\"name\": \"[^\"]*vor\"'"
if ! wait_for_quietly "web client filling its workspace" client_fills; then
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
kill -0 "$vor_pid" || fail "vor died: $(grep -v '^\[' "$work/vor.log" | tail -n 20)"
echo "sway_client_fills: the web client is tiled over its workspace: $(placement)"
