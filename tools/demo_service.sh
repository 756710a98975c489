# Sourced by the scripts that run the client against the demo service.

# Starts vor-service (the one built in build/, or the executable $2) on a free loopback port
# with the demo account, its output going to the file $1; adds its process to the caller's
# array `pids`, sets `service_pid` to it and `port` once it listens.
start_demo_service() {
  local output=$1 service=${2:-build/tools/vor-service}
  "$service" --port 0 --account 10001:demo-pass --interval 5 >"$output" &
  service_pid=$!
  pids+=("$service_pid")
  # The service names its port on its first line.
  port=""
  for _ in $(seq 100); do
    port=$(sed -n '1s/.*"port":\([0-9]*\).*/\1/p' "$output")
    [ -n "$port" ] && return 0
    kill -0 "$service_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$(basename "$0"): vor-service did not start" >&2
  exit 1
}
