#!/usr/bin/env bash
# vor logged off by a real session manager (XSMP) on a real X server. The tests' own
# session manager asks vor to save for a log-off, lets it ask the person, and says what
# vor answered; the close question box is answered with the keyboard.
#   no          window on screen, No: the log-off is cancelled, window and tray icon stay
#   yes         window on screen, Yes: the log-off goes on and vor ends with 0
#   tray        window in the tray: the same question, Yes, and vor ends with 0
# on the desktop of the shape given (vor_on_x.sh: xembed, dbus or none).
# Everything started here is stopped on every way out.
set -euo pipefail
vor=${1:?usage: x_session_end.sh PATH_TO_VOR PATH_TO_SESSION_MANAGER no|yes|tray xembed|dbus|none}
manager=${2:?usage: x_session_end.sh PATH_TO_VOR PATH_TO_SESSION_MANAGER no|yes|tray xembed|dbus|none}
case_name=${3:?usage: x_session_end.sh PATH_TO_VOR PATH_TO_SESSION_MANAGER no|yes|tray xembed|dbus|none}
desktop=${4:?usage: x_session_end.sh PATH_TO_VOR PATH_TO_SESSION_MANAGER no|yes|tray xembed|dbus|none}

work=$(mktemp -d)
pids=()
source "$(dirname "$0")/vor_on_x.sh"
cleanup() {
  local status=$?
  [ "$status" -eq 0 ] || cat "$work/manager.out" "$work/vor.log" >&2 2>/dev/null || true
  exec 4>&- 2>/dev/null || true
  stop_session
  rm -rf "$work"
}
trap cleanup EXIT

start_desktop "$desktop"

# The manager takes its commands through a pipe that stays open until the end.
mkfifo "$work/manager.in"
"$manager" <"$work/manager.in" >"$work/manager.out" 2>"$work/manager.err" &
pids+=($!)
exec 4>"$work/manager.in"
wait_for "session manager" grep -q '^SESSION_MANAGER=' "$work/manager.out"
export SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$work/manager.out")

manager_said() { grep -qx "$1" "$work/manager.out"; }
expect_manager_says() { wait_for "'$1' from the session manager" manager_said "$1"; }

start_vor
expect_manager_says registered

case $case_name in
  no)
    echo shutdown >&4
    answer_question Escape
    expect_manager_says cancelled
    manager_said die && fail "the log-off went on after No"
    kill -0 "$vor_pid" 2>/dev/null || fail "vor ended on No"
    login_window_shown >/dev/null || fail "the window went on No"
    [ "$desktop" = none ] || icon_present || fail "the tray icon went on No"
    ;;
  yes | tray)
    [ "$case_name" = tray ] && send_to_tray
    echo shutdown >&4
    answer_question Return
    # The answer is part of the log-off's query, before the manager decides.
    expect_manager_says "interact-done cancel=0"
    expect_manager_says die
    expect_vor_ends_with_0 "after the session ended"
    expect_manager_says closed
    manager_said cancelled && fail "the log-off was cancelled"
    ;;
  *) fail "no case '$case_name'" ;;
esac
echo "x_session_end $case_name on $desktop: $(tr '\n' ' ' <"$work/manager.out" | sed 's/SESSION_MANAGER=[^ ]* //')"
