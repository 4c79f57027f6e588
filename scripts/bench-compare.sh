#!/usr/bin/env bash
# Compares the benchmarks of two commits on this machine, in one session.
#
#   bash scripts/bench-compare.sh BASE [HEAD] [--runs N] [--filter REGEX] [--only NAMES] [--work DIR] [--keep]
#
# Builds BASE and HEAD (default: HEAD, the commit checked out) with the release preset, each in a
# git worktree of its own under a temporary folder, then runs their benchmark programs (bench/)
# interleaved: run 1 base then head, run 2 head then base, and so on, so that the machine's load
# falls on both alike. Prints each figure's ratio head/base (below 1: head is faster or smaller)
# as the median over the runs, with the lowest and highest of the runs' ratios. Figures are each
# benchmark's CPU time and its counters (speed, frame_ms, ...); on a shared machine only ratios
# mean something.
#   --runs N       runs of each program per commit (default 5)
#   --filter RE    passed to the programs as --benchmark_filter
#   --only NAMES   programs to run, comma separated (battle_bench,workload_bench); default all
#                  the programs both commits have
#   --work DIR     where the worktrees and builds go (default: a new folder in $TMPDIR)
#   --keep         keep them afterwards (a second comparison of the same commits builds nothing)
set -euo pipefail

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit "${1:-2}"; }

base="" head="" runs=5 filter="" only="" work="" keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) usage 0 ;;
    -*) echo "bench-compare: unknown option $1" >&2; usage ;;
    *) if [ -z "$base" ]; then base="$1"; elif [ -z "$head" ]; then head="$1"; else usage; fi; shift ;;
  esac
done
[ -n "$base" ] || usage
[ -n "$head" ] || head=HEAD
case "$runs" in ''|*[!0-9]*|0) echo "bench-compare: --runs is a whole number from 1" >&2; exit 2 ;; esac

repo=$(git rev-parse --show-toplevel)
base_id=$(git -C "$repo" rev-parse --verify "$base^{commit}") || { echo "bench-compare: no commit $base" >&2; exit 2; }
head_id=$(git -C "$repo" rev-parse --verify "$head^{commit}") || { echo "bench-compare: no commit $head" >&2; exit 2; }

if [ -z "$work" ]; then work=$(mktemp -d "${TMPDIR:-/tmp}/bench-compare.XXXXXX"); fi
mkdir -p "$work"
cleanup() {
  if [ "$keep" = 0 ]; then
    for side in base head; do
      [ -d "$work/$side" ] && git -C "$repo" worktree remove --force "$work/$side" 2>/dev/null || true
    done
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# Checks a commit out into $work/SIDE (again only when it changed) and builds its benchmarks.
build() {
  local side=$1 id=$2 tree="$work/$1"
  if [ -d "$tree" ] && [ "$(git -C "$tree" rev-parse HEAD 2>/dev/null)" != "$id" ]; then
    git -C "$repo" worktree remove --force "$tree"
  fi
  [ -d "$tree" ] || git -C "$repo" worktree add --detach --quiet "$tree" "$id"
  local targets=()
  for src in "$tree"/bench/*.cpp; do targets+=("bench_$(basename "$src" .cpp)"); done
  echo "bench-compare: building $side ($(git -C "$repo" log -1 --format='%h %s' "$id"))" >&2
  # Relative paths in the compiler cache's keys: the two trees share what they compile alike.
  (cd "$tree" && export CCACHE_BASEDIR="$work" && cmake --preset release >/dev/null &&
    cmake --build --preset release --target "${targets[@]}" >/dev/null)
}
build base "$base_id"
build head "$head_id"

programs=()
for src in "$work"/base/bench/*.cpp; do
  name=$(basename "$src" .cpp)
  [ -x "$work/head/build/release/bench/bench_$name" ] || continue
  if [ -n "$only" ] && ! [[ ",$only," == *",$name,"* ]]; then continue; fi
  programs+=("$name")
done
[ ${#programs[@]} -gt 0 ] || { echo "bench-compare: no benchmark program to compare" >&2; exit 1; }

out="$work/results"
rm -rf "$out"
mkdir -p "$out"
args=(--benchmark_format=json)
[ -z "$filter" ] || args+=("--benchmark_filter=$filter")
for ((run = 1; run <= runs; run++)); do
  if ((run % 2)); then order=(base head); else order=(head base); fi
  for name in "${programs[@]}"; do
    for side in "${order[@]}"; do
      echo "bench-compare: run $run/$runs $name ($side)" >&2
      "$work/$side/build/release/bench/bench_$name" "${args[@]}" >"$out/$side-$name-$run.json" 2>/dev/null ||
        { echo "bench-compare: bench_$name of $side failed" >&2; exit 1; }
    done
  done
done

python3 - "$out" "$(git -C "$repo" log -1 --format=%h "$base_id")" "$(git -C "$repo" log -1 --format=%h "$head_id")" <<'EOF'
import glob, json, os, re, statistics, sys

out, base, head = sys.argv[1:4]
skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
        "real_time", "time_unit", "family_index", "per_family_instance_index", "label", "error_occurred",
        "error_message", "aggregate_name", "aggregate_unit"}
# figures[(program, benchmark, figure)][side] = [value per run]
figures = {}
for path in glob.glob(os.path.join(out, "*.json")):
    side, program, run = re.match(r"(base|head)-(.+)-(\d+)\.json$", os.path.basename(path)).groups()
    for b in json.load(open(path)).get("benchmarks", []):
        if b.get("run_type") == "aggregate" or b.get("error_occurred"):
            continue
        for key, value in b.items():
            if key in skip or not isinstance(value, (int, float)):
                continue
            name = "cpu " + b.get("time_unit", "ns") if key == "cpu_time" else key
            figures.setdefault((program, b["name"], name), {}).setdefault(side, {})[int(run)] = float(value)

print(f"head {head} / base {base}: median ratio over the runs [lowest, highest]")
width = max((len(f"{p}  {b}  {f}") for p, b, f in figures), default=10)
last = None
for (program, bench, fig) in sorted(figures):
    sides = figures[(program, bench, fig)]
    runs = sorted(set(sides.get("base", {})) & set(sides.get("head", {})))
    if not runs:
        continue
    pairs = [(sides["base"][r], sides["head"][r]) for r in runs]
    if all(b == 0 and h == 0 for b, h in pairs):
        continue
    ratios = [h / b for b, h in pairs if b != 0]
    label = f"{program}  {bench}  {fig}"
    if program != last:
        print()
        last = program
    bm = statistics.median(b for b, _ in pairs)
    hm = statistics.median(h for _, h in pairs)
    if not ratios:
        print(f"{label:<{width}}  base {bm:.4g}  head {hm:.4g}")
        continue
    print(f"{label:<{width}}  {statistics.median(ratios):6.3f}  [{min(ratios):.3f}, {max(ratios):.3f}]"
          f"  base {bm:.4g}  head {hm:.4g}")
EOF
