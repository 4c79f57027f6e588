#!/usr/bin/env bash
# Measures what a player feels in a window and prints one JSON object:
#   startupMs           start-up to the end of the first drawn frame (--level 163 --stats)
#   firstBattleMs       that run's first scene, level 163, from its load to its first frame
#   menuToBattleMs      the menu's level button path (loading panel, asynchronous load) to
#                       level 163, each round; the first is the one with nothing cached
#   menuToBattleLoadMs  the same rounds from the level button to the battle's first frame,
#                       the loading panel's frames included
#   battleToMenuMs      back to the menu, each round
#   peakResidentMb      {"battle": level 163 for 20 s, "menu": the menu for 10 s}
# Usage: scripts/measure-window.sh [BUILD_DIR] [--rounds N] [--audio]
#   BUILD_DIR  a release build (default build/release)
#   --audio    with SDL's dummy audio device, so that music and sounds are made as on a
#              device with sound (without it, a machine with no sound card plays none)
# Runs under xvfb-run (software GL) when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
rounds=3
audio=0
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --audio) audio=1; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) build="$1"; shift ;;
  esac
done
game="$build/src/wallward"
timing="$build/src/wallward_switch_timing"
for b in "$game" "$timing"; do
  [ -x "$b" ] || { echo "measure-window: $b is missing (cmake --build --preset release)" >&2; exit 1; }
done
[ "$audio" = 1 ] && export SDL_AUDIODRIVER=dummy
run=()
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "measure-window: no display and no xvfb-run (apt-get install xvfb)" >&2; exit 1; }
  run=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident memory of one run, in kilobytes, and its --stats lines.
"${run[@]}" /usr/bin/time -f "%M" -o "$work/battle.rss" "$game" --level 163 --seconds 20 --stats \
  --store "$work/battle.db" >"$work/battle.out" 2>/dev/null
"${run[@]}" /usr/bin/time -f "%M" -o "$work/menu.rss" "$game" --scene Menu --seconds 10 \
  --store "$work/menu.db" >/dev/null 2>/dev/null
"${run[@]}" "$timing" --rounds "$rounds" >"$work/switches.json" 2>/dev/null

python3 - "$work" "$audio" <<'EOF'
import json, re, sys, datetime, os
work, audio = sys.argv[1], sys.argv[2] == "1"
stats = open(os.path.join(work, "battle.out")).read()
def ms(pattern):
    m = re.search(pattern, stats)
    return float(m.group(1)) if m else None
sw = json.load(open(os.path.join(work, "switches.json")))
rss = lambda name: round(int(open(os.path.join(work, name + ".rss")).read().split()[-1]) / 1024, 1)
print(json.dumps({
    "when": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
    "audio": audio,
    "startupMs": ms(r"start-up to the first frame: ([\d.]+) ms"),
    "firstBattleMs": ms(r'first scene "163": ([\d.]+) ms'),
    "menuToBattleMs": [round(s["ms"], 1) for s in sw["switches"] if s["from"] == "Menu"],
    "menuToBattleLoadMs": [round(v, 1) for v in sw.get("menuToBattleLoadMs", [])],
    "battleToMenuMs": [round(s["ms"], 1) for s in sw["switches"] if s["to"] == "Menu" and s["from"]],
    "peakResidentMb": {"battle": rss("battle"), "menu": rss("menu")},
}))
EOF
