"""The enemy roster: look, stats and behaviour of every kind, and the order in which
the kinds join the main map."""


def P(skin, cloth, metal="#8c8c9c", accent="#d8483b", eye=None):
    d = {"skin": skin, "cloth": cloth, "metal": metal, "accent": accent}
    if eye:
        d["eye"] = eye
    return d


BONE = "#e9e4d6"
SKIN = "#f0c9a0"
GOBLIN = "#7fb85a"
ORC = "#6f9a4e"

# name, slug, rig, scale, head, body, weapon, palette, attack, stats
# stats: hp, speed, dmg, rate, extra
ROSTER = [
    # ---- main kinds
    dict(name="[Enemy] M1 Basic Skeleton", slug="m1_basic_skeleton", rig="h", s=1.0, head="skull", body="ribs",
         weapon="sword", pal=P(BONE, "#6d6a7a"), attack="melee", hp=100, speed=1.6, dmg=15, rate=1.6, blood="dust"),
    dict(name="[Enemy] M2 Barbarian", slug="m2_barbarian", rig="h", s=1.12, head="helmet_horned", body="fur",
         weapon="axe", pal=P("#e0a878", "#6d4c2e", "#9a9aa8", "#e9e4d6"), attack="melee", hp=260, speed=1.4, dmg=28,
         rate=1.8, bw=1.15),
    dict(name="[Enemy] M3 Heavy Warrior", slug="m3_heavy_warrior", rig="h", s=1.18, head="helmet_full", body="plate",
         weapon="hammer", pal=P(SKIN, "#5a4a6a", "#a9aeb8", "#d8483b"), attack="melee", hp=2600, speed=1.0, dmg=45,
         rate=2.2, bw=1.2),
    dict(name="[Enemy] M4 Leight Warrior", slug="m4_leight_warrior", rig="h", s=1.0, head="helmet", body="leather",
         weapon="spear", pal=P(SKIN, "#3f6fb0", "#b8bcc4", "#f2b632"), attack="melee", hp=150, speed=2.4, dmg=16,
         rate=1.3),
    dict(name="[Enemy] M6 Peasant", slug="m6_peasant", rig="h", s=0.95, head="strawhat", body="tunic",
         weapon="pitchfork", pal=P(SKIN, "#a8883e", accent="#e8c96a"), attack="melee", hp=70, speed=1.8, dmg=10,
         rate=1.5),
    dict(name="[Enemy] M7 Evil Mage", slug="m7_evil_mage", rig="h", s=1.0, head="wizard", body="robe",
         weapon="staff", pal=P("#d9b8a0", "#8c2e3a", accent="#ff7a1a"), attack="range", hp=180, speed=1.3, dmg=35,
         rate=2.6, range=9, bullet="Enemy Fireball"),
    dict(name="[Enemy] M8 Mysterious Mage", slug="m8_mysterious_mage", rig="h", s=1.02, head="hood", body="robe",
         weapon="orbstaff", pal=P("#c0b0d8", "#4e3a7a", accent="#7fe0ff"), attack="range", hp=2200, speed=1.2, dmg=40,
         rate=2.8, range=10, bullet="Enemy Magic Orb"),
    dict(name="[Enemy] M12 Kamikaze Bomber", slug="m12_kamikaze_bomber", rig="h", s=0.95, head="goggles",
         body="bombbelt", weapon="bomb", pal=P(SKIN, "#6d5a44", accent="#ffd23f"), attack="melee", hp=120, speed=2.7,
         dmg=90, rate=3.0, die="BLOWUP"),
    dict(name="[Enemy] M13 Marksmen", slug="m13_marksmen", rig="h", s=1.0, head="hood", body="leather",
         weapon="bow", pal=P(SKIN, "#4e7a3e", accent="#d8483b"), attack="range", hp=140, speed=1.5, dmg=22, rate=2.0,
         range=11, bullet="Enemy Arrow"),
    dict(name="[Enemy] M14 Sharpshooter", slug="m14_sharpshooter", rig="h", s=1.0, head="tricorn", body="leather",
         weapon="musket", pal=P(SKIN, "#3a3a58", "#6d6a7a", "#f2b632"), attack="range", hp=450, speed=1.3, dmg=48,
         rate=3.2, range=13, bullet="Enemy Musket Ball"),
    dict(name="[Enemy] M15 Archerman", slug="m15_archerman", rig="h", s=0.98, head="hood", body="tunic",
         weapon="bow", pal=P(SKIN, "#7a6a3e", accent="#4e7a3e"), attack="range", hp=120, speed=1.6, dmg=18, rate=1.8,
         range=10, bullet="Enemy Arrow"),
    dict(name="[Enemy] Mini Warrior", slug="mini_warrior", rig="h", s=0.62, head="goblin", body="tunic",
         weapon="dagger", pal=P(GOBLIN, "#8a5a3c", accent="#d8483b"), attack="melee", hp=55, speed=2.8, dmg=8,
         rate=1.0, hs=1.25),
    dict(name="[Enemy] E2 (22)", slug="e2_22", rig="h", s=0.9, head="goblin", body="leather",
         weapon="club", pal=P(GOBLIN, "#6d4c2e", accent="#a8683a"), attack="melee", hp=140, speed=2.0, dmg=14,
         rate=1.4, hs=1.15),
    # Tough enough that splash, fire, poison and the boosters aimed at others cannot kill it by
    # accident: the fire wall and the poison cloud alone strike a walker for thousands a second.
    dict(name="[Enemy] E2_2", slug="e2_2", rig="h", s=0.85, head="villager", body="white", weapon="flag",
         pal=P(SKIN, "#f7f4ea", accent="#ffffff"), attack="none", hp=250000, speed=2.5, dmg=0, rate=9, spare=True,
         hs=1.1),
    dict(name="[Enemy] E4", slug="e4", rig="h", s=1.15, head="orc", body="fur", weapon="mace",
         pal=P(ORC, "#5a4030", "#8c8c9c", "#c9a16a"), attack="melee", hp=330, speed=1.5, dmg=30, rate=1.8, bw=1.2),
    dict(name="[Enemy] E4_2", slug="e4_2", rig="h", s=1.3, head="orc", body="plate", weapon="axe",
         pal=P("#c9a13a", "#7a5a1e", "#f2d060", "#ffd23f", "#e04b3a"), attack="melee", hp=5200, speed=1.3, dmg=55,
         rate=2.0, bw=1.25),
    dict(name="[Enemy] Pig 1", slug="pig_1", rig="b", s=0.8, head="pig", body=None, weapon=None,
         pal=P("#f2a5b0", "#f2a5b0", accent="#e07a8a"), attack="melee", hp=150, speed=3.0, dmg=5, rate=1.5),
    dict(name="[Enemy] Throw Bomber 1", slug="throw_bomber_1", rig="h", s=0.85, head="goggles", body="bombbelt",
         weapon="bomb", pal=P(GOBLIN, "#3f6fb0", accent="#f2b632"), attack="throw", hp=200, speed=1.6, dmg=60,
         rate=3.0, throw=7.5, bomb="Enemy Bomb", balloon=True),
    dict(name="[Enemy] Throw Bomber_2", slug="throw_bomber_2", rig="h", s=1.1, head="orc", body="bombbelt",
         weapon="bomb", pal=P(ORC, "#5a4a6a", accent="#e04b3a"), attack="throw", hp=3000, speed=1.2, dmg=120,
         rate=3.4, throw=7.0, bomb="Enemy Big Bomb"),
    dict(name="[Enemy] Flying One Eye", slug="flying_one_eye", rig="f", s=0.8, head=None, body=None, weapon=None,
         pal=P("#9a6ad1", "#6a4a9a", accent="#e04b3a", eye="#e04b3a"), attack="melee", hp=120, speed=2.2, dmg=14,
         rate=1.4),
    dict(name="[Enemy] Flying One Eye 1", slug="flying_one_eye_1", rig="f", s=0.9, head=None, body=None, weapon=None,
         pal=P("#5aa0a0", "#3a6a7a", accent="#ffd23f", eye="#ffd23f"), attack="range", hp=400, speed=2.0, dmg=24,
         rate=2.4, range=9, bullet="Enemy Eye Beam"),
    # ---- bosses
    dict(name="[BOSS] BOSS 1", slug="boss_1", rig="h", s=1.6, head="ogre", body="fur", weapon="club",
         pal=P("#b8a06a", "#6d4c2e", accent="#8a5a3c"), attack="melee", hp=2600, speed=0.9, dmg=80, rate=2.4, bw=1.35,
         boss=True),
    dict(name="[BOSS] BOSS 2", slug="boss_2", rig="h", s=1.7, head="troll", body="fur", weapon="axe",
         pal=P("#6a9a8a", "#4a4034", "#9a9aa8", "#5a7a5e"), attack="melee", hp=3400, speed=0.9, dmg=90, rate=2.4,
         bw=1.35, boss=True),
    dict(name="[BOSS] BOSS 3", slug="boss_3", rig="h", s=1.8, head="skull", body="ribs", weapon="bigsword",
         pal=P("#d8d0bc", "#4a4058", accent="#7fe0ff", eye="#7fe0ff"), attack="melee", hp=4200, speed=1.0, dmg=100,
         rate=2.4, boss=True, blood="dust"),
    dict(name="[BOSS] BOSS 6", slug="boss_6", rig="h", s=2.0, head="golem", body="plate", weapon="claw",
         pal=P("#8a8494", "#6a6474", "#9a94a4", "#7fe0ff", "#7fe0ff"), attack="melee", hp=5600, speed=0.7, dmg=130,
         rate=2.8, bw=1.5, boss=True, blood="dust"),
    dict(name="[BOSS] BOSS 7", slug="boss_7", rig="f", s=1.7, head=None, body=None, weapon=None,
         pal=P("#4e8a4e", "#2f6a3a", accent="#ffd23f", eye="#ffd23f"), attack="range", hp=5000, speed=1.2, dmg=90,
         rate=2.8, range=11, bullet="Boss Fireball", boss=True),
    dict(name="[BOSS] BOSS 7 (24)", slug="boss_7_24", rig="f", s=2.1, head=None, body=None, weapon=None,
         pal=P("#b83a3a", "#7a1e2a", accent="#ffd23f", eye="#ffe066"), attack="melee", hp=7600, speed=1.1, dmg=150,
         rate=2.6, boss=True),
    dict(name="[BOSS] BOSS 11", slug="boss_11", rig="h", s=1.85, head="minotaur", body="fur", weapon="axe",
         pal=P("#8a5a3c", "#4a3020", "#a9aeb8", "#f2b632"), attack="melee", hp=6800, speed=1.1, dmg=140, rate=2.4,
         bw=1.4, boss=True),
    dict(name="[BOSS] BOSS 21", slug="boss_21", rig="h", s=1.75, head="knight_dark", body="plate", weapon="bigsword",
         pal=P("#4a4a58", "#2e2a48", "#5a5a6e", "#8b4fd1", "#e04b3a"), attack="melee", hp=8200, speed=1.0, dmg=160,
         rate=2.4, bw=1.3, boss=True),
    dict(name="[BOSS] BOSS 22", slug="boss_22", rig="h", s=2.0, head="icegiant", body="fur", weapon="club",
         pal=P("#bfe0f4", "#7fa6c8", accent="#9fd8ff", eye="#2e7fd9"), attack="melee", hp=9500, speed=0.8, dmg=170,
         rate=2.8, bw=1.45, boss=True, nofreeze=True),
    dict(name="[BOSS] BOSS 23", slug="boss_23", rig="h", s=2.0, head="demon", body="plate", weapon="claw",
         pal=P("#c94a2e", "#5a1e1e", "#7a2e2e", "#2b2233", "#ffe066"), attack="melee", hp=9000, speed=0.9,
         dmg=150, rate=2.6, bw=1.4, boss=True, noburn=True, aura=True),
    dict(name="[BOSS] BOSS M5 Nightmare Rider", slug="boss_m5_nightmare_rider", rig="b", s=1.4, head="horse",
         body=None, weapon="spear", pal=P("#3a3448", "#2e2a48", "#8c8c9c", "#8b4fd1", "#e04b3a"), attack="melee",
         hp=3800, speed=1.8, dmg=90, rate=2.0, boss=True, rider=True),
    dict(name="[BOSS] BOSS M9 Undead Summoner", slug="boss_m9_undead_summoner", rig="h", s=1.5, head="hood",
         body="robe", weapon="orbstaff", pal=P("#b8c0a8", "#2e3a2e", accent="#7ed957", eye="#7ed957"),
         attack="range", hp=4600, speed=0.9, dmg=75, rate=2.4, range=11, bullet="Boss Soul Orb", boss=True),
    dict(name="[BOSS] BOSS M10 The Grim Reaper", slug="boss_m10_the_grim_reaper", rig="h", s=1.7, head="reaper",
         body="robe", weapon="scythe", pal=P(BONE, "#1e1a2a", accent="#e04b3a"), attack="melee", hp=6000, speed=1.2,
         dmg=130, rate=2.2, boss=True, blood="dust"),
    dict(name="[BOSS] BOSS M11 The Skeleton King", slug="boss_m11_the_skeleton_king", rig="h", s=1.8,
         head="crown_skull", body="ribs", weapon="bigsword", pal=P(BONE, "#6a2e8a", accent="#f2d060",
                                                                     eye="#e04b3a"),
         attack="melee", hp=7200, speed=1.0, dmg=120, rate=4.0, boss=True, blood="dust"),
    dict(name="[BOSS] BOSS M17", slug="boss_m17", rig="h", s=2.3, head="demon", body="plate", weapon="bigsword",
         pal=P("#7a2e5a", "#3a1e3a", "#5a2e4a", "#ffd23f", "#ffe066"), attack="melee", hp=10000, speed=0.8, dmg=150,
         rate=2.8, bw=1.5, boss=True),
    dict(name="[BOSS] BOSS M18", slug="boss_m18", rig="f", s=2.2, head=None, body=None, weapon=None,
         pal=P("#3a2e5a", "#1e1a34", accent="#e04b3a", eye="#ff4a4a"), attack="melee", hp=11000, speed=1.0,
         dmg=140, rate=2.6, boss=True),
]

