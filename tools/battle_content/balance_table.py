#!/usr/bin/env python3
"""Turns sweep.py's lines into a markdown table with a bar per level.
    python3 tools/battle_content/balance_table.py SWEEP.jsonl [MAXED.jsonl] > docs/battle_balance.md"""
import json
import sys


def read(path):
    with open(path) as f:
        return {r["level"]: r for r in (json.loads(l) for l in f if l.strip())}


def main():
    runs = read(sys.argv[1])
    maxed = read(sys.argv[2]) if len(sys.argv) > 2 else {}
    won = sum(r["result"] == "Success" for r in runs.values())
    print("# Battle balance (content sweep)\n")
    print("One headless run per main-map level in full automatic mode, with the shop upgrades a player can have "
          "bought by then (`tools/battle_content/sweep.py`: archers +1 at 15/40/70, cannons +1 at 25/55/90, wall "
          "+20% at 10/30/50/80/110, range +4% at 20/45/65/95/125; no elixirs, no boosters, no potions).")
    print(f"Won: {won} of {len(runs)}. Health is the fortress's health left at the end (negative: fell); the bar "
          "draws it in tenths. Length is in game seconds, rounded up to 10.\n")
    head = "| Level | Result | Health left | Length (s) | Enemies |"
    sep = "|---|---|---|---|---|"
    if maxed:
        head += " Maxed: health left |"
        sep += "---|"
    print(head + " Health |\n" + sep + "---|")
    for lv in sorted(runs):
        r = runs[lv]
        h = max(0.0, r["health"])
        bar = "█" * round(h * 10) + "·" * (10 - round(h * 10))
        row = f"| {lv} | {r['result']} | {r['health']:.2f} | {r['length']} | {r['total']} |"
        if maxed:
            m = maxed.get(lv)
            row += f" {m['health']:.2f} |" if m else " |"
        print(row + f" `{bar}` |")


if __name__ == "__main__":
    main()
