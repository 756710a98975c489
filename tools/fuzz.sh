#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for a bounded time,
# starting from its seed corpus in fuzz/corpus/; fails on the first crash or broken
# property. Usage: tools/fuzz.sh [seconds per target, 30 by default] [seed]
# A seed makes the run repeat itself, as a gate must; without one each run explores anew.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
seed=${2:-0}

cmake -S . -B build-fuzz -DVOR_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)"

for seeds in fuzz/corpus/*/; do
  target=$(basename "$seeds")
  # New inputs go to a working corpus in the build folder; the committed seeds stay as they are.
  work=build-fuzz/corpus/$target
  artifacts=build-fuzz/artifacts/$target/
  mkdir -p "$work" "$artifacts"
  echo "== $target for ${seconds}s"
  UBSAN_OPTIONS=print_stacktrace=1 "build-fuzz/fuzz/$target" "$work" "$seeds" \
    -max_total_time="$seconds" -seed="$seed" -timeout=20 -rss_limit_mb=4096 -artifact_prefix="$artifacts" \
    >"build-fuzz/$target.log" 2>&1 && status=0 || status=$?
  grep -E '^(INFO: seed|Done|==[0-9]+==ERROR|SUMMARY)' "build-fuzz/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "build-fuzz/$target.log"
    echo "$target failed; the input is in $artifacts, the whole log in build-fuzz/$target.log"
    exit 1
  fi
done
