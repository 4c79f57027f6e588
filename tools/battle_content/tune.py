#!/usr/bin/env python3
"""Tunes the veterans' health level by level with the autoplay runner: a story level that
the "affordable" or the "full" profile loses gets weaker veterans, a late level that a fully
upgraded fortress finishes untouched gets tougher ones. Writes tuning.json (read by
levels.py) and regenerates the content after each round.

    python3 tools/battle_content/tune.py BUILD/src/wallward [ROUNDS] [--only-losses]
                                                                     (from the repository root)
With --only-losses it only weakens lost levels, until a round loses none.
"""
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
TUNING = os.path.join(HERE, "tuning.json")
FIRST_TUNED = 61          # the veterans start after level 60
WEAKER, TOUGHER = 0.8, 1.25
LOW, HIGH = 0.4, 10.0
# "full" buys nothing between levels, so its levels are played in independent slices; each
# slice first plays levels 1-12, which use up the starting stock of arrow boosts as one long
# run would.
FULL_SLICES = ["1-60", "1-12,61-100", "1-12,101-135", "1-12,136-170"]


def run(binary, levels, profile):
    out = subprocess.run([binary, "--headless", "--autoplay", levels, "--profile", profile],
                         capture_output=True, text=True).stdout
    return [json.loads(l) for l in out.splitlines() if l.startswith("{") and '"level"' in l]


def play_all(binary):
    jobs = [("1-170", "affordable")] + [(s, "full") for s in FULL_SLICES]
    with ThreadPoolExecutor(len(jobs)) as ex:
        results = list(ex.map(lambda j: run(binary, *j), jobs))
    affordable = {r["level"]: r for r in results[0]}
    full = {}
    for slice_, rows in zip(FULL_SLICES, results[1:]):
        for r in rows:
            if slice_ == "1-60" or r["level"] > 12:
                full[r["level"]] = r
    return affordable, full


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    only_losses = "--only-losses" in sys.argv
    binary = args[0]
    rounds = int(args[1]) if len(args) > 1 else 4
    data = json.load(open(TUNING)) if os.path.exists(TUNING) else {}
    factor = {int(k): v for k, v in data.get("healthFactor", {}).items()}
    for n in range(rounds):
        subprocess.run([sys.executable, os.path.join(HERE, "gen.py")], check=True, stdout=subprocess.DEVNULL)
        affordable, full = play_all(binary)
        lost = sorted(L for L in range(1, 171) if affordable[L]["result"] != "win" or full[L]["result"] != "win")
        untouched = sorted(L for L in range(FIRST_TUNED, 171)
                           if L not in lost and full[L]["health"] >= 2000 and affordable[L]["health"] >= 1900)
        print(f"round {n + 1}: lost {lost}; untouched late levels {len(untouched)}", flush=True)
        for L in lost:
            if L >= FIRST_TUNED:
                factor[L] = max(LOW, factor.get(L, 1.0) * WEAKER)
        for L in [] if only_losses else untouched:
            factor[L] = min(HIGH, factor.get(L, 1.0) * TOUGHER)
        data["healthFactor"] = {str(k): round(v, 3) for k, v in sorted(factor.items()) if abs(v - 1) > 1e-9}
        with open(TUNING, "w") as f:
            json.dump(data, f, indent=1, sort_keys=True)
            f.write("\n")
        if only_losses and not lost:
            break
    subprocess.run([sys.executable, os.path.join(HERE, "gen.py")], check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
