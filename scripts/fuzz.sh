#!/usr/bin/env bash
# Runs the libFuzzer targets of the sanitizer build, each for SECONDS, on seed corpora made
# from the shipped files. A crash, leak or sanitizer report fails the run; the input that
# caused it is kept in build/fuzz/artifacts/.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  run time per target (default 30); CI runs a short slice
#   TARGET   names from fuzz/*.cpp (default: every target)
# Targets run one after another; start several runs, one target each, to use more cores.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

# Several runs may start at once (one target each): they build one after another.
mkdir -p build
(
  flock 9
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize --target wallward $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null
) 9>build/fuzz-build.lock
build=build/sanitize
work=build/fuzz
mkdir -p "$work/artifacts"

# Seeds: shipped content, the committed seeds, and a store and a replay the game writes itself.
seed_corpus() {
  local name="$1" dir="$work/corpus/$1"
  mkdir -p "$dir"
  if [ -d "fuzz/seeds/$name" ]; then cp -f fuzz/seeds/"$name"/* "$dir"/; fi
  case "$name" in
    content_reader)
      find content/scenes content/templates -name '*.json' -size -256k -exec cp -f {} "$dir"/ \; ;;
    driver_commands)
      # Every command of the protocol table in the driver's documentation, one per file.
      grep -o '^| `[^`]*`' docs/driver.md | sed 's/^| `//; s/`$//; s/\\|/ /g' | nl -nln | while read -r n cmd; do
        printf '%s\n' "$cmd" >"$dir/doc-$n.txt"
      done ;;
    replay_reader)
      "$build/src/wallward" --headless --seconds 0.5 --record "$dir/logo.replay" >/dev/null 2>&1 || true ;;
    preference_loader)
      rm -f "$dir/store.db"*
      printf 'prefs.set int Coins 5000\nprefs.set float Volume 0.5\nprefs.set string Name "Ann Lee"\nquit\n' |
        "$build/src/wallward" --headless --drive --store "$dir/store.db" >/dev/null 2>&1 || true
      rm -f "$dir/store.db-wal" "$dir/store.db-shm" ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for t in "${targets[@]}"; do
  seed_corpus "$t"
  log="$work/$t.log"
  echo "fuzz: $t for ${seconds}s"
  # The corpus folder grows with what the run finds; seeds are re-copied each time.
  if ! "$build/fuzz/fuzz_$t" "$work/corpus/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -max_len=65536 -artifact_prefix="$work/artifacts/$t-" -print_final_stats=1 >"$log" 2>&1; then
    echo "fuzz: $t FAILED; see $log" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" >&2 || tail -n 30 "$log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" | tr '\n' ' '
    echo
  fi
done
[ "$status" -eq 0 ] && echo "fuzz: passed" || echo "fuzz: failed" >&2
exit "$status"
