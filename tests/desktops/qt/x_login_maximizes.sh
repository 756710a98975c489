#!/usr/bin/env bash
# RUNS logins in a row by real clicks and keys on the login window, on a real X server
# with the DESKTOP's window manager (`openbox` with trayer, or `xfce`: xfwm4, which obeys
# the functions a window allows, with its panel) and against the demo service, which vor's
# web engine takes for its HTTP proxy. Each time a fresh vor logs in as a person does, and
# its window must end maximized: the window manager says so in _NET_WM_STATE, and the
# window fills the work area inside its frame.
#
# The window manager may still be busy with the clicks and the focus when the window
# switches to the web client, and it answers the switch whenever it comes round to it. The
# odd runs leave that to chance; the even runs hold the window manager still from the
# login request until the switch has been made, so that it finds all of the switch's
# requests waiting at once. The runs go on after a failure, to count them all. Everything
# started here is stopped on every way out.
set -euo pipefail
usage="usage: x_login_maximizes.sh PATH_TO_VOR PATH_TO_VOR_SERVICE openbox|xfce RUNS"
vor=${1:?$usage}
service=${2:?$usage}
desktop=${3:?$usage}
runs=${4:?$usage}

tools="$(dirname "$0")/../../../tools"
source "$tools/background.sh"
source "$tools/x_session.sh"
source "$tools/demo_service.sh"
# A stopped process would not end.
trap 'kill -CONT "${wm_pid:-}" "${service_pid:-}" 2>/dev/null || true; cleanup' EXIT
# A web engine starting on a loaded machine takes its time.
wait_limit=60

case $desktop in
  openbox) start_x_session ;;
  xfce) start_xfce_session ;;
  *) fail "$usage" ;;
esac
start_demo_service "$work/service.log" "$service"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="qt.webenginecontext=false" \
  QTWEBENGINE_CHROMIUM_FLAGS="--proxy-server=127.0.0.1:$port"


# The web client's caption ends with "vor".
client_caption() { xdotool getwindowname "$window" | grep -q 'vor$'; }
# The login window's fixed size is no longer asked for.
size_free() { ! xprop -id "$window" WM_NORMAL_HINTS | grep -q 'maximum size'; }

# The login button comes on once the version check's reply has been read, a moment after
# the service has sent it: a click that starts nothing is tried again.
login_click() { xdotool mousemove --window "$window" 261 204 click 1; }
press_login() {
  for _ in 1 2 3 4 5 6; do
    login_click
    if wait_limit=10 wait_for_quietly "nonce request" asked_more client_get_nonce "$nonces"; then return 0; fi
  done
  fail "run $run: the login button never sent the nonce request"
}

# A request waits, unread, at the held service.
request_waiting() { ss -tanH "sport = :$port" | awk '$2 > 0 { found = 1 } END { exit !found }'; }
nothing_waiting() { ! request_waiting; }

# Logs in with the window manager held still while the window switches. The service is
# held first, so that the login cannot get ahead of the window manager's stop; with nothing
# waiting for it before the click, the request that comes after is the login's. Between
# tries the service answers what it still owes.
log_in_holding_window_manager() {
  local tries=0
  while :; do
    tries=$((tries + 1))
    [ "$tries" -le 6 ] || fail "run $run: the login button never sent the nonce request"
    kill -STOP "$service_pid"
    if ! request_waiting; then
      login_click
      if wait_limit=10 wait_for_quietly "nonce request" request_waiting; then break; fi
    fi
    kill -CONT "$service_pid"
    wait_for "service caught up (run $run)" nothing_waiting
  done
  kill -STOP "$wm_pid"
  kill -CONT "$service_pid"
  wait_for "nonce request (run $run)" asked_more client_get_nonce "$nonces"
  wait_for "web client (run $run)" client_caption
  wait_for "web client's size hints (run $run)" size_free
  kill -CONT "$wm_pid"
}

maximized() { window_maximized "$window"; }

failures=()
for run in $(seq "$runs"); do
  export XDG_CONFIG_HOME="$work/config.$run"
  checks=$(asked client_get_param)
  nonces=$(asked client_get_nonce)
  "$vor" >"$work/vor.$run.log" 2>&1 &
  vor_pid=$!
  pids+=($vor_pid)
  await_login_window "login window (run $run)"
  wait_for "version check (run $run)" asked_more client_get_param "$checks"

  # The number, the password and the button, clicked and typed as a person does (the
  # places are the login window's own).
  xdotool mousemove --window "$window" 172 122 click 1 type 10001
  xdotool mousemove --window "$window" 172 146 click 1 type demo-pass
  if [ $((run % 2)) -eq 0 ]; then
    log_in_holding_window_manager
  else
    press_login
  fi
  wait_for "web client (run $run)" client_caption

  # The window manager answers in a moment; a window left at its login size stays so.
  if ! wait_limit=20 wait_for_quietly "maximized window" maximized; then
    maximized || true
    failure="run $run: ${width:-?} x ${height:-?} at ${x:-?},${y:-?} in the work area $area,"
    failures+=("$failure frame $extents; $(xprop -id "$window" _NET_WM_STATE)")
  fi

  kill -TERM "$vor_pid"
  status=0
  wait "$vor_pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/vor.$run.log" >&2; fail "run $run: vor exited with $status"; }
done

if [ "${#failures[@]}" -ne 0 ]; then
  printf '%s\n' "${failures[@]}" >&2
  fail "the window stayed unmaximized in ${#failures[@]} of $runs logins"
fi
echo "x_login_maximizes: the window ended maximized after each of $runs logins by real clicks"
