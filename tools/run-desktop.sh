#!/usr/bin/env bash
# The client's main job on the real desktop: builds the client, starts the bundled demo
# service on a free loopback port with the demo account, and runs the real client against
# it as examples/desktop.vor tells, with real input through the Qt driver. Without a
# display it starts its own (Xvfb, the openbox window manager and the trayer tray host).
# Prints the transcript, the service's request log and the screenshots' paths; exits with
# the client's exit code. Everything it starts is stopped on every way out, Ctrl-C included.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vor vor-qt-sim vor-service >/dev/null

source tools/background.sh
trap 'exit 130' INT
trap 'exit 143' TERM

source tools/x_session.sh
source tools/demo_service.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then start_x_session; fi
start_demo_service "$work/service.log"

shots=build/shots
mkdir -p "$shots"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="qt.webenginecontext=false"
driver=0
{ echo "route sms.example.com 127.0.0.1:$port"; cat examples/desktop.vor; } |
  build/tools/vor-qt-sim --shots "$shots" 2>"$work/driver.log" | tee "$work/transcript" || driver=$?

echo
echo "The service's request log:"
tail -n +2 "$work/service.log"
echo
echo "Screenshots:"
ls -1 "$shots"/*.png

[ "$driver" -eq 0 ] || { cat "$work/driver.log" >&2; exit "$driver"; }
# The client's exit code is the transcript's; a client still running at the end failed.
code=$(sed -n 's/^{"event":"exit","code":\([0-9]*\)}$/\1/p' "$work/transcript" | tail -1)
[ -n "$code" ] || fail "the client did not exit"
exit "$code"
