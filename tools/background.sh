# Sourced by the scripts that start processes behind them. Makes the scratch folder `work`
# and the array `pids` that the other sourced scripts add their processes to; on the way
# out, whichever it is, stops those processes and removes the folder.

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
