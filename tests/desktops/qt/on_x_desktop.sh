#!/usr/bin/env bash
# Runs a command on a desktop of the given shape: Xvfb with a window manager (openbox),
# a private session bus, and the tray the shape names: `xembed` (trayer), `dbus` (the
# command brings its own StatusNotifierWatcher) or `none`. The command sees the shape in
# VOR_DESKTOP_SHAPE and runs Qt on the X server. Everything started here is stopped on
# every way out.
set -euo pipefail
shape=${1:?usage: on_x_desktop.sh xembed|dbus|none COMMAND...}
shift

source "$(dirname "$0")/../../../tools/background.sh"
source "$(dirname "$0")/../../../tools/x_session.sh"

case "$shape" in
  xembed) start_x_session ;;
  dbus | none) start_x_session no-tray ;;
  *) fail "no such desktop shape: $shape" ;;
esac

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb VOR_DESKTOP_SHAPE="$shape" \
  QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.webenginecontext=false}"
dbus-run-session -- "$@"
