"""Wave lists of every battle. Deterministic: each level draws from its own seeded
random source, so regenerating gives the same data."""
import json
import os
import random

from roster import BY_NAME, BOSS_OF_LEVEL, INTRODUCED

SPECIAL_KINDS = {"[Enemy] E2_2", "[Enemy] Pig 1", "[Enemy] Throw Bomber 1", "[Enemy] E4_2", "[Enemy] Throw Bomber_2"}


# How fast the later worlds press: extra share of enemies per level past 40, and the
# spawn interval (seconds between two enemies) that falls with the level number.
PRESSURE_GROWTH = 0.008
RATE_DROP = 0.011
MIN_RATE = 0.32
# Veterans: from HEALTH_FROM to HEALTH_UNTIL every enemy of a story level gets HEALTH_GROWTH more of its
# kind's health per level (the bonus targets and the villager to spare keep theirs).
HEALTH_FROM = 60
HEALTH_UNTIL = 170
HEALTH_GROWTH = 0.035
WALKER_HEALTH_GROWTH = 0.03
BOSS_HEALTH_GROWTH = 0.01
# Per-level corrections of the veterans' health found by tune.py from autoplay runs.
_TUNING_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tuning.json")
TUNING = {int(k): v for k, v in json.load(open(_TUNING_FILE)).get("healthFactor", {}).items()} \
    if os.path.exists(_TUNING_FILE) else {}
# Extra weight of shooting kinds per level past 90.
RANGED_GROWTH = 0.02


def slots(name):
    return max(1, round(BY_NAME[name]["hp"] / 160))


def group(name, count, rate, wait=1.5):
    return {"enemy": name, "numberEnemy": int(count), "rate": round(rate, 2), "wait": round(wait, 2)}


def kinds_until(level):
    return [n for l, n in sorted(INTRODUCED.items()) if l <= level and n not in SPECIAL_KINDS]


def intro_level(name):
    return min(l for l, n in INTRODUCED.items() if n == name)


def weight(name, L, newest):
    # The newest kinds lead; old cheap kinds fade out of the later worlds.
    age = L - intro_level(name)
    w = 4 if name in newest else (2 if age < 40 else 1)
    if age > 70 and slots(name) == 1:
        w *= 0.4
    # Late armies lean on shooters: a wall that kills every walker in the open field
    # still has to outlast their volleys.
    if BY_NAME[name]["attack"] in ("range", "throw"):
        w *= 1 + max(0, L - 90) * RANGED_GROWTH
    return w * (1.0 if slots(name) == 1 else 0.7)


def story_level(L):
    rnd = random.Random(L * 7919)
    pool = kinds_until(L)
    newest = [n for l, n in INTRODUCED.items() if L - 10 < l <= L and n not in SPECIAL_KINDS]
    total = round(6 + L * 0.5 + L * L * 0.0012)
    # The first levels of each world are a breather, its ninth the hardest ordinary one.
    step = (L - 1) % 10
    total = round(total * (0.85 + 0.04 * step))
    # From world 5 on the shop is bought out: the armies grow and close ranks instead.
    pressure = 1 + max(0, L - 40) * PRESSURE_GROWTH
    total = round(total * pressure)
    if L in BOSS_OF_LEVEL:
        total = round(total * 0.75)  # the boss is the battle
    rate = max(MIN_RATE, 2.0 - L * RATE_DROP)
    nwaves = 2 + (step >= 3) + (step >= 6)
    waves = []
    introduced = INTRODUCED.get(L)
    budget = total
    for w in range(nwaves):
        share = budget if w == nwaves - 1 else max(2, round(total / nwaves * rnd.uniform(0.8, 1.2)))
        budget -= share
        groups = []
        if w == 0 and introduced and introduced not in SPECIAL_KINDS:
            groups.append(group(introduced, 3 if slots(introduced) == 1 else 2, rate + 0.6, 1.0))
            share -= 3
        ngroups = 1 + (L > 8) + (L > 40 and rnd.random() < 0.6)
        for g in range(ngroups):
            if share <= 0:
                break
            weights = [weight(n, L, newest) for n in pool]
            kind = rnd.choices(pool, weights)[0]
            part = share if g == ngroups - 1 else max(1, share // 2)
            # Massed shooters overwhelm any wall: their groups stay small.
            if BY_NAME[kind]["attack"] in ("range", "throw"):
                cap = 8 + L // 25
            else:
                cap = round((16 + L // 15) * pressure)
            count = max(1, min(cap, round(part / slots(kind))))
            share -= count * slots(kind)
            groups.append(group(kind, count, rate * (1 + 0.25 * (slots(kind) - 1)), rnd.choice((1.0, 1.5, 2.0))))
        waves.append({"wait": 3 if w == 0 else rnd.choice((4, 5, 6)), "enemySpawns": groups})
    # The rarer kinds: someone to spare, bonus targets, rich champions.
    extra = []
    if L == 17 or (L > 17 and L % 7 == 3):
        extra.append(group("[Enemy] E2_2", 1, 1, 2))
    if L == 23 or (L > 23 and L % 9 == 5):
        extra.append(group("[Enemy] Pig 1", 1, 1, 1))
    if L == 45 or (L > 45 and L % 11 == 1):
        extra.append(group("[Enemy] Throw Bomber 1", 1, 1, 1))
    if L >= 75 and L % 8 == 3:
        extra.append(group("[Enemy] Throw Bomber_2", 1, 1, 2))
    if L >= 85 and L % 6 == 1:
        extra.append(group("[Enemy] E4_2", 1, 1, 2))
    if extra:
        waves[min(1, len(waves) - 1)]["enemySpawns"].extend(extra)
    if L in BOSS_OF_LEVEL:
        escort = [n for n in pool if slots(n) == 1][-2:] or pool[:1]
        # Two bosses come one after the other, not shoulder to shoulder.
        boss_groups = [group(b, 1, 4, 2 + 22 * i) for i, b in enumerate(BOSS_OF_LEVEL[L])]
        boss_groups.append(group(escort[0], 2 + L // 30, rate, 3))
        if len(escort) > 1:
            boss_groups.append(group(escort[1], 2 + L // 40, rate, 2))
        waves.append({"wait": 6, "enemySpawns": boss_groups})
    past = min(max(0, L - HEALTH_FROM), HEALTH_UNTIL - HEALTH_FROM)
    tuned = TUNING.get(L, 1.0)
    for w in waves:
        for g in w["enemySpawns"]:
            # Before the veterans only a tuned level's enemies change.
            if g["enemy"] in SPECIAL_KINDS or (not past and tuned == 1.0):
                continue
            # Shooters wear a wall down the longer they live; walkers that reach it
            # break it at once, so they toughen more slowly.
            kind = BY_NAME[g["enemy"]]
            growth = HEALTH_GROWTH if kind["attack"] in ("range", "throw") else WALKER_HEALTH_GROWTH
            if kind.get("boss"):
                growth = BOSS_HEALTH_GROWTH  # already the battle's centrepiece
            g["healthScale"] = round(max(0.5, (1 + past * growth) * tuned), 2)
    return waves


def all_story():
    return {L: story_level(L) for L in range(1, 171)}


def describe(waves):
    n = sum(g["numberEnemy"] for w in waves for g in w["enemySpawns"])
    return n
