#!/usr/bin/env python3
"""Per-world summary of the autoplay runner's story-level lines, for docs/battle_balance.md.

    ./build/release/src/wallward --headless --autoplay 1-170 --profile all > /tmp/story.jsonl
    python3 tools/battle_content/balance_table.py /tmp/story.jsonl

Per profile and world of ten levels: wins, mean stars, mean fortress health left, and, for
the profiles whose wall never changes within the run ("none" and "full"), how many battles
the fortress ended without a scratch."""
import json
import sys


def read(path):
    rows = {}
    with open(path) as f:
        for line in f:
            if line.startswith("{") and '"level"' in line:
                r = json.loads(line)
                if "error" not in r:
                    rows.setdefault(r["profile"], {})[r["level"]] = r
    return rows


def start_health(profile_rows):
    return max(r["health"] for r in profile_rows.values())


def main():
    rows = read(sys.argv[1])
    profiles = [p for p in ("none", "affordable", "full") if p in rows]
    print("| World | Levels | " + " | ".join(f"{p}: wins · stars · health · untouched" for p in profiles) + " |")
    print("|---:|:---|" + "|".join(":---" for _ in profiles) + "|")
    for w in range(17):
        levels = range(w * 10 + 1, w * 10 + 11)
        cells = []
        for p in profiles:
            rs = [rows[p][L] for L in levels if L in rows[p]]
            if not rs:
                cells.append("—")
                continue
            top = start_health(rows[p])
            wins = sum(r["result"] == "win" for r in rs)
            stars = sum(r["stars"] for r in rs) / len(rs)
            health = sum(r["health"] for r in rs) / len(rs)
            untouched = "—" if p == "affordable" else sum(r["result"] == "win" and r["health"] >= top for r in rs)
            cells.append(f"{wins}/{len(rs)} · {stars:.1f} · {health:.0f} · {untouched}")
        print(f"| {w + 1} | {levels[0]}–{levels[-1]} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
