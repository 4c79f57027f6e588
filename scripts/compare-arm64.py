#!/usr/bin/env python3
"""Plays the same battles with the native and the arm64 game and fails where they disagree.

A driven battle (taps and swipes, recorded) must give the same answers on both and end with the same
state hash, and each build's recording must replay on the other to that hash. The balance runs
(autoplay of a sample of levels) must give the same figures, wall-clock time aside.
Used by scripts/cross-arm64.sh; run by hand as
  scripts/compare-arm64.py --native build/debug/src/wallward --arm64 build/arm64/src/wallward \\
      --emulator /usr/bin/qemu-aarch64 --work /tmp/cmp
"""
import argparse
import json
import os
import subprocess
import sys

# Steps of 1/60 s: the battle runs, the player swipes the mode up and the speed down, taps and
# casts in between, so the recording holds every kind of input the battle reads.
DRIVEN_INPUT = """step 300
pointer down 300 300
step 2
pointer up 300 300
step 200
swipe 600 200 600 450
step 400
pointer down 900 250
step 3
pointer up 900 250
step 300
swipe 600 500 600 250
step 1200
pointer down 200 500
step 2
pointer up 200 500
step 1500
hash
quit
"""
DRIVEN_LEVELS = [3, 57, 120]
BALANCE_LEVELS = "1,5,10,20,35,50,75,100,125,150,170"
BALANCE_PROFILES = "none,full"
# Measured on the machine that plays, not played: they may differ.
WALL_CLOCK = ("wall_seconds", "speed")


def run(cmd, stdin_text=None):
    p = subprocess.run(cmd, input=stdin_text, capture_output=True, text=True)
    if p.returncode != 0:
        sys.exit(f"compare-arm64: {' '.join(cmd)} failed ({p.returncode}):\n{p.stderr}")
    return [json.loads(line) for line in p.stdout.splitlines() if line.strip()]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--native", required=True)
    ap.add_argument("--arm64", required=True)
    ap.add_argument("--emulator", required=True)
    ap.add_argument("--work", required=True)
    a = ap.parse_args()
    games = {"native": [a.native], "arm64": [a.emulator, a.arm64]}
    failures = []

    for level in DRIVEN_LEVELS:
        answers, recordings = {}, {}
        for name, game in games.items():
            store = os.path.join(a.work, f"{name}-{level}.db")
            recordings[name] = os.path.join(a.work, f"{name}-{level}.replay")
            answers[name] = run(game + ["--headless", "--drive", "--level", str(level), "--seed", "7", "--store", store,
                                        "--record", recordings[name]], DRIVEN_INPUT)
        hashes = {name: lines[-2].get("hash") for name, lines in answers.items()}  # the answer before quit
        print(f"compare-arm64: level {level} driven: native {hashes['native']}, arm64 {hashes['arm64']}")
        if answers["native"] != answers["arm64"]:
            first = next(i for i, (n, m) in enumerate(zip(answers["native"], answers["arm64"])) if n != m)
            failures.append(f"level {level}: the driven session's answer {first} differs: "
                            f"{answers['native'][first]} / {answers['arm64'][first]}")
        # Each build replays the other's recording to the hash that session ended with.
        for player, recorder in (("arm64", "native"), ("native", "arm64")):
            replay = run(games[player] + ["--replay", recordings[recorder]])
            got = replay[0].get("hash") if replay else None
            if got != hashes[recorder]:
                failures.append(f"level {level}: the {recorder} recording replays on {player} to {got}, "
                                f"not {hashes[recorder]}")

    balance = {}
    for name, game in games.items():
        lines = run(game + ["--headless", "--autoplay", BALANCE_LEVELS, "--profile", BALANCE_PROFILES])
        balance[name] = [{k: v for k, v in line.items() if k not in WALL_CLOCK} for line in lines]
    for n, m in zip(balance["native"], balance["arm64"]):
        if n != m:
            failures.append(f"balance differs: native {n} / arm64 {m}")
    if len(balance["native"]) != len(balance["arm64"]):
        failures.append(f"balance: {len(balance['native'])} native lines, {len(balance['arm64'])} arm64 lines")
    results = [line for line in balance["native"] if "summary" not in line]
    print(f"compare-arm64: balance of {len(results)} runs (levels {BALANCE_LEVELS}, profiles {BALANCE_PROFILES}) "
          f"{'differs' if any(f.startswith('balance') for f in failures) else 'agrees'}")

    for f in failures:
        print("compare-arm64: " + f)
    if failures:
        sys.exit(1)
    print("compare-arm64: native and arm64 agree")


if __name__ == "__main__":
    main()
