#!/usr/bin/env python3
"""Plays levels headless in full automatic mode through the driver and prints one
line per level: outcome, fortress health left, battle length. The upgrade profile
stands for what a player has bought by that level (or everything, with --maxed).

    python3 tools/battle_content/sweep.py BUILD/src/wallward [--maxed] [--jobs 4] [LEVEL ...]
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def profile(level, maxed):
    """Shop upgrades only (1000 coins each): archers and cannons up to three more, five
    steps of wall and of range. The in-battle elixirs are left out."""
    def count(steps):
        return sum(level >= s for s in steps)
    if maxed:
        return {"UpgradeArcher": 3, "UpgradeCannon": 3}, {"StrongWallExtra": 1.0, "LongShootExtra": 0.2}
    ints = {"UpgradeArcher": count((15, 40, 70)), "UpgradeCannon": count((25, 55, 90))}
    floats = {"StrongWallExtra": 0.2 * count((10, 30, 50, 80, 110)),
              "LongShootExtra": 0.04 * count((20, 45, 65, 95, 125))}
    return ints, floats


def play(binary, level, maxed, limit=400):
    ints, floats = profile(level, maxed)
    cmds = ["prefs.clear", "prefs.set int GameMode100Idle 1", "prefs.set int GameMode25Idle 0",
            f"prefs.set int LevelReached {min(level - 1, 170)}"]
    cmds += [f"prefs.set int {k} {v}" for k, v in ints.items()]
    cmds += [f"prefs.set float {k} {v}" for k, v in floats.items()]
    cmds += [f"load {level}"]
    for _ in range(limit // 10):
        cmds += ["run 10", "get GameManager GameManager State"]
    cmds += ["time", "get Fortress TheFortrest currentHealth", "get Fortress TheFortrest maxHealth",
             "get Spawner LevelEnemyManager currentSpawn", "get Spawner LevelEnemyManager totalEnemy", "quit"]
    with tempfile.TemporaryDirectory() as d:
        out = subprocess.run([binary, "--headless", "--drive", "--store", os.path.join(d, "s.db")],
                             input="\n".join(cmds) + "\n", capture_output=True, text=True, timeout=900).stdout
    answers = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
    states = [a.get("value") for a in answers if a.get("value") in ("Playing", "Success", "GameOver", "Menu")]
    end_index = next((i for i, s in enumerate(states) if s != "Playing"), None)
    length = (end_index + 1) * 10 if end_index is not None else None
    health, maxh, spawned, total = (a.get("value") for a in answers[-5:-1])
    return {"level": level, "result": states[-1] if states else "?", "length": length,
            "health": health / maxh if maxh else 0, "spawned": spawned, "total": total}


def main():
    args = sys.argv[1:]
    binary = args.pop(0)
    maxed = "--maxed" in args
    jobs = 4
    if "--jobs" in args:
        i = args.index("--jobs")
        jobs = int(args[i + 1])
        del args[i:i + 2]
    levels = [int(a) for a in args if a.isdigit()] or list(range(1, 171))
    with ThreadPoolExecutor(jobs) as ex:
        for r in ex.map(lambda L: play(binary, L, maxed), levels):
            print(json.dumps(r), flush=True)


if __name__ == "__main__":
    main()
