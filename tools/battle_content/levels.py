"""Wave lists of every battle. Deterministic: each level draws from its own seeded
random source, so regenerating gives the same data."""
import random

from roster import BY_NAME, BOSS_OF_LEVEL, INTRODUCED

SPECIAL_KINDS = {"[Enemy] E2_2", "[Enemy] Pig 1", "[Enemy] Throw Bomber 1", "[Enemy] E4_2", "[Enemy] Throw Bomber_2"}


# How fast the later worlds press: extra share of enemies per level past 40, and the
# spawn interval (seconds between two enemies) that falls with the level number.
PRESSURE_GROWTH = 0.008
RATE_DROP = 0.011
MIN_RATE = 0.32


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
    total = round(total * (1 + max(0, L - 40) * PRESSURE_GROWTH))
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
            cap = (8 + L // 25) if BY_NAME[kind]["attack"] in ("range", "throw") else 16 + L // 15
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
    return waves


def mixed(kinds_counts, rate=1.2, waits=(3, 5, 5)):
    waves = []
    for i, groups in enumerate(kinds_counts):
        waves.append({"wait": waits[min(i, len(waits) - 1)],
                      "enemySpawns": [group(k, c, rate * (1 + 0.3 * (slots(k) - 1)), 1.5) for k, c in groups]})
    return waves


SK, PE, MW, LW, E2, AR = ("[Enemy] M1 Basic Skeleton", "[Enemy] M6 Peasant", "[Enemy] Mini Warrior",
                          "[Enemy] M4 Leight Warrior", "[Enemy] E2 (22)", "[Enemy] M15 Archerman")
MK, BA, FE, E4, EM, TB = ("[Enemy] M13 Marksmen", "[Enemy] M2 Barbarian", "[Enemy] Flying One Eye", "[Enemy] E4",
                          "[Enemy] M7 Evil Mage", "[Enemy] Throw Bomber 1")
KB, HW, SS, FE1, MM, TB2, E42 = ("[Enemy] M12 Kamikaze Bomber", "[Enemy] M3 Heavy Warrior", "[Enemy] M14 Sharpshooter",
                                 "[Enemy] Flying One Eye 1", "[Enemy] M8 Mysterious Mage", "[Enemy] Throw Bomber_2",
                                 "[Enemy] E4_2")


def special_levels():
    out = {}
    # Epic: the army that storms the fortress (the selection screen edits the last wave).
    epic = {
        501: [[(SK, 8), (PE, 4)], [(LW, 5), (BA, 3)], [(BA, 4), ("[BOSS] BOSS 1", 1)]],
        503: [[(E2, 8), (AR, 4)], [(MK, 4), (FE, 4)], [(E4, 4), ("[BOSS] BOSS 2", 1)]],
        505: [[(BA, 6), (FE, 5)], [(EM, 4), (KB, 4)], [(HW, 4), ("[BOSS] BOSS M5 Nightmare Rider", 1)]],
        507: [[(HW, 5), (SS, 4)], [(FE1, 5), (MM, 4)], [(TB2, 2), ("[BOSS] BOSS 3", 1)]],
        509: [[(E4, 6), (MM, 5)], [(HW, 6), (KB, 6)], [(E42, 2), ("[BOSS] BOSS 11", 1)]],
        511: [[(HW, 8), (SS, 6)], [(E42, 3), (TB2, 3)], [("[BOSS] BOSS 21", 1), ("[BOSS] BOSS M10 The Grim Reaper", 1)]],
    }
    for lv, w in epic.items():
        out[lv] = mixed(w, 1.0)
    legendary = {
        513: [[(BA, 6), (MK, 6)], [(E4, 5), (EM, 4)], [("[BOSS] BOSS 6", 1), (FE, 6)]],
        515: [[(HW, 6), (SS, 5)], [(FE1, 6), (KB, 5)], [("[BOSS] BOSS 7", 1), (MM, 4)]],
        517: [[(E4, 8), (MM, 6)], [(TB2, 3), (HW, 6)], [("[BOSS] BOSS 22", 1), (SS, 5)]],
        519: [[(E42, 3), (SS, 8)], [(KB, 8), (FE1, 8)], [("[BOSS] BOSS 23", 1), (HW, 6)]],
        521: [[(HW, 10), (MM, 8)], [(E42, 4), (TB2, 4)],
              [("[BOSS] BOSS M17", 1), ("[BOSS] BOSS M11 The Skeleton King", 1), (SS, 6)]],
    }
    for lv, w in legendary.items():
        out[lv] = mixed(w, 1.0)
    out[700] = mixed([[(SK, 8), (PE, 6)], [(LW, 6), (AR, 5)], [(BA, 4), (FE, 4)]], 1.2)
    out[701] = out[700]
    out[703] = mixed([[(E4, 6), (EM, 5)], [(HW, 5), (SS, 4)], [(MM, 4), ("[BOSS] BOSS M9 Undead Summoner", 1)]], 1.1)
    challenge = {
        705: [[(AR, 8)], [(MK, 8)], [(SS, 6), (AR, 6)]],                      # archers only
        707: [[(FE, 8)], [(FE1, 6), (FE, 6)], [("[BOSS] BOSS 7", 1), (FE1, 4)]],  # the sky
        709: [[(BA, 6)], [(HW, 6), (E4, 4)], [(E42, 2), ("[BOSS] BOSS 11", 1)]],  # heavy
        711: [[(KB, 8)], [(TB, 2), (KB, 8)], [(TB2, 4), (KB, 6)]],             # bombers
        713: [[(EM, 6)], [(MM, 6), (EM, 4)], [("[BOSS] BOSS M9 Undead Summoner", 1), (MM, 5)]],  # mages
        715: [[("[BOSS] BOSS 1", 1), ("[BOSS] BOSS 2", 1)], [("[BOSS] BOSS 3", 1), ("[BOSS] BOSS M5 Nightmare Rider", 1)],
              [("[BOSS] BOSS M10 The Grim Reaper", 1), ("[BOSS] BOSS 6", 1)]],       # boss rush
    }
    for lv, w in challenge.items():
        out[lv] = mixed(w, 1.1)
    out[899] = mixed([[(SK, 10), (LW, 8)], [(BA, 6), (FE, 6), (MK, 6)], [(HW, 4), ("[BOSS] BOSS 2", 1), (PE, 8)]], 0.9)
    out[903] = mixed([[(SK, 8), (PE, 6)], [(E2, 6), (LW, 6)], [(BA, 4), (E4, 3)]], 1.3)
    out[905] = mixed([[(HW, 8), (SS, 6)], [(E42, 4), (KB, 8), (FE1, 8)],
                      [("[BOSS] BOSS M18", 1), ("[BOSS] BOSS 23", 1), (MM, 6)]], 0.9)
    # The dodge round: a crowd that turns at every tap; the countdown decides it.
    out[907] = mixed([[(SK, 12), (MW, 10)], [(PE, 12), (LW, 10)], [(E2, 14), (SK, 14)]], 0.8, (2, 3, 3))
    return out


def all_story():
    return {L: story_level(L) for L in range(1, 171)}


def describe(waves):
    n = sum(g["numberEnemy"] for w in waves for g in w["enemySpawns"])
    return n
