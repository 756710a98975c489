#!/usr/bin/env bash
# The login window as an accessibility client sees it, on a real X server (Xvfb, openbox)
# with a private session bus and the accessibility bus on it, against the demo service,
# which vor's web engine takes for its HTTP proxy. login_accessible.py reads the window
# over AT-SPI, walks it with real keys and logs in with the keyboard alone. Everything
# started here is stopped on every way out.
set -euo pipefail
usage="usage: x_login_accessible.sh PATH_TO_VOR PATH_TO_VOR_SERVICE"
vor=${1:?$usage}
service=${2:?$usage}

here="$(dirname "$0")"
tools="$here/../../../tools"
source "$tools/background.sh"
source "$tools/x_session.sh"
source "$tools/demo_service.sh"

start_x_session no-tray
start_demo_service "$work/service.log" "$service"

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus.address" >/dev/null 2>&1 &
pids+=($!)
wait_for "session bus" test -s "$work/bus.address"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.address")
# The accessibility bus, as a desktop session starts it; its registry comes by activation.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y-bus.log" 2>&1 &
pids+=($!)
wait_for "accessibility bus" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="qt.webenginecontext=false" \
  QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:$port" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 VOR_SERVICE_PORT="$port" VOR_WORK="$work"
/usr/bin/python3 "$here/login_accessible.py" "$vor" "$@"
