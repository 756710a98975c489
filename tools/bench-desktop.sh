#!/usr/bin/env bash
# Measures the real desktop in one run and prints the figures:
#   - the road from start to the client layout against vor-service, Qt desktop (offscreen)
#     against the simulated desktop with real HTTP (qt_road_bench);
#   - time from process start to the login window on a real X server, vor against a
#     program that only shows one page in Qt WebEngine (minimal_webengine);
#   - memory (PSS) of vor and all its child processes with the web client loaded;
#   - CPU use of vor and all its child processes over a minute in the tray, where only the
#     exit watch, the new-message poll and the page's own poll run: in a D-Bus tray (a
#     StatusNotifierWatcher of the tests' own, which with the session bus is counted too)
#     and in an XEmbed tray (trayer), side by side.
# Usage: tools/bench-desktop.sh [BUILD_DIR] (default build; it must be configured).
set -euo pipefail
self=$(realpath "$0")
build=$(realpath "${1:-build}")
cd "$(dirname "$self")/.."
vor="$build/app/vor"
minimal="$build/tests/bench/minimal_webengine"
host=$(sed -n 's/^VOR_SERVICE_HOST:STRING=//p' "$build/CMakeCache.txt")

# vor has no options and finds the service by its host name at port 80, as installed: the
# measuring runs in private network and mount namespaces where that name is this machine
# and vor-service listens on port 80 of their own loopback.
if [ -z "${VOR_BENCH_NAMESPACES:-}" ]; then
  cmake --build "$build" -j2 --target vor vor-service qt_road_bench minimal_webengine vor-fake-desktop >/dev/null
  exec unshare --mount --net env VOR_BENCH_NAMESPACES=1 bash "$self" "$build"
fi
ip link set lo up

