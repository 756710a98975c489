#!/usr/bin/env bash
# vor on a real X server ends through its own end, with 0, on SIGTERM, SIGINT or SIGHUP.
# Everything started here is stopped on every way out.
set -euo pipefail
vor=${1:?usage: x_end_signal.sh PATH_TO_VOR TERM|INT|HUP}
signal=${2:?usage: x_end_signal.sh PATH_TO_VOR TERM|INT|HUP}
# Without job control a background job would start with SIGINT ignored, and vor keeps a
# signal ignored that it was started with.
set -m

source "$(dirname "$0")/../../../tools/background.sh"
source "$(dirname "$0")/vor_on_x.sh"

start_x_session
start_vor

number=$(kill -l "$signal")
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$vor_pid/status")
(((0x$ignored >> (number - 1)) & 1)) && fail "vor was started with SIG$signal ignored: nothing to test"

kill -s "$signal" "$vor_pid"
expect_vor_ends_with_0 "after SIG$signal"
[ -z "$(icon_window)" ] || fail "the tray icon stayed after SIG$signal"
echo "x_end_signal: SIG$signal ended vor with 0"
