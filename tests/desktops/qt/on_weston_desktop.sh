#!/usr/bin/env bash
# Runs a command on a Wayland desktop that takes real input: weston, nested on Xvfb with its
# x11 backend and the pixman renderer, whose window on the X server is the whole screen of
# the compositor, with a private session bus. The shape names the desktop's D-Bus services
# (vor-fake-desktop, which VOR_FAKE_DESKTOP names): `dbus`, a StatusNotifierWatcher and a
# notification service; `none`, the notification service alone; `bare`, neither. The
# command runs Qt on the compositor (QT_QPA_PLATFORM=wayland, no DISPLAY), and finds the
# X server that carries it, for the pointer, the keys and the screen grabs, in
# VOR_X_DISPLAY; the fake desktop's commands go to the fifo VOR_DESKTOP_INPUT and its
# events to VOR_DESKTOP_LOG. Everything started here is stopped on every way out.
set -euo pipefail
shape=${1:?usage: on_weston_desktop.sh dbus|none|bare COMMAND...}
shift

source "$(dirname "$0")/../../../tools/background.sh"
source "$(dirname "$0")/../../../tools/x_session.sh"

case "$shape" in
  dbus) services=(--watcher --notifications) ;;
  none) services=(--notifications) ;;
  bare) services=() ;;
  *) fail "no such desktop shape: $shape" ;;
esac

start_x_server
mkdir -m 700 "$work/compositor-run" "$work/run"
# No panel, whose clock would change the screen, no animations, which would make a grab
# depend on when it was taken, and no screen lock.
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff729fcf
animation=none
close-animation=none
startup-animation=none
focus-animation=none
locking=false
INI
XDG_RUNTIME_DIR="$work/compositor-run" weston --config="$work/weston.ini" --backend=x11-backend.so \
  --use-pixman --idle-time=0 --socket=wayland-vor --width=1280 --height=768 >"$work/weston.log" 2>&1 &
pids+=($!)
wait_limit=30 wait_for "compositor" test -S "$work/compositor-run/wayland-vor"

export VOR_X_DISPLAY=$DISPLAY WAYLAND_DISPLAY="$work/compositor-run/wayland-vor" QT_QPA_PLATFORM=wayland \
  XDG_RUNTIME_DIR="$work/run" VOR_DESKTOP_SHAPE="$shape" VOR_DESKTOP_INPUT="$work/desktop.in" \
  VOR_DESKTOP_LOG="$work/desktop.log" QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.webenginecontext=false}"
unset DISPLAY
mkfifo "$VOR_DESKTOP_INPUT"
touch "$VOR_DESKTOP_LOG"

# The fake desktop starts on the command's bus, before the command.
cat >"$work/with_desktop.sh" <<'SH'
set -euo pipefail
if [ "$1" != "" ]; then
  read -r -a services <<<"$1"
  # The fifo stays open for writing in this shell, so that the desktop's input ends only
  # when the command has ended.
  exec 4<>"$VOR_DESKTOP_INPUT"
  "$VOR_FAKE_DESKTOP" "${services[@]}" <"$VOR_DESKTOP_INPUT" >"$VOR_DESKTOP_LOG" &
  desktop=$!
  trap 'kill $desktop 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    grep -q '"event":"ready"' "$VOR_DESKTOP_LOG" && break
    sleep 0.1
  done
  grep -q '"event":"ready"' "$VOR_DESKTOP_LOG" || { echo "no fake desktop" >&2; exit 1; }
fi
shift
"$@"
SH
dbus-run-session -- bash "$work/with_desktop.sh" "${services[*]:-}" "$@"
