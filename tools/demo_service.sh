# Sourced by the scripts that run the client against the demo service, from the
# source folder; the service is the one in the folder `build` names (default build).

# Starts vor-service on a free loopback port with the demo account, its output going to the
# file $1; adds its process to the caller's array `pids` and sets `port` once it listens.
start_demo_service() {
  local output=$1 service_pid
  "${build:-build}/tools/vor-service" --port 0 --account 10001:demo-pass --interval 5 >"$output" &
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