work=$(mktemp -d)
pids=()
source tools/x_session.sh
cleanup() {
  stop_session
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== road to the client layout (Qt offscreen / simulated, real HTTP)"
QT_QPA_PLATFORM=offscreen "$build/tests/bench/qt_road_bench" --benchmark_min_time=5 2>/dev/null

printf '127.0.0.1 %s\n' "$host" >"$work/hosts"
mount --bind "$work/hosts" /etc/hosts
"$build/tools/vor-service" --port 80 --account 10001:demo-pass --interval 5 >"$work/service.log" 2>&1 &
pids+=($!)
wait_for "service on port 80" grep -q '"port"' "$work/service.log"
export QT_LOGGING_RULES="qt.webenginecontext=false"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

start_x_session no-tray
# A private session bus, as desktops have: the D-Bus tray's watcher lives on it, and a vor
# running in the developer's own session cannot take the measured starts over.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus.address" >/dev/null 2>&1 &
bus_pid=$!
pids+=($bus_pid)
wait_for "session bus" test -s "$work/bus.address"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus.address")

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Every process under pid, pid included.
family() {
  local pid=$1 child
  echo "$pid"
  for child in $(pgrep -P "$pid"); do family "$child"; done
}
# Sets took to the milliseconds from start until a visible window named like $2 appears,
# polled every 20 ms (xdotool's own --sync looks only twice a second), then stops the
# program.
took=0
time_to_window() {
  local name=$2 start pid shown=0
  export XDG_CONFIG_HOME="$work/config.$RANDOM"
  start=$(now_ms)
  "$1" "${@:3}" >>"$work/start.log" 2>&1 &
  pid=$!
  pids+=($pid)
  for _ in $(seq 1000); do
    if xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; then shown=1; break; fi
    sleep 0.02
  done
  took=$(($(now_ms) - start))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  [ "$shown" -eq 1 ] || fail "no window named $name from $1"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== start to the login window on Xvfb (median of 5)"
vor_times=() minimal_times=()
for _ in 1 2 3 4 5; do
  time_to_window "$vor" 'vor.'
  vor_times+=("$took")
  time_to_window "$minimal" 'minimal webengine' "http://$host/ringpost_v2/index.php/Login/client_login_ad"
  minimal_times+=("$took")
done
vor_start=$(printf '%s\n' "${vor_times[@]}" | median)
minimal_start=$(printf '%s\n' "${minimal_times[@]}" | median)
echo "vor: ${vor_times[*]} ms (median $vor_start)"
echo "minimal webengine: ${minimal_times[*]} ms (median $minimal_start)"
awk -v a="$vor_start" -v b="$minimal_start" 'BEGIN { printf "vor / minimal: %.2f (goal: at most 1.3)\n", a / b }'

# One line a process under one of the roots: its pid, the ticks of CPU time (user and
# system) it has used so far, and its command name.
cpu_table() {
  local root pid stat fields name
  for root in "$@"; do
    for pid in $(family "$root"); do
      stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
      # The command name may hold spaces; the fields after it are counted from its end.
      read -r -a fields <<<"${stat##*) }"
      name=${stat#*(}
      echo "$pid $((fields[11] + fields[12])) ${name%)*}"
    done
  done
}
pss_kib() {
  local total=0 pid pss
  for pid in $(family "$vor_pid"); do
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null) || pss=0
    total=$((total + ${pss:-0}))
  done
  echo "$total"
}

# Starts vor with a configuration folder of its own and logs in as a person does; sets
# vor_pid and window.
log_in() {
  export XDG_CONFIG_HOME="$work/config.$1"
  "$vor" >"$work/vor.$1.log" 2>&1 &
  vor_pid=$!
  pids+=($vor_pid)
  wait_for "login window" xdotool search --onlyvisible --name 'vor.'
  window=$(xdotool search --onlyvisible --name 'vor.' | head -1)
  # The login button comes on once the version check has been read.
  wait_for "version check" sh -c "[ \$(grep -c client_get_param '$work/service.log') -gt $2 ]"
  sleep 1
  # The number, the password and the button, clicked and typed as a person does (the
  # places are the login window's own).
  xdotool mousemove --window "$window" 172 122 click 1 type 10001
  xdotool mousemove --window "$window" 172 146 click 1 type demo-pass
  xdotool mousemove --window "$window" 261 204 click 1
  wait_for "maximized web client" sh -c "xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED_VERT"
  # The page's script has run once it asks the service for news.
  wait_for "page poll" sh -c "[ \$(grep -c '/Client/status' '$work/service.log') -gt $3 ]"
}

# Minimizes the window to the tray and prints the CPU use of vor's processes and of the
# other roots over a minute; sets cpu_total to the share of one core, in hundredths of
# a per cent.
ticks_per_second=$(getconf CLK_TCK)
idle_in_tray() {
  local label=$1
  shift
  xdotool windowminimize "$window"
  wait_for "window in the tray" no_window_shown "vor."
  sleep 5
  cpu_table "$vor_pid" "$@" >"$work/cpu.before"
  local started elapsed
  started=$(now_ms)
  sleep 60
  cpu_table "$vor_pid" "$@" >"$work/cpu.after"
  elapsed=$(($(now_ms) - started))
  kill -0 "$vor_pid" 2>/dev/null || fail "vor ended while it was measured"
  # Per process and in all, the share of one core over the time measured; a process that
  # came or went meanwhile is left out (none does while the client idles).
  awk -v hz="$ticks_per_second" -v ms="$elapsed" -v label="$label" '
    NR == FNR { before[$1] = $2; next }
    $1 in before {
      share = 100 * ($2 - before[$1]) / hz / (ms / 1000)
      total += share
      name = $3; for (i = 4; i <= NF; ++i) name = name " " $i
      printf "  %s (%s): %.2f%%\n", name, $1, share
    }
    END { printf "CPU in the %s over %.1f s: %.2f%% of one core (goal: under 1)\n", label, ms / 1000, total
          printf "%d\n", total * 100 > "/dev/stderr" }
  ' "$work/cpu.before" "$work/cpu.after" 2>"$work/cpu.total"
  cpu_total=$(cat "$work/cpu.total")
}

echo "== vor logged in to the web client, in a D-Bus tray"
tail -f /dev/null | "$build/tests/vor-fake-desktop" --watcher --notifications >"$work/desktop.log" 2>&1 &
watcher_pid=$!
pids+=($watcher_pid)
wait_for "StatusNotifierWatcher" grep -q '"event":"ready"' "$work/desktop.log"
log_in dbus 0 0
wait_for "icon in the D-Bus tray" grep -q '"event":"registered"' "$work/desktop.log"
echo "memory (PSS of vor and its $(($(family "$vor_pid" | wc -l) - 1)) child processes): $(($(pss_kib) / 1024)) MiB (goal: at most 250)"
idle_in_tray "D-Bus tray (with the session bus and the watcher)" "$bus_pid" "$watcher_pid"
dbus_total=$cpu_total
kill "$vor_pid" "$watcher_pid"
wait "$vor_pid" 2>/dev/null || true

echo "== the same in an XEmbed tray"
start_tray_host
log_in xembed "$(grep -c client_get_param "$work/service.log")" "$(grep -c /Client/status "$work/service.log")"
idle_in_tray "XEmbed tray" "$bus_pid"
awk -v a="$dbus_total" -v b="$cpu_total" \
  'BEGIN { printf "D-Bus tray / XEmbed tray: %.2f (goal: at most 1.5)\n", (b > 0 ? a / b : 0) }'
