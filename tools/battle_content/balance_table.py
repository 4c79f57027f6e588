#!/usr/bin/env python3
"""Per-world summary of the autoplay runner's story-level lines, for docs/battle_balance.md.

    ./build/release/src/wallward --headless --autoplay 1-170 --profile all --runs 3 > /tmp/story.jsonl
    python3 tools/battle_content/balance_table.py /tmp/story.jsonl

Per profile and world of ten levels, over every run: battles won, mean stars, mean lowest fortress
health (an upgraded fortress heals, so the health a battle ends with hides how close it came), and
walkovers: wins in which the fortress never fell below 95 % of its health."""
import json
import sys

WALKOVER = 0.95


def read(path):
    rows = {}
    with open(path) as f:
        for line in f:
            if line.startswith("{") and '"level"' in line:
                r = json.loads(line)
                if "error" not in r:
                    rows.setdefault(r["profile"], {}).setdefault(r["level"], []).append(r)
    return rows


def lowest(r):
    return r["lowest_health"] if r["result"] == "win" else 0


def walkover(r):
    return r["result"] == "win" and r["lowest_health"] >= WALKOVER * r["max_health"]


def main():
    rows = read(sys.argv[1])
    profiles = [p for p in ("none", "affordable", "full") if p in rows]
    print("| World | Levels | " + " | ".join(f"{p}: wins · stars · lowest · walkovers" for p in profiles) + " |")
    print("|---:|:---|" + "|".join(":---" for _ in profiles) + "|")
    for w in range(17):
        levels = range(w * 10 + 1, w * 10 + 11)
        cells = []
        for p in profiles:
            rs = [r for L in levels for r in rows[p].get(L, [])]
            if not rs:
                cells.append("—")
                continue
            wins = sum(r["result"] == "win" for r in rs)
            stars = sum(r["stars"] for r in rs) / len(rs)
            low = sum(lowest(r) for r in rs) / len(rs)
            cells.append(f"{wins}/{len(rs)} · {stars:.1f} · {low:.0f} · {sum(walkover(r) for r in rs)}")
        print(f"| {w + 1} | {levels[0]}–{levels[-1]} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
