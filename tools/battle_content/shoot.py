#!/usr/bin/env python3
"""Takes a headless screenshot of a battle: plays LEVEL with the sweep's upgrade
profile until an object named WHO appears ("-": at once), AFTER more seconds, then
saves OUT.   python3 tools/battle_content/shoot.py BINARY LEVEL WHO AFTER OUT [RAIN]
With RAIN, the arrow-rain button is pressed RAIN seconds before the screenshot."""
import json, subprocess, sys, os, tempfile
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sweep import profile
binary, level, who, after, out = sys.argv[1], int(sys.argv[2]), sys.argv[3], float(sys.argv[4]), sys.argv[5]
rain = float(sys.argv[6]) if len(sys.argv) > 6 else None
ints, floats = profile(level, False)
p = subprocess.Popen([binary, "--headless", "--drive", "--store", tempfile.mktemp()], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
def ask(c):
    p.stdin.write(c + "\n"); p.stdin.flush(); return json.loads(p.stdout.readline())
ask("prefs.set int GameMode100Idle 1"); ask(f"prefs.set int LevelReached {level-1}")
for k, v in ints.items(): ask(f"prefs.set int {k} {v}")
# The one-time offers stop a battle until they are answered; a screenshot skips them.
for k in ("TutoralUseSpecialLife", "TutoralUseSpecialArcher", "TutoralUseSpecialArow"): ask(f"prefs.set int {k} 1")
for k, v in floats.items(): ask(f"prefs.set float {k} {v}")
ask(f"load {level}")
t = 0
while t < 300:
    ask("run 0.5"); t += 0.5
    if who == "-" or ask(f'find "{who}"').get("paths"):
        break
if rain is not None and rain < after:
    ask(f"run {after - rain}")
    ask('click "[UI] Battle Interface/UI/ArrowRainButton"')
    ask(f"run {rain}")
else:
    ask(f"run {after}")
print(t, ask(f"screenshot {out}"))
ask("quit")
