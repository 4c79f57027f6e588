#!/usr/bin/env python3
"""Tunes the enemies' health level by level with the autoplay runner, on the lowest health the
fortress reaches in a battle (an upgraded fortress heals, so the health it ends with hides how
close the battle came). From FIRST_TUNED on a story level is kept inside a band:
  - too hard: "affordable" or "full" loses it, or its wall falls below DANGER_AFFORDABLE of its
    health or below DANGER_FULL at some point: its enemies get weaker, and the level never again
    gets as tough as it was then;
  - a walkover: the wall never drops below WALKOVER of its health, for a fully upgraded
    fortress from FIRST_FULL on (where the shop can be bought out) and for "affordable" before:
    its enemies get tougher.
Writes tuning.json (read by levels.py) and regenerates the content after each round.

    python3 tools/battle_content/tune.py BUILD/src/wallward [ROUNDS] [--only-losses] [--seeds 1,2]
                                        [--last 60] [--tougher 1.5]  (from the repository root)
With --only-losses it only weakens the levels that are too hard, until a round has none. With
several seeds a level is too hard when it is so with any seed, and a walkover when with all. With
--last 60 it plays and tunes levels 1-60 only (a quick round for worlds 4-6); --tougher sets the
step by which a walkover's enemies get tougher.
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
TUNING = os.path.join(HERE, "tuning.json")
FIRST_TUNED = 31          # worlds 1-3 are the gentle start
FIRST_FULL = 61           # the veterans start after level 60
WALKOVER = 0.95
DANGER_FULL = 500
DANGER_AFFORDABLE = 0.25
WEAKER, TOUGHER = 0.85, 1.2
LOW, HIGH = 0.3, 40.0


def play_all(binary, seed, last):
    """The "affordable" and "full" passes through levels 1-LAST, each one fresh player as in the
    balance report, played side by side in the runner's worker processes."""
    out = subprocess.run([binary, "--headless", "--autoplay", f"1-{last}", "--profile", "affordable,full",
                          "--seed", str(seed), "--jobs", "2"], capture_output=True, text=True).stdout
    rows = [json.loads(l) for l in out.splitlines() if l.startswith("{") and '"level"' in l]
    affordable = {r["level"]: r for r in rows if r["profile"] == "affordable"}
    full = {r["level"]: r for r in rows if r["profile"] == "full"}
    return affordable, full


def lowest(r):
    return r["lowest_health"] if r["result"] == "win" else 0


def share(r):
    return lowest(r) / max(1.0, r["max_health"])


def classify(affordable, full):
    """Levels too hard, and tuned levels that are walkovers."""
    hard = sorted(L for L in affordable
                  if share(affordable[L]) < DANGER_AFFORDABLE or lowest(full[L]) < DANGER_FULL)
    walkover = sorted(L for L in affordable
                      if L >= FIRST_TUNED and L not in hard and share(full[L] if L >= FIRST_FULL else affordable[L]) >= WALKOVER)
    return hard, walkover


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("rounds", nargs="?", type=int, default=4)
    ap.add_argument("--only-losses", action="store_true")
    ap.add_argument("--seeds", default="1")
    ap.add_argument("--last", type=int, default=170, choices=[*range(13, 61), 170])
    ap.add_argument("--tougher", type=float, default=TOUGHER)
    a = ap.parse_args()
    data = json.load(open(TUNING)) if os.path.exists(TUNING) else {}
    factor = {int(k): v for k, v in data.get("healthFactor", {}).items()}
    ceiling = {int(k): v for k, v in data.get("tooHardAt", {}).items()}
    for n in range(a.rounds):
        subprocess.run([sys.executable, os.path.join(HERE, "gen.py")], check=True, stdout=subprocess.DEVNULL)
        seeds = [int(x) for x in a.seeds.split(",")]
        with ThreadPoolExecutor(len(seeds)) as ex:
            per_seed = [classify(*played) for played in ex.map(lambda s: play_all(a.binary, s, a.last), seeds)]
        hard = sorted(set().union(*(set(h) for h, _ in per_seed)))
        walkover = sorted(set.intersection(*(set(w) for _, w in per_seed)) - set(hard))
        print(f"round {n + 1}: too hard {hard}; walkovers {len(walkover)} {walkover}", flush=True)
        for L in hard:
            if L >= FIRST_TUNED:
                ceiling[L] = min(ceiling.get(L, HIGH), factor.get(L, 1.0))
                factor[L] = max(LOW, factor.get(L, 1.0) * WEAKER)
        for L in [] if a.only_losses else walkover:
            # Halfway to the toughness that was too hard, if that is closer than a full step.
            f = factor.get(L, 1.0)
            factor[L] = min(HIGH, f * a.tougher, (f + ceiling[L]) / 2 if L in ceiling else HIGH)
        data["healthFactor"] = {str(k): round(v, 3) for k, v in sorted(factor.items()) if abs(v - 1) > 1e-9}
        data["tooHardAt"] = {str(k): round(v, 3) for k, v in sorted(ceiling.items())}
        with open(TUNING, "w") as f:
            json.dump(data, f, indent=1, sort_keys=True)
            f.write("\n")
        if a.only_losses and not hard:
            break
    subprocess.run([sys.executable, os.path.join(HERE, "gen.py")], check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
