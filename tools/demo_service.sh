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

# How often the service started here has been asked for an endpoint of the login area,
# whether more often than $2, and an order through its admin interface ($1, with curl's
# further arguments).
asked() { curl -sf "http://127.0.0.1:$port/admin/log" | grep -c "\"path\":\"[^\"]*/Login/$1\"" || true; }
asked_more() { [ "$(asked "$1")" -gt "$2" ]; }
admin() { curl -sf -X POST "http://127.0.0.1:$port/admin/$1" "${@:2}" >/dev/null; }

# The service asks the page of the user 10001 to have the client quit; the client, process
# $1 whose words are in the file $2, must end with 0.
expect_exit_on_request() {
  local pid=$1 log=$2 status=0
  admin exit --data-urlencode user=10001
  wait_for "vor's end" sh -c "! kill -0 $pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "vor exited with $status: $(grep -v '^\[' "$log" | tail -n 20)"
}

# The bytes of a text as the registry file holds them.
hex() { printf %s "$1" | od -An -tx1 | tr -d ' \n'; }

# The saved account in the configuration folder $1, as the client keeps it after a login
# with both boxes ticked: the user number $2, the digest of the password $3 and the
# automatic login.
save_automatic_login() {
  local folder=$1 user=$2 password=$3 key=$'80000002\tSoftware\\xiangling'
  mkdir -p -m 700 "$folder/vor"
  {
    printf '%s\n' "$key"
    printf '%s\t%s\tREG_SZ\t%s\n' "$key" UserId "$(hex "$user")"
    printf '%s\t%s\tREG_SZ\t%s\n' "$key" Password "$(hex "$(printf %s "$password" | md5sum | cut -d' ' -f1)")"
    printf '%s\t%s\tREG_SZ\t%s\n' "$key" AutoRun "$(hex 1)"
  } >"$folder/vor/registry"
  chmod 600 "$folder/vor/registry"
}
