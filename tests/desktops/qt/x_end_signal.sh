#!/usr/bin/env bash
# vor on a real X server ends through its own end, with 0, on SIGTERM, SIGINT or SIGHUP,
# on the desktop of the shape given (vor_on_x.sh: xembed, dbus or none).
# Everything started here is stopped on every way out.
set -euo pipefail
vor=${1:?usage: x_end_signal.sh PATH_TO_VOR TERM|INT|HUP xembed|dbus|none}
signal=${2:?usage: x_end_signal.sh PATH_TO_VOR TERM|INT|HUP xembed|dbus|none}
desktop=${3:?usage: x_end_signal.sh PATH_TO_VOR TERM|INT|HUP xembed|dbus|none}
# Without job control a background job would start with SIGINT ignored, and vor keeps a
# signal ignored that it was started with.
set -m

source "$(dirname "$0")/../../../tools/background.sh"
source "$(dirname "$0")/vor_on_x.sh"

start_desktop "$desktop"
start_vor

number=$(kill -l "$signal")
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$vor_pid/status")
(((0x$ignored >> (number - 1)) & 1)) && fail "vor was started with SIG$signal ignored: nothing to test"

kill -s "$signal" "$vor_pid"
expect_vor_ends_with_0 "after SIG$signal"
icon_present && fail "the tray icon stayed after SIG$signal"
echo "x_end_signal: SIG$signal ended vor with 0 on $desktop"
