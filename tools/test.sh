#!/usr/bin/env bash
# Builds the client and runs every test, does the same under the sanitizers, runs the
# tests that use threads under ThreadSanitizer, then fuzzes.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOR_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVOR_SANITIZE=ON -DVOR_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$jobs"

# Only the network worker, the demo service and the end-to-end road run threads; the other
# test binaries are not built here, and ctest's placeholders for them are left out.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DVOR_TSAN=ON -DVOR_WERROR=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target vor_net_tests vor_service_tests
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -E '_NOT_BUILT$'

# Every parser and file format under libFuzzer, a minute each, from a fixed seed so that a
# run's verdict can be repeated; longer runs with new seeds are how new faults are found.
bash tools/fuzz.sh 60 1
