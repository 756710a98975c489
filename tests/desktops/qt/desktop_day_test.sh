#!/usr/bin/env bash
# The client's day (tools/desktop_day.sh) on the desktop that on_x_desktop.sh has set up.
# Without an XEmbed tray the desktop's own D-Bus services are the tests' (vor-fake-desktop:
# a StatusNotifierWatcher for the D-Bus tray, and a notification service), and the day
# fails unless the new message reached that service as a notification.
# Usage: on_x_desktop.sh SHAPE desktop_day_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: desktop_day_test.sh BUILD_DIR}")
source "$(dirname "$0")/../../../tools/background.sh"
source "$(dirname "$0")/../../../tools/x_session.sh"

case "${VOR_DESKTOP_SHAPE:?runs on a desktop that on_x_desktop.sh sets up}" in
  xembed) services=() ;;
  dbus) services=(--watcher --notifications) ;;
  none) services=(--notifications) ;;
esac
if [ ${#services[@]} -gt 0 ]; then
  # The fake desktop reads commands until its input ends; it gets none.
  tail -f /dev/null | "$build/tests/vor-fake-desktop" "${services[@]}" >"$work/desktop.log" &
  pids+=($!)
  wait_for "fake desktop" grep -q '"event":"ready"' "$work/desktop.log"
fi

bash "$(dirname "$0")/../../../tools/desktop_day.sh" "$build" "$work/shots"
if [ ${#services[@]} -gt 0 ]; then
  grep '"event":"notify"' "$work/desktop.log" | grep -q '"body":"[^"]' ||
    fail "no notification reached the desktop: $(cat "$work/desktop.log")"
fi