BY_NAME = {e["name"]: e for e in ROSTER}

# The kind each main-map level introduces; every tenth level is a boss battle.
INTRODUCED = {
    1: "[Enemy] M1 Basic Skeleton", 3: "[Enemy] M6 Peasant", 6: "[Enemy] Mini Warrior",
    11: "[Enemy] M4 Leight Warrior", 13: "[Enemy] E2 (22)", 15: "[Enemy] M15 Archerman", 17: "[Enemy] E2_2",
    21: "[Enemy] M13 Marksmen", 23: "[Enemy] Pig 1", 26: "[Enemy] M2 Barbarian",
    31: "[Enemy] Flying One Eye", 35: "[Enemy] E4",
    41: "[Enemy] M7 Evil Mage", 45: "[Enemy] Throw Bomber 1",
    51: "[Enemy] M12 Kamikaze Bomber", 55: "[Enemy] M3 Heavy Warrior",
    61: "[Enemy] M14 Sharpshooter", 65: "[Enemy] Flying One Eye 1",
    71: "[Enemy] M8 Mysterious Mage", 75: "[Enemy] Throw Bomber_2",
    85: "[Enemy] E4_2",
}

BOSS_OF_LEVEL = {
    10: ["[BOSS] BOSS 1"], 20: ["[BOSS] BOSS 2"], 30: ["[BOSS] BOSS M5 Nightmare Rider"], 40: ["[BOSS] BOSS 3"],
    50: ["[BOSS] BOSS M9 Undead Summoner"], 60: ["[BOSS] BOSS 6"], 70: ["[BOSS] BOSS M10 The Grim Reaper"],
    80: ["[BOSS] BOSS 7"], 90: ["[BOSS] BOSS 11"], 100: ["[BOSS] BOSS M11 The Skeleton King"],
    110: ["[BOSS] BOSS 21"], 120: ["[BOSS] BOSS 7 (24)"], 130: ["[BOSS] BOSS 22"], 140: ["[BOSS] BOSS 23"],
    150: ["[BOSS] BOSS M17"], 160: ["[BOSS] BOSS M18"], 170: ["[BOSS] BOSS M17", "[BOSS] BOSS M18"],
}
