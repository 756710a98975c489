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

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then exec bash tools/desktop_day.sh build build/shots; fi
source tools/background.sh
trap 'exit 130' INT
trap 'exit 143' TERM
source tools/x_session.sh
start_x_session
bash tools/desktop_day.sh build build/shots
