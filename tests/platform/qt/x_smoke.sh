#!/usr/bin/env bash
# vor on a real X server: Xvfb with a window manager (openbox) and a tray host (trayer).
# Starts vor, finds its login window and its tray icon, closes the window through the
# question box (Yes), and checks the exit code. Everything started here is stopped on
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

mkdir -m 700 "$work/run"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="qt.webenginecontext=false"
"$vor" >"$work/vor.log" 2>&1 &
vor_pid=$!
pids+=($vor_pid)

# The login window's caption has more after "vor"; Qt's helper windows are named "vor".
wait_for "login window" xdotool search --onlyvisible --name 'vor.'
window=$(xdotool search --onlyvisible --name 'vor.' | head -1)

# The tray icon is a window of vor's docked inside the tray host's panel.
has_icon() {
  for host in $(xdotool search --class trayer); do
    if xwininfo -tree -id "$host" | grep -q '("vor" "vor")'; then return 0; fi
  done
  return 1
}
wait_for "tray icon" has_icon

# The close button, as the window manager gives it: a polite request to close.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
question=$(printf '\xe7\xb3\xbb\xe7\xbb\x9f\xe9\x80\x80\xe5\x87\xba\xe6\x8f\x90\xe9\x86\x92')  # the box's caption
wait_for "question box" xdotool search --onlyvisible --name "$question"
box=$(xdotool search --onlyvisible --name "$question" | head -1)
xdotool windowactivate --sync "$box" key Return

for _ in $(seq 200); do
  kill -0 "$vor_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$vor_pid" 2>/dev/null && fail "vor still runs after Yes"
status=0
wait "$vor_pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/vor.log" >&2; fail "vor exited with $status"; }
echo "x_smoke: vor showed its window and tray icon and closed with 0"
