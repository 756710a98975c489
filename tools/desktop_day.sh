#!/usr/bin/env bash
# The client's day on the real desktop: starts the demo service on a free loopback port
# with the demo account and runs the real client against it as examples/desktop.vor
# tells, with real input through the Qt driver, on the display and session bus it is
# given. Prints the transcript, the service's request log and the screenshots' paths.
# Fails when the client did not exit with 0, or when the delivered message brought no
# balloon. Usage: tools/desktop_day.sh BUILD_DIR SHOTS_DIR
set -euo pipefail
build=$(realpath "${1:?usage: desktop_day.sh BUILD_DIR SHOTS_DIR}")
shots=${2:?usage: desktop_day.sh BUILD_DIR SHOTS_DIR}
cd "$(dirname "$0")/.."

source tools/background.sh
trap 'exit 130' INT
trap 'exit 143' TERM
source tools/x_session.sh
source tools/demo_service.sh
start_demo_service "$work/service.log" "$build/tools/vor-service"

mkdir -p "$shots"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.webenginecontext=false}"
driver=0
{ echo "route sms.example.com 127.0.0.1:$port"; cat examples/desktop.vor; } |
  "$build/tools/vor-qt-sim" --shots "$shots" 2>"$work/driver.log" | tee "$work/transcript" || driver=$?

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
[ "$code" -eq 0 ] || exit "$code"
grep -q '"op":"modify".*"szInfo":"[^"]' "$work/transcript" || fail "the delivered message brought no balloon"
