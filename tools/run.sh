#!/usr/bin/env bash
# The client's main job: builds it, starts the bundled demo service on a free loopback port
# with the demo account, and runs the client against it over HTTP as examples/service.vor
# tells, printing the transcript of what the user and the service see.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vor-sim vor-service >/dev/null

source tools/background.sh
source tools/demo_service.sh
start_demo_service "$work/service.log"

status=0
{ echo "route sms.example.com 127.0.0.1:$port"; cat examples/service.vor; } | build/tools/vor-sim || status=$?
exit "$status"
