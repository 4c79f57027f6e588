#!/usr/bin/env python3
"""Writes the battle content: enemy and battle templates, their animation data, the
art, the wave lists of every level and the shared battle scene.

    python3 tools/battle_content/gen.py        (from the repository root)

Everything it writes is committed; edit the tables here and run it again."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import art  # noqa: E402
import levels  # noqa: E402
import special_levels  # noqa: E402
import rigs  # noqa: E402
from roster import ROSTER  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
C = os.path.join(ROOT, "content")


def write(rel, text):
    path = os.path.join(C, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(rel, data, compact=False):
    write(rel, json.dumps(data, indent=None if compact else 1, ensure_ascii=False) + "\n")


def ref(p, component=None):
    d = {"ref": p}
    if component:
        d["component"] = component
    return d


def tpl(n):
    return {"template": n}


def r(v):
    return round(v, 3)


# ------------------------------------------------------------------ effects

def particles(**kw):
    d = {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "rate": 0, "duration": 0.5,
         "maxParticles": 40, "lifetimeMin": 0.3, "lifetimeMax": 0.6, "speedMin": 1.5, "speedMax": 4,
         "direction": 90, "spread": 360, "gravityModifier": 0.4, "sizeMin": 0.08, "sizeMax": 0.16,
         "sortingLayer": 45, "worldSpace": True}
    d.update(kw)
    return d


def fx(name, comps, children=None, layer="Effect", disable=0.6, pooled=True):
    # Pooled effects switch off for reuse; the ones made afresh at each death go away.
    t = {"name": name, "layer": layer, "components": comps + [
        {"type": "AutoDisableParticleSystemHelper", "OnlyDeactivate": pooled, "timeDisable": disable}]}
    if children:
        t["children"] = children
    return t


def burst(n, color_from, color_to, **kw):
    return particles(bursts=[{"time": 0, "count": n}],
                     colorOverLife=[{"t": 0, "color": color_from}, {"t": 1, "color": color_to}], **kw)


def effect_templates():
    T = {}
    T["FX Hit Spark"] = fx("FX Hit Spark", [burst(8, [1, 0.95, 0.5, 1], [1, 0.4, 0.1, 0])])
    T["FX Blood Spray"] = fx("FX Blood Spray", [burst(10, [0.75, 0.08, 0.1, 1], [0.45, 0.02, 0.05, 0],
                                                       gravityModifier=1.2, speedMax=3)])
    T["FX Bone Dust"] = fx("FX Bone Dust", [burst(10, [0.92, 0.9, 0.84, 1], [0.7, 0.7, 0.7, 0],
                                                   gravityModifier=0.6, speedMax=2.5)])
    for name, sprite in (("FX Blood Puddle", "battle/puddle_blood"), ("FX Dust Puddle", "battle/puddle_dust")):
        T[name] = fx(name, [], [{"name": "Puddle", "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "size": [0.9, 0.32], "sortingLayer": 25}]}], disable=4)
    T["FX Ice Shatter"] = fx("FX Ice Shatter", [burst(16, [0.8, 0.95, 1, 1], [0.5, 0.8, 1, 0], texture="",
                                                       shape="square", gravityModifier=1.0, speedMax=5)])
    T["FX Debris Gore"] = fx("FX Debris Gore", [burst(12, [0.7, 0.1, 0.1, 1], [0.4, 0.05, 0.05, 0],
                                                       shape="square", gravityModifier=1.4, speedMax=6,
                                                       sizeMin=0.12, sizeMax=0.25, lifetimeMax=1.0)], disable=1.2)
    T["FX Debris Bones"] = fx("FX Debris Bones", [burst(6, [1, 1, 1, 1], [1, 1, 1, 0], texture="battle/bone",
                                                         gravityModifier=1.4, speedMax=6, sizeMin=0.3, sizeMax=0.45,
                                                         lifetimeMax=1.0)], disable=1.2)
    T["FX Enemy Vanish"] = fx("FX Enemy Vanish", [burst(12, [0.75, 0.72, 0.8, 0.9], [0.6, 0.6, 0.65, 0],
                                                         gravityModifier=-0.2, speedMax=1.5, sizeMin=0.25,
                                                         sizeMax=0.5, lifetimeMax=0.9)], disable=1.0)
    T["FX Muzzle Flash"] = fx("FX Muzzle Flash", [burst(10, [1, 0.9, 0.4, 1], [0.6, 0.6, 0.6, 0], speedMax=3,
                                                         sizeMin=0.15, sizeMax=0.3, gravityModifier=-0.1)])
    T["FX Ball Impact"] = fx("FX Ball Impact", [burst(14, [1, 0.8, 0.3, 1], [0.4, 0.35, 0.3, 0], speedMax=4,
                                                       sizeMin=0.15, sizeMax=0.3)])
    T["FX Melee Impact"] = fx("FX Melee Impact", [burst(8, [0.85, 0.8, 0.7, 1], [0.6, 0.55, 0.5, 0], speedMax=2.5)])
    T["FX Bullet Burst"] = fx("FX Bullet Burst", [burst(8, [1, 0.6, 0.3, 1], [0.5, 0.2, 0.1, 0], speedMax=2.5)])
    # Deaths by kind (made afresh at each death, see DEATHS).
    T["FX Bone Crumble"] = fx("FX Bone Crumble", [
        burst(16, [0.9, 0.87, 0.8, 0.95], [0.75, 0.72, 0.66, 0], gravityModifier=-0.05, speedMin=0.3, speedMax=1.4,
              sizeMin=0.3, sizeMax=0.6, lifetimeMin=0.7, lifetimeMax=1.3, emitBox=[0.8, 1.2], emitOffset=[0, 0.8]),
        burst(7, [1, 1, 1, 1], [1, 1, 1, 0], texture="battle/bone", gravityModifier=1.2, speedMin=1.5, speedMax=4,
              direction=90, spread=140, sizeMin=0.22, sizeMax=0.36, lifetimeMax=0.9, emitOffset=[0, 0.9])],
        disable=1.4, pooled=False)
    T["FX Death Blood"] = fx("FX Death Blood", [
        burst(18, [0.78, 0.08, 0.1, 1], [0.45, 0.02, 0.05, 0], gravityModifier=1.3, speedMin=1.5, speedMax=3.5,
              direction=90, spread=150, sizeMin=0.1, sizeMax=0.2, emitOffset=[0, 1.0])], disable=0.9, pooled=False)
    T["FX Death Blast"] = fx("FX Death Blast", [
        burst(26, [1, 0.85, 0.3, 1], [0.35, 0.3, 0.3, 0], speedMax=5, sizeMin=0.2, sizeMax=0.45, lifetimeMax=0.8,
              gravityModifier=-0.1, emitOffset=[0, 0.7])],
        [{"name": "Flash", "position": [0, 0.7, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "battle/blast", "size": [2.2, 2.2], "sortingLayer": 44}]}],
        disable=0.45, pooled=False)
    T["FX Ash"] = fx("FX Ash", [
        burst(14, [0.22, 0.2, 0.22, 0.85], [0.3, 0.28, 0.3, 0], gravityModifier=-0.25, speedMin=0.3, speedMax=1.2,
              sizeMin=0.3, sizeMax=0.6, lifetimeMin=0.8, lifetimeMax=1.4, emitBox=[0.8, 1.0], emitOffset=[0, 0.7]),
        burst(10, [1, 0.6, 0.2, 1], [1, 0.3, 0.1, 0], texture="battle/flame", gravityModifier=-0.4, speedMin=0.5,
              speedMax=1.5, sizeMin=0.12, sizeMax=0.22, lifetimeMax=0.8, emitBox=[0.6, 0.8], emitOffset=[0, 0.6])],
        disable=1.5)
    T["FX Land Dust"] = fx("FX Land Dust", [
        burst(12, [0.75, 0.68, 0.58, 0.9], [0.6, 0.55, 0.5, 0], gravityModifier=-0.05, speedMin=0.8, speedMax=2.2,
              direction=90, spread=160, sizeMin=0.2, sizeMax=0.4, lifetimeMax=0.7)], disable=0.8)
    # A summoner's call: a ring of grave-green motes where the minion climbs out.
    T["FX Summon"] = fx("FX Summon", [
        burst(22, [0.55, 0.95, 0.4, 1], [0.2, 0.45, 0.2, 0], gravityModifier=-0.35, speedMin=0.6, speedMax=2.2,
              direction=90, spread=70, sizeMin=0.14, sizeMax=0.28, lifetimeMin=0.6, lifetimeMax=1.1,
              emitBox=[1.0, 0.1]),
        burst(10, [0.35, 0.3, 0.3, 0.8], [0.2, 0.18, 0.18, 0], gravityModifier=0.2, speedMin=1.0, speedMax=2.5,
              direction=90, spread=120, shape="square", sizeMin=0.08, sizeMax=0.16, lifetimeMax=0.7)],
        disable=1.2)
    T["FX Rescue"] = fx("FX Rescue", [burst(14, [1, 1, 0.7, 1], [1, 0.9, 0.4, 0], texture="battle/spark",
                                             gravityModifier=-0.3, sizeMin=0.2, sizeMax=0.35)], disable=1.0)
    for i, col in enumerate(([0.45, 0.9, 0.3, 1], [0.3, 0.9, 0.95, 1], [0.95, 0.3, 0.3, 1], [0.75, 0.35, 0.95, 1]), 1):
        T[f"FX Potion Splash {i}"] = fx(f"FX Potion Splash {i}", [burst(14, col, col[:3] + [0], speedMax=3.5,
                                                                         sizeMin=0.1, sizeMax=0.22)])
    for name, dmg, rad in (("Bomb Blast", 60, 1.5), ("Big Bomb Blast", 150, 1.9)):
        T[name] = fx(name, [
            {"type": "CircleCollider2D", "radius": rad, "isTrigger": True},
            {"type": "GiveDamageToTarget", "Damage": dmg, "targetLayer": ["Fortress"]},
            burst(24, [1, 0.85, 0.3, 1], [0.35, 0.3, 0.3, 0], speedMax=5, sizeMin=0.2, sizeMax=0.45,
                  lifetimeMax=0.8, gravityModifier=-0.1)],
            [{"name": "Flash", "components": [{"type": "SpriteRenderer", "sprite": "battle/blast",
                                               "size": [rad * 1.6, rad * 1.6], "sortingLayer": 44}]}], disable=0.45)
    return T


BULLETS = {
    "Enemy Fireball": ("battle/fireball_red", [0.7, 0.42], 8, 35, 0.2),
    "Enemy Magic Orb": ("battle/orb_blue", [0.5, 0.5], 7, 40, 0.22),
    "Enemy Arrow": ("battle/enemy_arrow", [0.9, 0.18], 13, 22, 0.12),
    "Enemy Musket Ball": ("battle/musket_ball", [0.36, 0.18], 18, 48, 0.1),
    "Enemy Eye Beam": ("battle/fireball_yellow", [0.6, 0.36], 10, 24, 0.2),
    "Boss Fireball": ("battle/fireball_red", [1.3, 0.8], 8, 90, 0.35),
    "Boss Soul Orb": ("battle/orb_green", [0.8, 0.8], 7, 75, 0.32),
}


# What a shot sounds like on the wall: an arrow in the timber, heavy shots on stone.
BULLET_HIT = {"Enemy Arrow": "sfx/arrow_hit_wood", "Enemy Musket Ball": "sfx/fortress_hit",
              "Boss Fireball": "sfx/fortress_hit", "Boss Soul Orb": "sfx/fortress_hit"}


def bullet_templates(damage_of):
    T = {}
    for name, (sprite, size, speed, dmg, rad) in BULLETS.items():
        T[name] = {"name": name, "layer": "EnemyBullet", "components": [
            {"type": "CircleCollider2D", "radius": rad, "isTrigger": True},
            {"type": "SimpleProjectile", "Speed": speed, "Damage": damage_of.get(name, dmg),
             "LayerCollision": ["Fortress", "Arrow"], "timeToLive": 4, "DestroyEffect": tpl("FX Bullet Burst"),
             "soundHitEnemy": BULLET_HIT.get(name, "fortress_hit"), "soundHitEnemyVolume": 0.4,
             "soundHitNothing": "sfx/projectile_blocked", "soundHitNothingVolume": 0.4}],
            "children": [{"name": "Image", "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "size": size, "sortingLayer": 42}]}]}
    for name, blast, sprite, size in (("Enemy Bomb", "Bomb Blast", "battle/bomb", 0.45),
                                      ("Enemy Big Bomb", "Big Bomb Blast", "battle/bomb_big", 0.65)):
        T[name] = {"name": name, "layer": "EnemyBullet", "components": [
            {"type": "Rigidbody2D", "gravityScale": 1, "mass": 1},
            {"type": "CircleCollider2D", "radius": r(size * 0.42)},
            {"type": "EnemyBomb", "explosion": tpl(blast), "explodeOn": ["Ground", "Fortress", "Platform"],
             "fuseTime": 4, "soundExplode": "bomb_explode", "soundExplodeVolume": 0.7}],
            "children": [{"name": "Image", "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "size": [size, size * 1.1], "sortingLayer": 42}]}]}
    return T


# ------------------------------------------------------------------ enemies

# Kinds that call minions, keyed by the kind's name: what they call, how many may live
# at once and in all, the pause between calls and how far ahead the minion appears.
MINIONS = {
    "[BOSS] BOSS M9 Undead Summoner": dict(minion="[Enemy] M1 Basic Skeleton", live=3, total=8, delay=(5.0, 8.0),
                                           distance=(1.6, 3.2)),
}


def death_of(e):
    """How a kind dies: the effect made at the body, and its death sound."""
    boss = e.get("boss", False)
    if "Bomber" in e["name"]:
        return "FX Death Blast", "bomb_explode"
    if e.get("blood") == "dust":
        return "FX Bone Crumble", "enemy_die_bones"
    return "FX Death Blood", "boss_die" if boss else "enemy_die"


def hit_sounds(e):
    """An arrow on bone, on armour or on a body, and the grunt of the living."""
    if e.get("blood") == "dust":
        return ["hit"]
    if e.get("body") == "plate":
        return ["sfx/arrow_hit_armour_1", "sfx/arrow_hit_armour_2"]
    return ["sfx/arrow_hit_flesh_1", "sfx/arrow_hit_flesh_2", "sfx/arrow_hit_flesh_3", "sfx/enemy_hit_1",
            "sfx/enemy_hit_2", "sfx/enemy_hit_3"]


def die_sounds(e, sound):
    # Ordinary warriors fall with one of several groans; bones, bombers and bosses have their own.
    if sound == "enemy_die":
        return ["enemy_die", "sfx/enemy_death_1", "sfx/enemy_death_2", "sfx/enemy_death_3"]
    return [sound]


def flies(e):
    return e["rig"] == "f" or e.get("balloon", False)


def minion_caller(e):
    m = MINIONS.get(e["name"])
    if not m:
        return None
    return {"type": "EnemyCallMinion", "minion": tpl(m["minion"]), "layerAsGround": ["Ground", "Platform"],
            "delayCallMin": m["delay"][0], "delayCallMax": m["delay"][1], "distanceMin": m["distance"][0],
            "distanceMax": m["distance"][1], "numberMinionMax": m["live"], "numberMinionTotalMax": m["total"],
            "callFX": tpl("FX Summon"), "soundCall": ["summon_call", "sfx/enemy_spawn_burrow"], "soundCallVol": 0.55, "minionRises": True,
            "minionRiseTime": 1.0}


def enemy_parts_art(e):
    slug, p = e["slug"], e["pal"]
    base = f"art/enemies/{slug}"
    if e["rig"] == "h":
        write(f"{base}/head.svg", art.head_svg(e["head"], p))
        write(f"{base}/body.svg", art.body_svg(e["body"], p))
        limb = p["skin"] if e["body"] in ("ribs",) else p["cloth"]
        hand = p["skin"]
        write(f"{base}/arm.svg", art.limb_svg(limb, 20, 64, hand))
        legc = p["skin"] if e["body"] == "ribs" else art.shade(p["cloth"], 0.7)
        if e["body"] == "robe":
            legc = art.shade(p["cloth"], 0.8)
        write(f"{base}/leg.svg", art.limb_svg(legc, 22, 70))
        if e["weapon"]:
            write(f"{base}/weapon.svg", art.weapon_svg(e["weapon"], p))
        if e.get("balloon"):
            write(f"{base}/balloon.svg", art.balloon_svg(p["accent"]))
    elif e["rig"] == "f":
        write(f"{base}/body.svg", art.flyer_body_svg(p))
        write(f"{base}/wing.svg", art.wing_svg(p))
    else:
        write(f"{base}/body.svg", art.beast_body_svg(p))
        write(f"{base}/head.svg", art.beast_head_svg(e["head"], p))
        write(f"{base}/leg.svg", art.beast_leg_svg(p))
        if e.get("rider"):
            write(f"{base}/rider_body.svg", art.body_svg("plate", p))
            write(f"{base}/rider_head.svg", art.head_svg("knight_dark", p))
            write(f"{base}/arm.svg", art.limb_svg(p["metal"], 20, 64, p["metal"]))
            write(f"{base}/weapon.svg", art.weapon_svg(e["weapon"], p))


def box(name, center, size, layer="Enemy", comps=(), trigger=True, active=True):
    o = {"name": name, "layer": layer, "position": [r(center[0]), r(center[1]), 0], "components": [
        {"type": "BoxCollider2D", "size": [r(size[0]), r(size[1])], "isTrigger": trigger}] + list(comps)}
    if not active:
        o["active"] = False
    return o


def zone(name, part, center, size):
    return box(name, center, size, comps=[{"type": "CharacterBodyPart", "owner": ref("."), "_bodyPart": part}])


def enemy_template(e):
    s, rig = e["s"], e["rig"]
    hs, bw = e.get("hs", 1.0), e.get("bw", 1.0)
    flying = rig == "f" or e.get("balloon")
    boss = e.get("boss", False)
    if rig == "h":
        bones = rigs.humanoid_bones(e["slug"], s, e["weapon"], hs, bw)
        height = 1.77 * s + 0.6 * s * hs
        root = ([0.62 * s * bw, height], [0, height / 2])
        eye = (-0.2 * s, 1.25 * s)
        zones = [zone("Head", "HEAD", (0, 1.77 * s + 0.3 * s * hs), (0.5 * s * hs, 0.55 * s * hs)),
                 zone("Body", "BODY", (0, 1.35 * s), (0.6 * s * bw, 0.8 * s)),
                 zone("Legs", "LEG_LEFT", (0, 0.5 * s), (0.5 * s, 0.95 * s))]
        front = 0.31 * s * bw
    elif rig == "f":
        bones = rigs.flyer_bones(e["slug"], s)
        height = 1.25 * s
        root = ([0.95 * s, 1.0 * s], [0, 0.7 * s])
        eye = (-0.3 * s, 0.7 * s)
        zones = [zone("Head", "HEAD", (-0.2 * s, 0.72 * s), (0.42 * s, 0.42 * s)),
                 zone("Body", "BODY", (0.12 * s, 0.7 * s), (0.78 * s, 0.85 * s))]
        front = 0.48 * s
    else:
        rider = e.get("rider", False)
        bones = rigs.beast_bones(e["slug"], s, rider, e.get("weapon"))
        height = (2.6 if rider else 1.25) * s
        root = ([1.5 * s, height], [0, height / 2])
        eye = (-0.8 * s, 0.85 * s)
        head = ((0.05 * s, 1.95 * s), (0.45 * s, 0.45 * s)) if rider else ((-0.95 * s, 0.95 * s), (0.5 * s, 0.5 * s))
        zones = [zone("Head", "HEAD", head[0], head[1]),
                 zone("Body", "BODY", (0, (1.2 if rider else 0.78) * s), (1.3 * s, (1.2 if rider else 0.7) * s)),
                 zone("Legs", "LEG_LEFT", (0, 0.25 * s), (1.2 * s, 0.45 * s))]
        front = 0.75 * s
    att = e["attack"]
    reach = front + 0.25 + 0.15 * s
    comps = [
        {"type": "BoxCollider2D", "size": [r(root[0][0]), r(root[0][1])], "offset": [r(root[1][0]), r(root[1][1])],
         "isTrigger": True},
        {"type": "Controller2D", "collisionMask": ["Ground", "Platform"], "boxcollider": ref(".", "BoxCollider2D")},
        {"type": "Animator", "controller": {"h": "EnemyHumanoid", "f": "EnemyFlyer", "b": "EnemyBeast"}[rig]},
        {"type": "SkeletonFigure", "bones": bones, "sortingLayer": 30, "sortingOrder": 0},
    ]
    die_fx, die_sound = death_of(e)
    enemy = {"type": "SmartEnemyGrounded", "skeleton": ref("."), "entityRenderer": ref("."),
             "skeletonMecanim": ref("."), "anim": ref("."), "controller": ref("."), "toNameEnemy": ref("."),
             "attackType": {"melee": "MELEE", "range": "RANGE", "throw": "THROW", "none": "NONE"}[att],
             "startBehavior": "WALK_LEFT", "dieBehavior": e.get("die", "NORMAL"),
             "walkSpeed": e["speed"], "health": e["hp"], "gravity": 0 if flying else 35,
             "killPoint": 50 if boss else 5, "killHeadShoot": 100 if boss else 20,
             "hitFX": tpl("FX Bone Dust" if e.get("blood") == "dust" else "FX Blood Spray"),
             "bloodPuddleFX": tpl("FX Dust Puddle" if e.get("blood") == "dust" else "FX Blood Puddle"),
             "explosionFX": [tpl("FX Debris Bones" if e.get("blood") == "dust" else "FX Debris Gore")],
             "dieFrozenFX": tpl("FX Ice Shatter"), "objFXEnemyDie": tpl("FX Enemy Vanish"),
             "spawnDisableFX": ref("./Feet"), "healthBarOffset": [0, r(height + 0.35)],
             "randomHitPoint": [0.2, 0.3], "randomBloodPuddlePoint": [0.5, 0.08],
             "canBeFreeze": not e.get("nofreeze", False), "canBeBurn": not e.get("noburn", False),
             "soundHit": hit_sounds(e), "soundHitVol": 0.4, "soundDie": die_sounds(e, die_sound), "soundDieVol": 0.5,
             "soundDieBlow": ["bomb_explode"] if "Bomber" in e["name"] else ["enemy_splat", "sfx/enemy_death_blow"],
             "soundDieBlowVol": 0.6,
             "soundSpawn": ["enemy_spawn"], "dieFX": tpl(die_fx), "dieBurnFX": tpl("FX Ash"),
             "soundDieFrozen": ["ice_shatter"], "soundDieBurn": ["burnt_death"],
             "delayChasePlayerWhenDetect": 0.3,
             "iceFX": ref("./Ice"), "poisonedFX": ref("./Poison"),
             "poisonedColor": [0.62, 1, 0.5, 1], "freeColor": [0.62, 0.85, 1, 1]}
    children = [{"name": "Eye", "position": [r(eye[0]), r(eye[1]), 0]},
                {"name": "Feet", "position": [0, 0.1, 0]}] + zones
    children.append({"name": "Ice", "active": False, "position": [0, r(height / 2), 0], "components": [
        {"type": "SpriteRenderer", "sprite": "battle/ice", "size": [r(root[0][0] * 1.5), r(height * 1.05)],
         "sortingLayer": 32}]})
    children.append({"name": "Poison", "active": False, "position": [0, r(height * 0.8), 0], "components": [
        particles(playOnAwake=True, looping=True, rate=6, duration=1, lifetimeMin=0.5, lifetimeMax=0.9,
                  speedMin=0.4, speedMax=0.8, spread=40, gravityModifier=-0.05, texture="battle/bubble",
                  sizeMin=0.14, sizeMax=0.22, emitBox=[r(root[0][0]), 0.3], sortingLayer=33)]})
    check_dist = None
    if att == "melee":
        enemy["meleeAttack"] = ref(".")
        comps.append({"type": "EnemyMeleeAttack", "targetPlayer": ["Fortress"], "checkPoint": ref("./Eye"),
                      "meleeDamageObj": ref("./StrikeBox"), "detectDistance": r(reach), "meleeRate": e["rate"],
                      "soundAttacks": ["boss_swing"] if boss else ["sword_swing", "sfx/melee_strike"],
                      "soundAttacksVol": 0.45,
                      "DestroyEffect": tpl("FX Melee Impact")})
        children.append(box("StrikeBox", (eye[0] - reach * 0.6, eye[1]), (reach * 1.4, max(1.0, 0.9 * s)),
                            layer="Default", active=False,
                            comps=[{"type": "GiveDamageToTarget", "Damage": e["dmg"], "targetLayer": ["Fortress"]}]))
        check_dist = reach + 0.9
    elif att == "range":
        enemy["rangeAttack"] = ref(".")
        shots = 3 if boss else 1
        comps.append({"type": "EnemyRangeAttack", "enemyLayer": ["Fortress"], "checkPoint": ref("./Eye"),
                      "shootingPoint": ref("./Muzzle"), "damage": e["dmg"], "detectDistance": e["range"],
                      "bullet": tpl(e["bullet"]), "shootingRate": e["rate"], "multiShoot": shots,
                      "multiShootRate": 0.3,
                      "soundShoot": {"Enemy Arrow": "enemy_bow", "Enemy Musket Ball": "sfx/enemy_gunshot",
                                     "Enemy Magic Orb": "sfx/enemy_magic_bolt"}.get(e["bullet"], "magic_cast"),
                      "soundShootVolume": 0.45})
        children.append({"name": "Muzzle", "position": [r(eye[0] - 0.45 * s), r(eye[1] + 0.1 * s), 0]})
        check_dist = e["range"] + 0.3
    elif att == "throw":
        enemy["throwAttack"] = ref(".")
        comps.append({"type": "EnemyThrowAttack", "angleThrow": 10, "throwForceMin": 330, "throwForceMax": 390,
                      "addTorque": 4, "throwRate": e["rate"], "throwPosition": ref("./ThrowPoint"),
                      "_Grenade": tpl(e["bomb"]), "soundAttack": "sfx/bomb_throw", "soundAttacksVol": 0.5,
                      "targetPlayer": ["Fortress"], "checkPoint": ref("./Eye"), "radiusDetectPlayer": e["throw"]})
        children.append({"name": "ThrowPoint", "position": [r(-front - 0.45), r(height * 0.9), 0]})
        check_dist = e["throw"] + 0.3
    if check_dist and not e.get("spare"):
        enemy["checkTarget"] = ref(".")
        comps.append({"type": "CheckTargetHelper", "targetLayer": ["Fortress"], "checkPoint": ref("./Eye"),
                      "detectDistance": r(check_dist), "width": r(max(1.5, 1.4 * s)), "numberLineCheck": 3})
    if e.get("aura"):
        enemy["objEffectBoss23"] = ref("./Aura")
        children.append({"name": "Aura", "position": [0, r(height * 0.5), 0], "components": [
            particles(looping=True, rate=18, duration=1, lifetimeMin=0.4, lifetimeMax=0.8, speedMin=0.6,
                      speedMax=1.6, spread=50, gravityModifier=-0.3, texture="battle/flame", sizeMin=0.3,
                      sizeMax=0.55, emitBox=[r(root[0][0]), r(height * 0.8)], sortingLayer=29)]})
    if e.get("balloon"):
        children.append({"name": "Balloon", "position": [0, r(height + 0.85 * s), 0], "components": [
            {"type": "SpriteRenderer", "sprite": f"enemies/{e['slug']}/balloon", "size": [r(1.4 * s), r(1.7 * s)],
             "sortingLayer": 29}]})
    comps.insert(4, enemy)
    caller = minion_caller(e)
    if caller:
        enemy["minionCaller"] = ref(".")
        comps.append(caller)
    if flies(e):
        # No puddles in mid-air: a flyer's blood shows where its body lands.
        enemy.pop("bloodPuddleFX")
        comps.append({"type": "DeadBodyFall", "gravity": 25, "groundMask": ["Ground", "Platform"],
                      "landFX": tpl("FX Land Dust"), "soundLand": ["body_thud"], "soundLandVol": 0.5})
    if e.get("spare"):
        enemy["aimedAtByDefenders"] = False
        comps.append({"type": "EnemyLeavesAtGate", "gateX": -10.6, "enterFX": tpl("FX Rescue")})
    return {"name": e["name"], "layer": "Default", "components": comps, "children": children}


def health_bar():
    # Wide and tall enough to read at phone size over any kind; drawn above every body.
    return {"name": "HealthBar", "components": [
        {"type": "HealthBarEnemyNew", "healthBar": ref("./Fill"), "backgroundImage": ref("./Back", "SpriteRenderer"),
         "barImage": ref("./Fill", "SpriteRenderer"), "showTime": 1.5, "hideSpeed": 0.5}],
        "children": [
            {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "battle/white", "size": [1.2, 0.24],
                                              "color": [0.17, 0.13, 0.2, 0.9], "sortingLayer": 50}]},
            {"name": "Fill", "position": [-0.55, 0, 0], "components": [
                {"type": "SpriteRenderer", "sprite": "battle/white", "size": [1.1, 0.14], "pivot": [0, 0.5],
                 "color": [0.86, 0.2, 0.18, 1], "sortingLayer": 50, "order": 1}]}]}


# ------------------------------------------------------------------ defenders

def arrow_like(name, sprite, size, destroy=None, flame=False, stick=True, gravity=3.5, layers=None, hit=None,
               miss=None):
    children = [{"name": "head", "position": [r(size[0] * 0.45), 0, 0]},
                {"name": "flame", "active": False, "position": [r(size[0] * 0.3), 0, 0], "components": [
                    particles(looping=True, rate=30, duration=1, lifetimeMin=0.2, lifetimeMax=0.4, speedMin=0.3,
                              speedMax=0.8, spread=60, gravityModifier=-0.4, texture="battle/flame", sizeMin=0.18,
                              sizeMax=0.3, sortingLayer=41)]},
                {"name": "Image", "components": [{"type": "SpriteRenderer", "sprite": sprite, "size": list(size),
                                                  "sortingLayer": 40}]}]
    comp = {"type": "ArrowProjectile", "rig": ref("."), "arrowImage": ref("./Image", "SpriteRenderer"),
            "LayerCollision": layers or ["Ground", "Enemy", "EnemyBullet", "Platform"], "timeToLive": 3,
            "parentToHitObject": stick, "destroyWhenContact": not stick}
    if stick:
        comp["hitImageBlood"] = "battle/arrow_blood"
    if hit:
        comp["soundHitEnemy"] = hit
    if miss:
        comp["soundHitNothing"] = miss
    if destroy:
        comp["DestroyEffect"] = tpl(destroy)
    return {"name": name, "layer": "Arrow", "components": [{"type": "Rigidbody2D", "gravityScale": gravity}, comp],
            "children": children}


def archer_template():
    return {"name": "Fortress Archer", "layer": "Player", "components": [
        {"type": "Animator", "controller": "FortressArcher"},
        {"type": "SkeletonFigure", "bones": rigs.archer_bones("archer"), "sortingLayer": 35},
        {"type": "PlayerSetIKPosition", "boneName": "aim", "skeletonAnimation": ref(".")},
        {"type": "ArcherAimArm", "skeleton": ref("."), "aim": ref("."), "shoulder": [-0.05, 1.62]},
        {"type": "Player_Archer", "playerSetIKPosition": ref("."), "arrow": tpl("[PLAYER] Arrow"),
         "fireBone": "fire", "skeleton": ref("."), "anim": ref("."), "force": 25, "shootRate": 0.6,
         "gravityScale": 3.5, "soundShoot": ["arrow", "sfx/arrow_loose", "sfx/arrow_loose_2"], "soundShootVolume": 0.35,
         "weaponEffect": {"effectType": "NORMAL", "normalDamageMin": 30, "normalDamageMax": 42, "poisonTime": 5,
                          "poisonDamagePerSec": 30, "freezeTime": 3}}]}


def cannon_template(name, ammo, base_sprite, barrel_sprite, barrel_size, dmg, rate, force, tip, fx, sound):
    return {"name": name, "layer": "Player", "components": [
        {"type": "Animator", "controller": "FortressCannon"},
        {"type": "Player_Cannon", "cannonBody": ref("./Barrel"), "firePoint": ref("./Barrel/Tip"),
         "headPos": ref("./Barrel/Tip"), "anim": ref("."), "arrow": tpl(ammo), "force": force, "shootRate": rate,
         "gravityScale": 3.5, "startFX": tpl(fx), "soundShoot": sound, "soundShootVolume": 0.45,
         "weaponEffect": {"effectType": "NORMAL", "normalDamageMin": dmg[0], "normalDamageMax": dmg[1]}}],
        "children": [
            {"name": "Barrel", "position": [0, 0.15, 0], "components": [
                {"type": "SpriteRenderer", "sprite": barrel_sprite, "size": list(barrel_size), "pivot": [0.2, 0.5],
                 "sortingLayer": 36}],
             "children": [{"name": "Tip", "position": [r(barrel_size[0] * 0.8), 0, 0]}]},
            {"name": "Base", "position": [0, -0.1, 0], "components": [
                {"type": "SpriteRenderer", "sprite": base_sprite, "size": [0.9, 0.6], "sortingLayer": 37}]}]}


POTION_COLORS = ["#7ed957", "#4fd8e8", "#e8504a", "#b05ae8"]


def battle_templates():
    T = {}
    T["[PLAYER] Arrow"] = arrow_like("[PLAYER] Arrow", "battle/arrow", (0.9, 0.18), miss="sfx/arrow_hit_ground")
    T["Cannon Ball"] = arrow_like("Cannon Ball", "battle/cannon_ball", (0.34, 0.34), destroy="FX Ball Impact",
                                  stick=False)
    for i in range(1, 5):
        T[f"Potion{i}"] = arrow_like(f"Potion{i}", f"battle/potion{i}", (0.36, 0.45),
                                     destroy=f"FX Potion Splash {i}", stick=False, hit="sfx/potion_break")
    T["Fortress Archer"] = archer_template()
    T["Fortress Cannon"] = cannon_template("Fortress Cannon", "Cannon Ball", "battle/cannon_base",
                                           "battle/cannon_barrel", (1.1, 0.5), (70, 90), 2.2, 24, 0.8,
                                           "FX Muzzle Flash", ["cannon_shot", "sfx/cannon_fire"])
    for i in range(1, 5):
        T[f"Potion Launcher {i}"] = cannon_template(
            f"Potion Launcher {i}", f"Potion{i}", f"battle/launcher{i}", f"battle/launcher_arm{i}", (1.0, 0.3),
            (12, 18), 2.6 + 0.2 * i, 23, 0.8, f"FX Potion Splash {i}", ["potion_throw"])
    T["DamageText"] = {"name": "DamageText", "components": [
        {"type": "RectTransform", "sizeDelta": [160, 44]},
        {"type": "Text", "fontSize": 30, "bold": True, "color": "#ffffff", "outlineColor": "#2b2233"},
        {"type": "FloatingText", "floatingText": ref(".", "Text"), "defaultFontSize": 30},
        {"type": "FloatingNumberMotion", "lifeTime": 1.1, "fadeTime": 0.4, "rise": 0.9,
         "lanesUp": 4}]}
    T["HealthBar"] = health_bar()
    return T


# ------------------------------------------------------------------ levels

def wave_json(waves):
    return [{"wait": w["wait"], "enemySpawns": [
        {"wait": g["wait"], "enemy": tpl(g["enemy"]) if g["enemy"] else None, "numberEnemy": g["numberEnemy"], "rate": g["rate"],
         **({"healthScale": g["healthScale"]} if "healthScale" in g else {})}
        for g in w["enemySpawns"]]} for w in waves]


def level_children(table):
    return [{"name": f"Level {lv}", "components": [{"type": "LevelWave", "level": lv, "Waves": wave_json(w)}]}
            for lv, w in sorted(table.items())]


# ------------------------------------------------------------------ scene

HILLS = [(-20, -5.5), (-9, -5.5), (-4, -5.25), (1, -4.8), (6, -5.0), (11, -4.6), (20, -4.6)]
TRENCH = [(-20, -5.5), (-3.2, -5.5), (-2.0, -6.5), (0.6, -6.5), (1.9, -5.1), (8, -4.8), (13, -4.6), (20, -4.6)]
TERRAIN_OF_WORLD = [0, 0, 1, 0, 2, 1, 0, 2, 1, 0, 2, 1, 0, 2, 1, 0, 2, 0]  # 0 hills, 1 trench, 2 ledge


GROUND_BOTTOM = -10.2


def ground_extent(points):
    return points[0][0], max(y for _, y in points) + 0.1, GROUND_BOTTOM


def ground_objects(world, points, ledge):
    # One picture along the whole line: slopes and the trench's corners have no seams.
    x0, top, bottom = ground_extent(points)
    width = points[-1][0] - points[0][0]
    objs = [{"name": "Ground", "position": [r(x0 + width / 2), r((top + bottom) / 2), 0], "components": [
        {"type": "SpriteRenderer", "sprite": f"worlds/world_{world:02d}/ground_line", "size": [r(width), r(top - bottom)],
         "sortingLayer": 10}]}]
    # The dirt goes on below the ground's picture to the bottom of the tallest view (4:3).
    objs.append({"name": "Deep", "position": [0, -10.4, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "battle/white", "size": [44, 6.6],
         "color": art.WORLD_THEMES[world - 1][6], "sortingLayer": 9}]})
    objs.append({"name": "Ground Line", "layer": "Ground", "tag": "Ground", "components": [
        {"type": "EdgeCollider2D", "points": [[x, y] for x, y in points]}]})
    if ledge:
        objs.append({"name": "Ledge", "layer": "Platform", "tag": "Through", "position": [13, -2.95, 0],
                     "components": [{"type": "BoxCollider2D", "size": [14, 0.3]},
                                    {"type": "SpriteRenderer", "sprite": "battle/plank", "size": [14.2, 0.5],
                                     "sortingLayer": 12, "textureScale": [7, 1]}],
                     "children": [{"name": f"Post {k}", "position": [x, -1.1, 0], "components": [
                         {"type": "SpriteRenderer", "sprite": "battle/white", "size": [0.25, 2.0],
                          "color": "#6d4c2e", "sortingLayer": 11}]} for k, x in enumerate((-6.6, -2, 3), 1)]})
    return objs


def world_object(w):
    name, *_ = art.WORLD_THEMES[w - 1]
    terrain = TERRAIN_OF_WORLD[w - 1]
    pts = TRENCH if terrain == 1 else HILLS
    base = f"worlds/world_{w:02d}"
    return {"name": f"World {w}", "active": w == 1, "children": [
        # The backdrop reaches past every screen edge from 4:3 (the camera's tallest view)
        # to 21:9 (its widest), see the camera's FixedWidthCamera.
        {"name": "Sky", "position": [0, 2.5, 0], "components": [
            {"type": "SpriteRenderer", "sprite": f"{base}/sky", "size": [42, 21.4], "sortingLayer": 0}]},
        {"name": "Clouds", "position": [0, 5.6, 0], "components": [
            {"type": "SpriteRenderer", "sprite": f"{base}/clouds", "size": [42, 6.4], "sortingLayer": 1},
            {"type": "BackGroundControllerX", "autoScrolling": True, "autoScrollingSpeed": 0.01, "timeBase": 1,
             "Background": ref(f"Worlds/World {w}/Clouds", "SpriteRenderer"), "speedBG": 1}]},
        {"name": "Far", "position": [0, -2.0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": f"{base}/far", "size": [42, 10.6], "sortingLayer": 2}]},
        {"name": "Near", "position": [0, -3.4, 0], "components": [
            {"type": "SpriteRenderer", "sprite": f"{base}/near", "size": [42, 10.6], "sortingLayer": 3}]},
    ] + ground_objects(w, pts, terrain == 2)}


def sound_manager():
    return {"type": "SoundManager", "musicEnemy1": "music/battle_1", "musicEnemy2": "music/battle_2",
            "musicEnemy3": "music/battle_3", "musicEnemyVolume": 0.45, "musicBoss1": "music/boss_1",
            "musicBoss2": "music/boss_2", "soundClick": "sfx/click", "soundLose": "sfx/lose",
            "soundPurchased": "sfx/purchased", "soundUpgrade": "sfx/upgrade",
            "soundNotEnoughCoin": "sfx/not_enough_coin", "soundVictoryPanel": "sfx/victory_panel",
            "soundVictoryPanel2": "sfx/victory_panel_2", "soundStar1": "sfx/star_1", "soundStar2": "sfx/star_2",
            "soundStar3": "sfx/star_3", "BTsoundUseBoost": "sfx/use_boost", "soundBomb": "sfx/big_ball_launch",
            "soundExplosion": "sfx/explosion", "soundFire": "sfx/fire_loop", "fireVolume": 0.4,
            "soundGunFire": "sfx/fire_gun", "soundGunEletric": "sfx/lightning_gun"}


def pool_entries(enemy_templates):
    fixed = [("DamageText", 24), ("FX Hit Spark", 16), ("FX Blood Spray", 16), ("FX Bone Dust", 12),
             ("FX Blood Puddle", 12), ("FX Dust Puddle", 10), ("FX Ice Shatter", 6), ("FX Debris Gore", 6),
             ("FX Debris Bones", 6), ("FX Enemy Vanish", 10), ("FX Muzzle Flash", 4), ("FX Ball Impact", 6),
             ("FX Melee Impact", 10), ("FX Bullet Burst", 10), ("FX Rescue", 2), ("FX Summon", 3), ("FX Ash", 6), ("FX Land Dust", 4), ("Bomb Blast", 4),
             ("Big Bomb Blast", 3)]
    fixed += [(f"FX Potion Splash {i}", 4) for i in range(1, 5)]
    fixed += [(b, 10 if not b.startswith("Boss") else 8) for b in BULLETS]
    return fixed


# The boosters' effect objects: the archer command switches one on when its booster is
# used and never off; each lasts as long as its booster acts (shield 2.22 s, slow 3.5 s)
# and then switches itself off. The damage strike hits once, so its flash is short.
LANE = (3.0, 24.0)  # centre x and width of the enemies' lane, portal to wall


def glow(texture, life, size, aspect, color, sorting, at=(0, 0), fade_in=0.1):
    """One large picture that fades in, holds and fades out: a single particle."""
    c = color[:3]
    return particles(bursts=[{"time": 0, "count": 1}], maxParticles=1, duration=0.1, lifetimeMin=life,
                     lifetimeMax=life, speedMin=0, speedMax=0, spread=0, gravityModifier=0, texture=texture,
                     sizeMin=size, sizeMax=size, aspect=aspect, emitOffset=list(at), sortingLayer=sorting,
                     colorOverLife=[{"t": 0, "color": c + [0]}, {"t": fade_in, "color": color},
                                    {"t": 0.8, "color": color}, {"t": 1, "color": c + [0]}])


def booster_effects():
    fortress = (-13.2, -1.5)
    shield = {"name": "Shield Effect", "layer": "Effect", "active": False, "position": [fortress[0] + 0.3, -1.2, 0],
              "components": [glow("battle/boosters/shield_dome", 2.2, 9.8, 0.73, [1, 1, 1, 0.9], 46),
                             {"type": "AutoDisableParticleSystemHelper", "OnlyDeactivate": True, "timeDisable": 2.3},
                             {"type": "SfxOnEnable", "clip": "sfx/shield_up", "volume": 0.5}],
              "children": [{"name": "Sparkles", "layer": "Effect", "components": [
                  burst(18, [1, 1, 0.85, 1], [0.6, 0.85, 1, 0], texture="battle/spark", emitBox=[6.0, 8.6],
                        gravityModifier=-0.1, speedMin=0.2, speedMax=0.8, sizeMin=0.2, sizeMax=0.4,
                        lifetimeMin=0.6, lifetimeMax=1.2, sortingLayer=47)]}]}
    x, w = LANE
    slow = {"name": "Slow Effect", "layer": "Effect", "active": False, "position": [x, -5.0, 0],
            "components": [glow("battle/boosters/frost_band", 3.4, 2.4, w / 2.4, [1, 1, 1, 0.85], 33, at=(0, 0.6),
                                fade_in=0.08),
                           {"type": "AutoDisableParticleSystemHelper", "OnlyDeactivate": True, "timeDisable": 3.5},
                           {"type": "SfxOnEnable", "clip": "sfx/slow_booster", "volume": 0.5}],
            "children": [{"name": "Flakes", "layer": "Effect", "components": [
                particles(looping=False, duration=1.9, rate=22, maxParticles=60, lifetimeMin=1.0, lifetimeMax=1.5,
                          speedMin=0.8, speedMax=1.6, direction=270, spread=30, gravityModifier=0,
                          texture="battle/boosters/frost_flake", sizeMin=0.25, sizeMax=0.45, emitBox=[w, 0.5],
                          emitOffset=[0, 4.5], sortingLayer=46,
                          colorOverLife=[{"t": 0, "color": [1, 1, 1, 0]}, {"t": 0.15, "color": [1, 1, 1, 1]},
                                         {"t": 1, "color": [1, 1, 1, 0]}])]}]}
    damage = {"name": "Damage Effect", "layer": "Effect", "active": False, "position": [x, -5.0, 0],
              "components": [burst(12, [1, 1, 1, 1], [1, 0.85, 0.7, 0], texture="battle/boosters/strike_bolt",
                                   emitBox=[w - 2, 0.2], emitOffset=[0, 1.6], speedMin=0, speedMax=0, spread=0,
                                   gravityModifier=0, sizeMin=2.2, sizeMax=3.0, aspect=0.5, lifetimeMin=0.35,
                                   lifetimeMax=0.6, sortingLayer=46),
                             {"type": "AutoDisableParticleSystemHelper", "OnlyDeactivate": True, "timeDisable": 1.0},
                             {"type": "SfxOnEnable", "clip": "sfx/damage_booster", "volume": 0.5}],
              "children": [{"name": "Blasts", "layer": "Effect", "components": [
                  burst(12, [1, 0.85, 0.3, 1], [0.85, 0.28, 0.23, 0], texture="battle/blast", emitBox=[w - 2, 0.3],
                        emitOffset=[0, 0.4], speedMin=0, speedMax=0.4, gravityModifier=0, sizeMin=0.8, sizeMax=1.3,
                        lifetimeMin=0.3, lifetimeMax=0.7, sortingLayer=45)]}]}
    return [shield, slow, damage]


NOTICE = {
    17: ("The villager in white is running to our gate: do NOT shoot him! If he dies, the battle is lost.",
         "O aldeão de branco corre para o nosso portão: NÃO atire nele! Se ele morrer, a batalha está perdida."),
}


HUD = "[UI] Battle Interface/UI/"


def scene(enemy_names):
    archers = [{"template": "Fortress Archer", "name": f"Archer {i + 1}", "position": [x, 3.02, 0],
                "rotation": [0, 180, 0]} for i, x in enumerate((-11.3, -12.3, -13.3, -14.3, -15.3))]
    cannons = [{"template": "Fortress Cannon", "name": f"Cannon {i + 1}", "active": False,
                "position": [-10.0, y, 0]} for i, y in enumerate((-1.0, -2.6, 0.6))]
    weapons = [{"template": f"Potion Launcher {i + 1}", "name": f"Weapon {i + 1}", "active": False,
                "position": [x, 1.1, 0]} for i, x in enumerate((-11.0, -12.3, -13.6, -14.9))]
    pool = pool_entries(enemy_names)
    objects = [
        {"name": "Level Config", "components": [
            {"type": "BattleLevelConfig", "backgrounds": [ref(f"Worlds/World {w}") for w in range(1, 19)],
             "specialWaves": ref("Special Waves"), "spawner": ref("Spawner", "LevelEnemyManager"),
             "noticeLevels": list(NOTICE), "noticeTexts": [v[0] for v in NOTICE.values()],
             "noticeTextsPT": [v[1] for v in NOTICE.values()], "noticeRoot": ref("Canvas/Notice"),
             "noticeText": ref("Canvas/Notice/Text", "Text"), "noticeTime": 7,
             "holdSpawnerLevels": [501, 503, 505, 507, 509, 511, 513, 515, 517, 519, 521],
             # The switch flips who may attack in any battle it is in: the switch level's only.
             "levelObjects": [ref("Attack Switch")], "levelObjectsLevels": [903]}]},
        {"template": "GameLevelSetup", "name": "GameLevelSetup"},
        {"template": "SpecialLevelWaves", "name": "Special Waves"},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographicSize": 9, "backgroundColor": "#7fb2d9"},
            # The lane from the wall's far side to the portal's across every shape; wide
            # phones see more of the world's sides rather than less height.
            {"type": "FixedWidthCamera", "sizeSort": 17.2, "minHalfHeight": 8.5},
            {"type": "ShakeCamera", "strength": [0.25, 0.25, 0], "decay": 0.8, "shakeTime": 0.4}]},
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "Battle Starter", "components": [{"type": "BattleStarter", "delay": 1}]},
        {"name": "Sound Manager", "components": [sound_manager()]},
        {"name": "Pool", "components": [{"type": "SpawnSystemHelper", "objectsToPreload": [tpl(n) for n, _ in pool],
                                         "objectsToPreloadTimes": [k for _, k in pool]}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]},
                                          {"type": "RectTransform"}], "children": [
            {"name": "Texts", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "sizeDelta": [0, 0]}]},
            {"name": "Notice", "active": False, "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                 "anchoredPosition": [0, -110], "sizeDelta": [820, 96]},
                {"type": "Image", "sprite": "battle/notice", "color": [1, 1, 1, 0.95], "raycastTarget": False}],
             "children": [{"name": "Text", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -16]},
                 {"type": "Text", "fontSize": 24, "bold": True, "color": "#2b2233"}]}]}]},
        {"name": "Floating Texts", "components": [
            {"type": "FloatingTextManager", "FloatingText": tpl("DamageText"), "FloatTextParent": ref("Canvas/Texts")}]},
        {"name": "Worlds", "children": [world_object(w) for w in range(1, 19)]},
        {"name": "Portal", "position": [15.6, -3.0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "battle/portal", "size": [2.2, 4.0], "sortingLayer": 28}],
         "children": [{"name": "Swirl", "components": [
             particles(looping=True, rate=14, duration=1, lifetimeMin=0.6, lifetimeMax=1.2, speedMin=0.3,
                       speedMax=0.9, gravityModifier=-0.1, sizeMin=0.1, sizeMax=0.22, emitBox=[1.2, 3.0],
                       colorOverLife=[{"t": 0, "color": [0.85, 0.6, 1, 1]}, {"t": 1, "color": [0.5, 0.2, 0.9, 0]}],
                       sortingLayer=29)]}]},
        {"name": "Fortress", "layer": "Fortress", "position": [-13.2, -1.5, 0], "components": [
            {"type": "BoxCollider2D", "size": [5.4, 8.4], "offset": [0, 0.1]},
            {"type": "TheFortrest", "maxHealth": 1000, "shakeTime": 0.25, "amount": 0.06, "shakeX": True},
            {"type": "FortressDamageLook", "wall": ref("Fortress/Wall", "SpriteRenderer"),
             "sprites": ["battle/fortress_0", "battle/fortress_1", "battle/fortress_2"],
             "thresholds": [0.66, 0.33],
             "stageEffects": [ref("Fortress/Smoke"), ref("Fortress/Fire")]}],
         "children": [
             {"name": "Wall", "position": [0, 0.45, 0], "components": [
                 {"type": "SpriteRenderer", "sprite": "battle/fortress_0", "size": [5.6, 9.7], "sortingLayer": 20}]},
             {"name": "Smoke", "active": False, "position": [0.8, 2.6, 0], "components": [
                 particles(looping=True, rate=5, duration=1, lifetimeMin=1.4, lifetimeMax=2.2, speedMin=0.5,
                           speedMax=1.0, spread=25, gravityModifier=-0.08, texture="battle/smoke", sizeMin=0.7,
                           sizeMax=1.2, emitBox=[2.5, 0.5], sortingLayer=21,
                           colorOverLife=[{"t": 0, "color": [1, 1, 1, 0.7]}, {"t": 1, "color": [1, 1, 1, 0]}])]},
             {"name": "Fire", "active": False, "position": [-0.6, 1.0, 0], "components": [
                 particles(looping=True, rate=10, duration=1, lifetimeMin=0.4, lifetimeMax=0.8, speedMin=0.5,
                           speedMax=1.2, spread=30, gravityModifier=-0.3, texture="battle/flame", sizeMin=0.4,
                           sizeMax=0.7, emitBox=[3.0, 1.0], sortingLayer=22)]}]},
        {"name": "Archers", "children": archers},
        {"name": "Cannons", "children": cannons},
        {"name": "Weapons", "children": weapons},
        {"name": "ArcherManager", "components": [
            {"type": "ArcherManager", "defaultArchers": 2, "defaultCannon": 0,
             "archers": [ref(f"Archers/Archer {i}", "Player_Archer") for i in range(1, 6)],
             "cannons": [ref(f"Cannons/Cannon {i}", "Player_Cannon") for i in range(1, 4)],
             "weapons": [ref(f"Weapons/Weapon {i}", "Player_Cannon") for i in range(1, 5)],
             "objWeapons": ref("Weapons"), "objCannons": ref("Cannons"), "shootRate": 0.2,
             "switchAbilitySound": "sfx/switch_ability", "switchArrowSound": "sfx/switch_arrow",
             # The special weapons below, and the interface's booster gauges.
             "objBigBallCannon": ref("BigBallCannon/Ball"), "objSpecialFire": ref("FireWall"),
             "objPoisonCloud": ref("PoisonCloud"), "objGunFire": ref("FireGun"), "objGunEletric": ref("LightningGun"),
             # What a booster shows when it is used.
             "objShiedlEffect": ref("Shield Effect"), "objSlowlEffect": ref("Slow Effect"),
             "objDamagelEffect": ref("Damage Effect"),
             # The booster panels of the bought boosters (hidden until bought), and the
             # items a legendary battle holds back until they are chosen: the slow, shield
             # and archer boosters, the arrow boosts and the full repair.
             **{f"objSpecial{k}": ref(f"{HUD}Booster{k}") for k in ("Shield", "Slow", "Damage")},
             **{f"objImage{k}": ref(f"{HUD}Booster{b}") for k, b in (("Slow", "Slow"), ("Shield", "Shield"),
                                                                      ("Tpm", "Archer"))},
             "objButtonBoost": ref(f"{HUD}Actions/BoostButton"), "objButtonLife": ref(f"{HUD}SpecialOffers/SpecialLife"),
             **{f"imageBooster{k}": ref(f"{HUD}Booster{b}/Gauge")
                for k, b in (("Skill", "Bomb"), ("Shield", "Shield"), ("Slow", "Slow"), ("Damage", "Damage"),
                             ("Archer", "Archer"))}}]},
        {"name": "Spawner", "position": [15.0, 1.0, 0], "components": [
            {"type": "LevelEnemyManager", "spawnPosition": [15, -4.6],
             "objEnemies": [tpl(n) for n in enemy_names if "[BOSS]" not in n and n != "[Enemy] E2_2"],
             "particleEnemyPortal": ref("Portal/Swirl")}]},
        {"name": "Fall Out Catcher", "position": [0, -14, 0], "components": [
            {"type": "BoxCollider2D", "size": [80, 2], "isTrigger": True}, {"type": "DetectEnemyFallOut"}]},
    ] + booster_effects() + specials_and_interface()
    return {"comment": "The battle shared by every level; the level number is the scene's name. Written by "
                       "tools/battle_content/gen.py.", "objects": objects}


def specials_and_interface():
    """The bought special weapons, the fade canvas and the battle interface."""
    def gun(template, child):
        return {"template": template, "override": [
            {"type": "GunAndSpecialExplode", "path": child, "archer": ref("Archers/Archer 1", "Player_Archer")}]}
    fade = {"name": "Fade", "layer": "UI", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": 100}, {"type": "RectTransform"},
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"type": "BlackScreenUI", "canvas": ref("Fade"), "image": ref("Fade/Black")}],
        "children": [{"name": "Black", "layer": "UI", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False}]}]}
    return [{"template": "BigBallCannon"}, {"template": "FireWall"}, {"template": "PoisonCloud"},
            gun("FireGun", "GunFire"), gun("LightningGun", "GunEletric"), {"template": "ArrowRain"},
            fade, {"template": "[UI] Battle Interface"}, {"template": "[UI] Attack Switch", "name": "Attack Switch"},
            selection_screen("[UI] Epic Selection", "SelectToEpicGame",
                             {"levelEnemyManager": ref("Spawner", "LevelEnemyManager")}),
            selection_screen("[UI] Legendary Selection", "SelectToLegendaryGame", {})]


def selection_screen(template, component, extra):
    """The screen that opens an epic or legendary battle; it starts the held spawner."""
    return {"template": template, "override": [
        {"type": component, "objLevelManager": ref("Spawner"),
         "objButtonPause": ref("[UI] Battle Interface/UI/PauseButton"), **extra}]}


# ------------------------------------------------------------------ audio

def fx_sound(comment, *layers):
    return {"comment": comment, "kind": "effect", "layers": list(layers)}


def L(wave, freq, dur, **kw):
    d = {"wave": wave, "frequency": freq, "duration": dur}
    d.update(kw)
    return d


AUDIO = {
    "enemy_die": fx_sound("A warrior falls: a low groan.", L("saw", 220, 0.35, slide=-300, sustain=0.4, release=0.15,
                                                            volume=0.4), L("noise", 600, 0.15, volume=0.2)),
    "enemy_die_bones": fx_sound("Bones clatter to the ground.", L("noise", 3000, 0.05, volume=0.4, release=0.03),
                                L("square", 900, 0.05, slide=-200, delay=0.07, volume=0.25, duty=0.2),
                                L("square", 700, 0.05, slide=-200, delay=0.15, volume=0.2, duty=0.2),
                                L("noise", 2000, 0.08, delay=0.22, volume=0.25)),
    "boss_die": fx_sound("A boss collapses: a long falling roar.", L("saw", 160, 1.0, slide=-120, sustain=0.5,
                                                                    release=0.4, volume=0.5, vibratoDepth=0.02,
                                                                    vibratoRate=7),
                         L("noise", 300, 0.9, slide=-200, sustain=0.4, release=0.4, volume=0.35)),
    "enemy_splat": fx_sound("Blown apart.", L("noise", 900, 0.3, slide=-700, sustain=0.3, release=0.15, volume=0.55),
                            L("sine", 90, 0.25, slide=-40, volume=0.4)),
    "enemy_spawn": fx_sound("Someone steps out of the portal.", L("sine", 300, 0.4, slide=500, sustain=0.3,
                                                                 release=0.2, volume=0.25, vibratoDepth=0.05,
                                                                 vibratoRate=12)),
    "summon_call": fx_sound("The dead are called up: a low hollow chant and a rush of earth.",
                            L("sine", 110, 0.9, slide=-30, attack=0.15, sustain=0.6, release=0.3, volume=0.4,
                              vibratoDepth=0.04, vibratoRate=6),
                            L("triangle", 165, 0.8, slide=-40, attack=0.2, delay=0.05, volume=0.25,
                              vibratoDepth=0.05, vibratoRate=5),
                            L("noise", 500, 0.5, slide=-300, delay=0.35, sustain=0.3, release=0.2, volume=0.3)),
    "ice_shatter": fx_sound("A frozen body shatters like glass.", L("noise", 7000, 0.12, volume=0.35, release=0.05),
                            L("triangle", 2400, 0.2, slide=-900, delay=0.02, volume=0.25),
                            L("triangle", 3100, 0.15, slide=-1200, delay=0.09, volume=0.2),
                            L("noise", 4000, 0.25, slide=-2500, delay=0.12, volume=0.2)),
    "burnt_death": fx_sound("A body burns out: a hiss and a crackle.", L("noise", 2500, 0.6, slide=-1800, sustain=0.4,
                                                                          release=0.25, volume=0.35),
                            L("saw", 140, 0.35, slide=-60, delay=0.05, volume=0.2)),
    "body_thud": fx_sound("A body hits the ground.", L("sine", 80, 0.22, slide=-40, volume=0.5),
                          L("noise", 500, 0.12, slide=-300, volume=0.3)),
    "sword_swing": fx_sound("A blade through the air.", L("noise", 4000, 0.14, slide=-3000, attack=0.03,
                                                         sustain=0.2, release=0.05, volume=0.3)),
    "boss_swing": fx_sound("A heavy blow.", L("noise", 1500, 0.25, slide=-1000, attack=0.04, volume=0.45),
                           L("sine", 70, 0.3, slide=-20, delay=0.1, volume=0.45)),
    "enemy_bow": fx_sound("An enemy bow.", L("triangle", 500, 0.12, slide=-250, volume=0.3),
                          L("noise", 5000, 0.06, volume=0.15)),
    "magic_cast": fx_sound("A spell leaves the staff.", L("sine", 600, 0.35, slide=900, volume=0.3, vibratoDepth=0.1,
                                                          vibratoRate=18), L("triangle", 1200, 0.3, slide=-600,
                                                                             delay=0.05, volume=0.15)),
    "bomb_explode": fx_sound("A bomb goes off.", L("noise", 1100, 0.7, slide=-900, attack=0.005, decay=0.15,
                                                   sustain=0.45, release=0.4, volume=0.75),
                             L("sine", 60, 0.5, slide=-30, volume=0.5)),
    "fortress_hit": fx_sound("Stone takes a blow.", L("noise", 700, 0.18, slide=-400, volume=0.4),
                             L("square", 90, 0.12, slide=-30, volume=0.25, duty=0.4)),
    "cannon_shot": fx_sound("A cannon fires.", L("noise", 800, 0.6, slide=-600, attack=0.003, sustain=0.4,
                                                 release=0.3, volume=0.7), L("sine", 55, 0.4, slide=-20, volume=0.6)),
    "potion_throw": fx_sound("A flask is flung.", L("triangle", 700, 0.15, slide=400, volume=0.25),
                             L("noise", 3000, 0.1, delay=0.05, volume=0.1)),
}


# ------------------------------------------------------------------ main

def main():
    # Art.
    for e in ROSTER:
        enemy_parts_art(e)
    for k in range(3):
        write(f"art/battle/fortress_{k}.svg", art.fortress_svg(k))
    parts = art.archer_parts("#3f6fb0", "#2f6a46")
    for k, v in parts.items():
        write(f"art/battle/{'archer_' + k if k not in ('bow', 'quiver') else k}.svg", v)
    write("art/battle/arrow.svg", art.arrow_svg())
    write("art/battle/arrow_blood.svg", art.arrow_svg(tip="#a0282e"))
    write("art/battle/enemy_arrow.svg", art.simple_svg("enemyarrow"))
    for i, c in enumerate(POTION_COLORS, 1):
        write(f"art/battle/potion{i}.svg", art.potion_svg(c))
        write(f"art/battle/launcher{i}.svg", art.launcher_svg(c))
        write(f"art/battle/launcher_arm{i}.svg", art.launcher_arm_svg(c))
    write("art/battle/cannon_barrel.svg", art.cannon_barrel_svg())
    write("art/battle/cannon_base.svg", art.cannon_base_svg())
    write("art/battle/cannon_ball.svg", art.simple_svg("circle", "#3a3a46"))
    write("art/battle/portal.svg", art.portal_svg())
    write("art/battle/plank.svg", art.plank_svg())
    for k, c in (("white", None), ("puddle", "#8c1e24"), ("spark", "#ffe066"), ("bone", None), ("ice", None),
                 ("bubble", None), ("blast", None), ("smoke", None), ("flame", None), ("notice", None)):
        write(f"art/battle/{'puddle_blood' if k == 'puddle' else k}.svg", art.simple_svg(k, c or "#ffffff"))
    write("art/battle/puddle_dust.svg", art.simple_svg("puddle", "#bdb6a6"))
    write("art/battle/boosters/shield_dome.svg", art.shield_dome_svg())
    write("art/battle/boosters/frost_flake.svg", art.frost_flake_svg())
    write("art/battle/boosters/frost_band.svg", art.frost_band_svg())
    write("art/battle/boosters/strike_bolt.svg", art.strike_bolt_svg())
    write("art/battle/fireball_red.svg", art.simple_svg("fireball", "#ff6a2e"))
    write("art/battle/fireball_yellow.svg", art.simple_svg("fireball", "#ffd23f"))
    write("art/battle/orb_blue.svg", art.simple_svg("circle", "#7fe0ff"))
    write("art/battle/orb_green.svg", art.simple_svg("circle", "#7ed957"))
    write("art/battle/musket_ball.svg", art.simple_svg("bullet", "#6d6a7a"))
    write("art/battle/bomb.svg", art.weapon_svg("bomb", {"metal": "", "accent": "", "cloth": ""}))
    write("art/battle/bomb_big.svg", art.weapon_svg("bomb", {"metal": "", "accent": "", "cloth": ""}))
    for w in range(1, 19):
        for k, v in art.world_layers(w).items():
            write(f"art/worlds/world_{w:02d}/{k}.svg", v)
        theme = art.WORLD_THEMES[w - 1]
        pts = TRENCH if TERRAIN_OF_WORLD[w - 1] == 1 else HILLS
        x0, top, bottom = ground_extent(pts)
        write(f"art/worlds/world_{w:02d}/ground_line.svg",
              art.ground_profile_svg(pts, theme[5], theme[6], art.shade(theme[6], 0.8), x0, top, bottom, seed=w))

    # Animation.
    write_json("animation/battle_figures.json", {
        "comment": "Enemy and defender figures of the battle; the death clip is named \"Die\" because the "
                   "spawner times the removal of a body by it. Written by tools/battle_content/gen.py.",
        "clips": rigs.clips(),
        "controllers": [rigs.enemy_controller("EnemyHumanoid", "h"), rigs.enemy_controller("EnemyFlyer", "f"),
                        rigs.enemy_controller("EnemyBeast", "b")] + rigs.defender_controllers()})

    # Templates.
    names = [e["name"] for e in ROSTER]
    for e in ROSTER:
        write_json(f"templates/enemies/{e['slug']}.json", enemy_template(e))
    dmg = {}
    for n, t in effect_templates().items():
        write_json(f"templates/battle/fx/{n.lower().replace(' ', '_')}.json", t)
    for n, t in bullet_templates(dmg).items():
        write_json(f"templates/enemies/projectiles/{n.lower().replace(' ', '_')}.json", t)
    for n, t in battle_templates().items():
        slug = n.lower().replace(" ", "_").replace("[", "").replace("]", "")
        sub = "enemies" if n == "HealthBar" else "battle"
        write_json(f"templates/{sub}/{slug}.json", t)

    # Levels: the readable tables and the templates the battle reads.
    story = levels.all_story()
    special = special_levels.special_levels()
    write_json("levels/story_levels.json", {"comment": "Waves of the main-map levels, as written into the "
                                            "GameLevelSetup template.", "levels": {str(k): v for k, v in story.items()}})
    write_json("levels/special_levels.json", {"comment": "Waves of the battles outside the main map (epic, "
                                              "legendary, discovered, challenge, premium, switch, hidden, the "
                                              "dodge round 907).", "levels": {str(k): v for k, v in special.items()}})
    write_json("templates/battle/game_level_setup.json",
               {"name": "GameLevelSetup", "components": [{"type": "GameLevelSetup"}],
                "children": level_children(story)}, compact=True)
    write_json("templates/battle/special_level_waves.json",
               {"name": "SpecialLevelWaves", "children": level_children(special)}, compact=True)

    write_json("scenes/battle.json", scene(names))
    for n, d in AUDIO.items():
        write_json(f"audio/{n}.json", d)
    print("battle content written")


if __name__ == "__main__":
    main()
