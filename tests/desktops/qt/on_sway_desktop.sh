#!/usr/bin/env bash
# Runs a command on a Wayland desktop whose compositor has the activation protocol
# (xdg_activation_v1): a headless sway, with a private session bus. The command runs Qt on
# it, sees the shape in VOR_DESKTOP_SHAPE=wayland, the client's protocol log
# (WAYLAND_DEBUG=client, its standard error) in VOR_WAYLAND_LOG and sway's command socket
# in SWAYSOCK. sway refuses to run as
# root, so for root it runs as nobody. Everything started here is stopped on every way out.
set -euo pipefail

source "$(dirname "$0")/../../../tools/background.sh"
fail() { echo "$(basename "$0"): $*" >&2; exit 1; }

runtime="$work/sway-run"
mkdir -m 700 "$runtime"
printf 'xwayland disable\nfocus_on_window_activation focus\n' > "$work/sway.conf"
chmod 644 "$work/sway.conf"
as_owner=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$work"
  chown nobody "$runtime"
  as_owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${as_owner[@]}" sway -c "$work/sway.conf" \
  > "$work/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  socket=$(find "$runtime" -maxdepth 1 -name 'wayland-*' -type s | head -n 1)
  [ -n "$socket" ] && break
  sleep 0.1
done
[ -n "${socket:-}" ] || fail "sway did not start: $(tail -n 5 "$work/sway.log")"
# Its command socket, for what the tests ask sway itself (swaymsg).
for _ in $(seq 200); do
  SWAYSOCK=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*' -type s | head -n 1)
  [ -n "$SWAYSOCK" ] && break
  sleep 0.1
done
[ -n "$SWAYSOCK" ] || fail "sway opened no command socket"
export SWAYSOCK

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  VOR_DESKTOP_SHAPE=wayland VOR_WAYLAND_LOG="$work/wayland.log" \
  QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.webenginecontext=false}"
WAYLAND_DEBUG=client dbus-run-session -- "$@" 2> "$VOR_WAYLAND_LOG" || {
  status=$?
  grep -v '^\[' "$VOR_WAYLAND_LOG" | tail -n 40 >&2
  exit $status
}
