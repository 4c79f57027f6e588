#!/usr/bin/env bash
# Runs every test binary of a built preset whole, each as one process, side by side. CTest
# runs each test on its own; this catches the tests that pass alone but not after others
# of their binary. Usage: scripts/test_whole.sh [debug|release|sanitize] (default debug)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
dir="build/$preset/tests"
logs="build/$preset/whole-tests"
mkdir -p "$logs"
bins=()
for b in "$dir"/test_*; do
  [[ -f "$b" && -x "$b" && "$b" != *.cmake ]] && bins+=("$b")
done
if [ "${#bins[@]}" -eq 0 ]; then
  echo "test_whole: no test binaries under $dir (build the $preset preset first)" >&2
  exit 1
fi
status=0
pids=()
for b in "${bins[@]}"; do
  "$b" --gtest_brief=1 >"$logs/$(basename "$b").log" 2>&1 &
  pids+=($!)
done
for i in "${!bins[@]}"; do
  name="$(basename "${bins[$i]}")"
  if wait "${pids[$i]}"; then
    echo "test_whole: $name passed"
  else
    echo "test_whole: $name FAILED when run whole; its output:" >&2
    tail -n 40 "$logs/$name.log" >&2
    status=1
  fi
done
exit "$status"
