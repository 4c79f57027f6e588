#!/usr/bin/env bash
# Soak run: battles back to back in one process under the sanitizer build. Fails on any
# sanitizer report, on a level that cannot be played, and on heap in use that grows
# from the early levels to the late ones (the runner's --soak check).
#
# Usage: scripts/soak.sh [LEVELS] [PROFILE]
#   LEVELS   level list as --autoplay takes it (default 1-170: every story level)
#   PROFILE  upgrade profile: none, affordable or full (default affordable)
# Output: build/soak/<levels>.jsonl (one line per level) and the summary on stdout.
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-1-170}"
profile="${2:-affordable}"

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target wallward >/dev/null
bin=build/sanitize/src/wallward

mkdir -p build/soak
out="build/soak/${levels//[,]/_}-$profile.jsonl"
# A small quarantine keeps the run's memory modest; growth is judged on the heap in use.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:quarantine_size_mb=32:malloc_context_size=20"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
echo "soak: levels $levels, profile $profile, sanitizer build"
status=0
"$bin" --headless --autoplay "$levels" --profile "$profile" --soak >"$out" || status=$?
tail -n 1 "$out"
if grep -q '"error"' "$out"; then
  echo "soak: some levels could not be played:" >&2
  grep '"error"' "$out" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "soak: failed (exit $status)" >&2
  exit "$status"
fi
echo "soak: passed; results in $out"
