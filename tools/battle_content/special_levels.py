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
