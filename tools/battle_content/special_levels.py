"""Wave lists of the battles outside the main map: epic, legendary, discovered,
challenge, premium, switch, hidden challenge and the dodge round."""
from levels import group, slots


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


def pack(groups, rate=0.7, wait=3):
    """One wave whose groups follow each other closely: the army arrives as one body.
    Strong armies only threaten a fully upgraded fortress together; spread out, the
    boosters take them one by one."""
    return {"wait": wait, "enemySpawns": [group(k, c, rate, 1 if i == 0 else 0) for i, (k, c) in enumerate(groups)]}


B1, B2, B3, B6, B7, B11 = ("[BOSS] BOSS 1", "[BOSS] BOSS 2", "[BOSS] BOSS 3", "[BOSS] BOSS 6", "[BOSS] BOSS 7",
                           "[BOSS] BOSS 11")
B21, B22, B23, B724 = "[BOSS] BOSS 21", "[BOSS] BOSS 22", "[BOSS] BOSS 23", "[BOSS] BOSS 7 (24)"
M5, M9, M10, M11, M17, M18 = ("[BOSS] BOSS M5 Nightmare Rider", "[BOSS] BOSS M9 Undead Summoner",
                              "[BOSS] BOSS M10 The Grim Reaper", "[BOSS] BOSS M11 The Skeleton King",
                              "[BOSS] BOSS M17", "[BOSS] BOSS M18")


def special_levels():
    out = {}
    # Epic: the player's army storms the fortress. The army is chosen on the selection
    # screen: each of the three choices fills one group of the last wave (its count and
    # pacing are the screen's, per level and per kind), so the wave starts empty.
    army = {"wait": 3, "enemySpawns": [group(None, 0, 0, 0) for _ in range(3)]}
    epic = {lv: [army] for lv in (501, 503, 505, 507, 509, 511)}
    out.update(epic)
    # Legendary: opens at level 141; a vanguard, then a boss with a pack of heavy knights.
    legendary = {
        513: [pack([(HW, 8), (MK, 6)], 0.6), pack([(B6, 1), (B21, 6), (E4, 6)])],
        515: [pack([(HW, 8), (SS, 6)], 0.6), pack([(B7, 1), (B21, 6), (KB, 8)])],
        517: [pack([(E4, 8), (MM, 6)], 0.6), pack([(B22, 2), (B21, 5), (HW, 8)])],
        519: [pack([(E42, 4), (SS, 5)], 0.6), pack([(B23, 2), (B21, 4), (FE1, 8)])],
        521: [pack([(HW, 10), (MM, 8)], 0.6), pack([(M17, 3), (M11, 2), (B21, 8)])],
    }
    out.update(legendary)
    # The discovered levels are open from the first start: a fresh player's fortress.
    out[700] = mixed([[(SK, 8), (PE, 6)], [(LW, 6), (AR, 5)], [(BA, 4), (FE, 4)]], 1.2)
    out[701] = out[700]
    out[703] = mixed([[(E4, 6), (EM, 8)], [(BA, 6), (LW, 6), (AR, 8), (SS, 2)], [(E2, 6), (EM, 6), (B1, 1)]], 0.7)
    # Challenges open at level 61, each with a theme; each ends with a close pack.
    challenge = {
        # Archers only; no sharpshooters: their muskets outrange the wall's archers.
        705: [pack([(AR, 10)], 0.4), pack([(MK, 10)], 0.4, 5), pack([(SS, 6), (AR, 10)], 0.35, 5)],  # archers only
        707: [pack([(FE, 12)], 0.5), pack([(FE1, 8), (FE, 10)], 0.5, 5), pack([(B7, 1), (M18, 1), (FE1, 6)], 0.6, 5)],
        709: [pack([(BA, 10)], 0.5), pack([(HW, 10), (E4, 8)], 0.5, 5), pack([(E42, 4), (B11, 2), (B21, 5)], 0.6, 5)],
        711: [pack([(KB, 12)], 0.4), pack([(TB, 4), (KB, 12)], 0.4, 5), pack([(TB2, 5), (KB, 14)], 0.3, 5)],  # bombers
        713: [pack([(EM, 10)], 0.5), pack([(MM, 10), (EM, 8)], 0.5, 5), pack([(M9, 5), (B23, 1), (MM, 16)], 0.35, 5)],  # mages
        715: [pack([(B1, 2), (B2, 2), (B3, 2)], 1.0), pack([(M5, 2), (M10, 2)], 1.0, 5),
              pack([(B21, 6), (M17, 3), (B6, 2)], 0.6, 5)],                                           # boss rush
    }
    out.update(challenge)
    out[899] = mixed([[(SK, 10), (LW, 8)], [(BA, 6), (FE, 6), (MK, 3)], [(E4, 3), (B2, 1), (PE, 8)]], 1.0)
    # The switch level: the archers shoot only in the turns the player wins at the switch.
    # Sized for a player whose starting stock of arrow boosts is used up; with the stock a
    # fresh player barely gets touched.
    out[903] = [pack([(SK, 10), (PE, 8)], 0.6), pack([(BA, 5), (E4, 3)], 0.6, 5), pack([(E4, 2), (B2, 1), (BA, 4)], 0.6, 5)]
    # Sized so that a player who has just finished the challenges wins it with any seed tried.
    out[905] = [pack([(HW, 10), (SS, 8)], 0.5), pack([(E42, 5), (KB, 10), (FE1, 10)], 0.5, 5),
                pack([(M18, 2), (B23, 1), (B21, 3), (MM, 8)], 0.6, 5)]
    # The dodge round: a crowd that turns at every tap; the countdown decides it.
    out[907] = mixed([[(SK, 12), (MW, 10)], [(PE, 12), (LW, 10)], [(E2, 14), (SK, 14)]], 0.8, (2, 3, 3))
    return out
