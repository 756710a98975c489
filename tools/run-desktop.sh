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

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() { echo "run-desktop.sh: $*" >&2; exit 1; }
# Retries the command for up to 20 seconds.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 200); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "no $what"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display=
  for number in $(seq 90 199); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then display=":$number"; break; fi
  done
  [ -n "$display" ] || fail "no free display number"
  export DISPLAY=$display
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for "X server on $display" xdpyinfo
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for "window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  trayer --edge bottom --align right --widthtype pixel --width 64 --heighttype pixel --height 24 \
    >"$work/trayer.log" 2>&1 &
  pids+=($!)
  wait_for "tray host" xdotool search --classname trayer
fi

build/tools/vor-service --port 0 --account 10001:demo-pass --interval 5 >"$work/service.log" &
pids+=($!)
service_pid=$!
# The service names its port on its first line.
port=""
for _ in $(seq 100); do
  port=$(sed -n '1s/.*"port":\([0-9]*\).*/\1/p' "$work/service.log")
  [ -n "$port" ] && break
  kill -0 "$service_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || fail "vor-service did not start"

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
