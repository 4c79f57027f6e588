"""Skeletal figures of the enemies and the defenders, and the animation data that
moves them (clips with their events, controllers)."""

SHADE = [0.78, 0.78, 0.82, 1]

# Weapon look: size in units, pivot (the grip), rest rotation.
WEAPONS = {
    "sword": ((0.24, 1.0), (0.5, 0.88), 0), "axe": ((0.44, 1.0), (0.45, 0.9), 0),
    "club": ((0.36, 1.0), (0.5, 0.92), 0), "mace": ((0.36, 1.0), (0.5, 0.92), 0),
    "hammer": ((0.36, 1.0), (0.5, 0.92), 0), "spear": ((0.32, 1.3), (0.5, 0.55), 0),
    "pitchfork": ((0.32, 1.3), (0.5, 0.55), 0), "dagger": ((0.16, 0.5), (0.5, 0.85), 0),
    "staff": ((0.3, 1.1), (0.5, 0.5), 180), "orbstaff": ((0.3, 1.1), (0.5, 0.5), 180),
    "bow": ((0.4, 1.0), (0.5, 0.5), 90), "musket": ((0.24, 1.1), (0.5, 0.75), 0),
    "bomb": ((0.4, 0.44), (0.5, 0.7), 0), "scythe": ((0.6, 1.2), (0.75, 0.9), 0),
    "bigsword": ((0.34, 1.3), (0.5, 0.9), 0), "claw": ((0.3, 0.4), (0.5, 0.9), 0),
    "flag": ((0.5, 1.0), (0.1, 0.5), 180),
}


def r(v):
    return round(v, 3)


def humanoid_bones(slug, s, weapon, hs=1.0, bw=1.0, tint=None):
    t = f"enemies/{slug}"
    b = [
        {"name": "hip", "position": [0, r(0.95 * s)]},
        {"name": "legBack", "parent": "hip", "position": [r(0.1 * s), r(0.02 * s)], "texture": f"{t}/leg",
         "size": [r(0.22 * s), r(0.95 * s)], "pivot": [0.5, 0.95], "order": 0, "color": SHADE},
        {"name": "body", "parent": "hip", "position": [0, 0], "texture": f"{t}/body",
         "size": [r(0.62 * s * bw), r(0.9 * s)], "pivot": [0.5, 0.06], "order": 2},
        {"name": "armBack", "parent": "body", "position": [r(0.15 * s * bw), r(0.74 * s)], "texture": f"{t}/arm",
         "size": [r(0.2 * s), r(0.62 * s)], "pivot": [0.5, 0.9], "order": 1, "color": SHADE},
        {"name": "legFront", "parent": "hip", "position": [r(-0.08 * s), r(0.02 * s)], "texture": f"{t}/leg",
         "size": [r(0.22 * s), r(0.95 * s)], "pivot": [0.5, 0.95], "order": 3},
        {"name": "head", "parent": "body", "position": [0, r(0.82 * s)], "texture": f"{t}/head",
         "size": [r(0.62 * s * hs), r(0.62 * s * hs)], "pivot": [0.5, 0.12], "order": 4},
        {"name": "armFront", "parent": "body", "position": [r(-0.13 * s * bw), r(0.74 * s)], "texture": f"{t}/arm",
         "size": [r(0.2 * s), r(0.62 * s)], "pivot": [0.5, 0.9], "order": 6},
    ]
    if weapon:
        (w, h), pv, rot = WEAPONS[weapon]
        b.append({"name": "weapon", "parent": "armFront", "position": [0, r(-0.52 * s)], "rotation": rot,
                  "texture": f"{t}/weapon", "size": [r(w * s), r(h * s)], "pivot": list(pv), "order": 5})
    return b


def flyer_bones(slug, s):
    t = f"enemies/{slug}"
    return [
        {"name": "hip", "position": [0, r(0.7 * s)]},
        {"name": "wingBack", "parent": "hip", "position": [r(0.15 * s), r(0.15 * s)], "texture": f"{t}/wing",
         "size": [r(0.95 * s), r(0.62 * s)], "pivot": [0.05, 0.1], "order": 0, "color": SHADE},
        {"name": "body", "parent": "hip", "position": [0, 0], "texture": f"{t}/body",
         "size": [r(1.0 * s), r(1.0 * s)], "pivot": [0.5, 0.5], "order": 1},
        {"name": "head", "parent": "body", "position": [r(-0.2 * s), 0]},
        {"name": "wingFront", "parent": "hip", "position": [r(0.05 * s), r(0.2 * s)], "texture": f"{t}/wing",
         "size": [r(0.85 * s), r(0.56 * s)], "pivot": [0.05, 0.1], "order": 2},
    ]


def beast_bones(slug, s, rider=False, weapon=None):
    t = f"enemies/{slug}"
    b = [
        {"name": "hip", "position": [0, r(0.75 * s)]},
        {"name": "legBackB", "parent": "hip", "position": [r(0.45 * s), r(-0.1 * s)], "texture": f"{t}/leg",
         "size": [r(0.22 * s), r(0.6 * s)], "pivot": [0.5, 0.95], "order": 0, "color": SHADE},
        {"name": "legFrontB", "parent": "hip", "position": [r(-0.4 * s), r(-0.1 * s)], "texture": f"{t}/leg",
         "size": [r(0.22 * s), r(0.6 * s)], "pivot": [0.5, 0.95], "order": 0, "color": SHADE},
        {"name": "body", "parent": "hip", "position": [0, 0], "texture": f"{t}/body",
         "size": [r(1.45 * s), r(0.85 * s)], "pivot": [0.5, 0.45], "order": 1},
        {"name": "head", "parent": "body", "position": [r(-0.62 * s), r(0.18 * s)], "texture": f"{t}/head",
         "size": [r(0.78 * s), r(0.66 * s)], "pivot": [0.75, 0.35], "order": 4},
        {"name": "legBack", "parent": "hip", "position": [r(0.35 * s), r(-0.12 * s)], "texture": f"{t}/leg",
         "size": [r(0.22 * s), r(0.6 * s)], "pivot": [0.5, 0.95], "order": 2},
        {"name": "legFront", "parent": "hip", "position": [r(-0.5 * s), r(-0.12 * s)], "texture": f"{t}/leg",
         "size": [r(0.22 * s), r(0.6 * s)], "pivot": [0.5, 0.95], "order": 2},
    ]
    if rider:
        b += [
            {"name": "riderBody", "parent": "body", "position": [r(0.05 * s), r(0.25 * s)], "texture": f"{t}/rider_body",
             "size": [r(0.5 * s), r(0.75 * s)], "pivot": [0.5, 0.06], "order": 5},
            {"name": "riderHead", "parent": "riderBody", "position": [0, r(0.68 * s)], "texture": f"{t}/rider_head",
             "size": [r(0.5 * s), r(0.5 * s)], "pivot": [0.5, 0.12], "order": 6},
            {"name": "armFront", "parent": "riderBody", "position": [r(-0.1 * s), r(0.62 * s)], "texture": f"{t}/arm",
             "size": [r(0.16 * s), r(0.5 * s)], "pivot": [0.5, 0.9], "order": 8},
        ]
        if weapon:
            (w, h), pv, rot = WEAPONS[weapon]
            b.append({"name": "weapon", "parent": "armFront", "position": [0, r(-0.42 * s)], "rotation": rot,
                      "texture": f"{t}/weapon", "size": [r(w * s), r(h * s * 1.2)], "pivot": list(pv), "order": 7})
    return b


def archer_bones(skin):
    t = f"battle/{skin}"
    return [
        {"name": "hip", "position": [0, 0.9]},
        {"name": "legBack", "parent": "hip", "position": [0.1, 0.02], "texture": f"{t}_leg", "size": [0.22, 0.9],
         "pivot": [0.5, 0.95], "order": 0, "color": SHADE},
        {"name": "quiver", "parent": "hip", "position": [0.22, 0.55], "rotation": -20, "texture": "battle/quiver",
         "size": [0.26, 0.7], "pivot": [0.5, 0.5], "order": 1},
        {"name": "body", "parent": "hip", "position": [0, 0], "texture": f"{t}_body", "size": [0.6, 0.86],
         "pivot": [0.5, 0.06], "order": 2},
        {"name": "armBack", "parent": "body", "position": [0.12, 0.72], "texture": f"{t}_arm", "size": [0.2, 0.6],
         "pivot": [0.5, 0.9], "order": 3, "color": SHADE},
        {"name": "legFront", "parent": "hip", "position": [-0.08, 0.02], "texture": f"{t}_leg", "size": [0.22, 0.9],
         "pivot": [0.5, 0.95], "order": 4},
        {"name": "head", "parent": "body", "position": [0, 0.8], "texture": f"{t}_head", "size": [0.6, 0.6],
         "pivot": [0.5, 0.12], "order": 5},
        {"name": "armFront", "parent": "body", "position": [-0.1, 0.72], "texture": f"{t}_arm", "size": [0.2, 0.6],
         "pivot": [0.5, 0.9], "order": 7},
        {"name": "bow", "parent": "armFront", "position": [0, -0.52], "rotation": 90, "texture": "battle/bow",
         "size": [0.42, 1.05], "pivot": [0.5, 0.5], "order": 6},
        {"name": "fire", "parent": "armFront", "position": [0, -0.6]},
        {"name": "aim", "position": [-6, 0]},
    ]


def kf(*pairs):
    return [list(p) for p in pairs]


def clips():
    c = []

    def clip(name, length, bones, loop=False, events=None):
        d = {"name": name, "length": length, "loop": loop, "bones": bones}
        if events:
            d["events"] = events
        c.append(d)

    # ---- humanoids
    clip("EnH_Idle", 1.2, {
        "hip": {"offset": kf((0, 0, 0), (0.6, 0, -0.03), (1.2, 0, 0))},
        "body": {"rotation": kf((0, 0), (0.6, 2), (1.2, 0))},
        "head": {"rotation": kf((0, 0), (0.6, -3), (1.2, 0))},
        "armFront": {"rotation": kf((0, -8), (0.6, -4), (1.2, -8))},
        "armBack": {"rotation": kf((0, 6), (0.6, 2), (1.2, 6))}}, loop=True)
    clip("EnH_Walk", 0.8, {
        "hip": {"offset": kf((0, 0, 0), (0.2, 0, 0.05), (0.4, 0, 0), (0.6, 0, 0.05), (0.8, 0, 0))},
        "legFront": {"rotation": kf((0, -25), (0.4, 25), (0.8, -25))},
        "legBack": {"rotation": kf((0, 25), (0.4, -25), (0.8, 25))},
        "armFront": {"rotation": kf((0, 18), (0.4, -22), (0.8, 18))},
        "armBack": {"rotation": kf((0, -20), (0.4, 20), (0.8, -20))},
        "body": {"rotation": kf((0, 4), (0.8, 4))}}, loop=True)
    clip("EnH_Melee", 0.8, {
        "armFront": {"rotation": kf((0, 0), (0.3, 150), (0.42, -80), (0.8, 0))},
        "body": {"rotation": kf((0, 0), (0.3, -10), (0.42, 14), (0.8, 0))},
        "head": {"rotation": kf((0, 0), (0.3, -4), (0.42, 6), (0.8, 0))},
        "hip": {"offset": kf((0, 0, 0), (0.42, -0.08, -0.04), (0.8, 0, 0))}},
         events=[{"time": 0.42, "operation": "AnimMeleeAttackStart"},
                 {"time": 0.62, "operation": "AnimMeleeAttackEnd"}])
    clip("EnH_Shoot", 0.7, {
        "armFront": {"rotation": kf((0, 0), (0.25, -90), (0.5, -90), (0.7, 0))},
        "armBack": {"rotation": kf((0, 0), (0.25, -80), (0.35, -40), (0.7, 0))},
        "body": {"rotation": kf((0, 0), (0.35, 4), (0.45, -4), (0.7, 0))}},
         events=[{"time": 0.35, "operation": "AnimShoot"}])
    clip("EnH_Throw", 0.8, {
        "armFront": {"rotation": kf((0, 0), (0.35, 160), (0.48, -60), (0.8, 0))},
        "body": {"rotation": kf((0, 0), (0.35, -12), (0.48, 10), (0.8, 0))}},
         events=[{"time": 0.48, "operation": "AnimThrow"}])
    clip("EnH_Hit", 0.3, {
        "body": {"rotation": kf((0, 0), (0.08, -12), (0.3, 0))},
        "head": {"rotation": kf((0, 0), (0.08, -10), (0.3, 0))}})
    clip("EnH_Stun", 1.0, {
        "head": {"rotation": kf((0, 0), (0.25, 12), (0.5, -12), (0.75, 12), (1.0, 0))},
        "body": {"rotation": kf((0, 0), (0.5, -6), (1.0, 0))}})
    clip("EnH_Spawn", 1.0, {"hip": {"offset": kf((0, 0, -1.6), (0.8, 0, 0.05), (1.0, 0, 0))}})
    # Arms raised, a lean back, the minion called at the peak; the summoner goes on at the end.
    clip("EnH_Call", 1.2, {
        "armFront": {"rotation": kf((0, 0), (0.35, 170), (0.55, 178), (0.95, 170), (1.2, 0))},
        "armBack": {"rotation": kf((0, 0), (0.35, 160), (0.55, 168), (0.95, 160), (1.2, 0))},
        "body": {"rotation": kf((0, 0), (0.35, -8), (0.55, -10), (0.95, -8), (1.2, 0))},
        "head": {"rotation": kf((0, 0), (0.35, -10), (0.95, -10), (1.2, 0))},
        "hip": {"offset": kf((0, 0, 0), (0.55, 0, 0.06), (1.2, 0, 0))}},
         events=[{"time": 0.55, "operation": "AnimCallMinion"},
                 {"time": 1.15, "operation": "AnimCallMinionEnd"}])
    # ---- flyers
    clip("EnF_Fly", 0.5, {
        "wingBack": {"rotation": kf((0, 20), (0.25, -30), (0.5, 20))},
        "wingFront": {"rotation": kf((0, 25), (0.25, -35), (0.5, 25))},
        "hip": {"offset": kf((0, 0, 0), (0.25, 0, 0.12), (0.5, 0, 0))}}, loop=True)
    clip("EnF_Melee", 0.8, {
        "hip": {"offset": kf((0, 0, 0), (0.3, 0.25, 0.1), (0.42, -0.5, -0.1), (0.8, 0, 0))},
        "wingBack": {"rotation": kf((0, 20), (0.42, -40), (0.8, 20))},
        "wingFront": {"rotation": kf((0, 25), (0.42, -45), (0.8, 25))}},
         events=[{"time": 0.42, "operation": "AnimMeleeAttackStart"},
                 {"time": 0.62, "operation": "AnimMeleeAttackEnd"}])
    clip("EnF_Shoot", 0.7, {
        "body": {"scale": kf((0, 1, 1), (0.3, 1.15, 0.9), (0.4, 0.92, 1.08), (0.7, 1, 1))},
        "wingBack": {"rotation": kf((0, 20), (0.35, -30), (0.7, 20))},
        "wingFront": {"rotation": kf((0, 25), (0.35, -35), (0.7, 25))}},
         events=[{"time": 0.35, "operation": "AnimShoot"}])
    clip("EnF_Hit", 0.3, {"body": {"rotation": kf((0, 0), (0.08, -15), (0.3, 0))}})
    # ---- beasts
    clip("EnB_Idle", 1.0, {
        "body": {"rotation": kf((0, 0), (0.5, 1.5), (1.0, 0))},
        "head": {"rotation": kf((0, 0), (0.5, -5), (1.0, 0))}}, loop=True)
    clip("EnB_Walk", 0.6, {
        "legFront": {"rotation": kf((0, -28), (0.3, 28), (0.6, -28))},
        "legBackB": {"rotation": kf((0, -28), (0.3, 28), (0.6, -28))},
        "legBack": {"rotation": kf((0, 28), (0.3, -28), (0.6, 28))},
        "legFrontB": {"rotation": kf((0, 28), (0.3, -28), (0.6, 28))},
        "hip": {"offset": kf((0, 0, 0), (0.15, 0, 0.06), (0.3, 0, 0), (0.45, 0, 0.06), (0.6, 0, 0))},
        "head": {"rotation": kf((0, 3), (0.3, -3), (0.6, 3))}}, loop=True)
    clip("EnB_Melee", 0.8, {
        "head": {"rotation": kf((0, 0), (0.3, 18), (0.42, -22), (0.8, 0))},
        "body": {"rotation": kf((0, 0), (0.3, 6), (0.42, -6), (0.8, 0))},
        "armFront": {"rotation": kf((0, 0), (0.3, 150), (0.42, -80), (0.8, 0))},
        "hip": {"offset": kf((0, 0, 0), (0.42, -0.15, 0), (0.8, 0, 0))}},
         events=[{"time": 0.42, "operation": "AnimMeleeAttackStart"},
                 {"time": 0.62, "operation": "AnimMeleeAttackEnd"}])
    clip("EnB_Hit", 0.3, {"body": {"rotation": kf((0, 0), (0.08, 8), (0.3, 0))}})
    # ---- shared death (the spawner's timing reads the clip named "Die")
    clip("Die", 1.0, {
        "hip": {"rotation": kf((0, 0), (0.6, -82), (1.0, -88)), "offset": kf((0, 0, 0), (0.6, 0, -0.55), (1.0, 0, -0.62))},
        "head": {"rotation": kf((0, 0), (1.0, 18))},
        # The front arm ends along the body towards the feet, a little raised, so the
        # weapon it holds lies on the ground instead of pointing into it.
        "armFront": {"rotation": kf((0, 0), (0.6, -20), (1.0, -15))},
        "legFront": {"rotation": kf((0, 0), (1.0, 15))},
        "wingFront": {"rotation": kf((0, 0), (1.0, 60))}})
    clip("Die2", 1.0, {
        "hip": {"rotation": kf((0, 0), (0.5, 180), (1.0, 180)), "offset": kf((0, 0, 0), (0.3, 0, 0.5), (1.0, 0, -0.2))},
        "legFront": {"rotation": kf((0, 0), (1.0, 30))}, "legBack": {"rotation": kf((0, 0), (1.0, -30))}})
    # ---- defenders
    # The string arm (armBack) rides on the aim: 0 holds the string at the bow, about -70
    # has it drawn. A ready archer waits drawn; the shot releases it, the reload draws again.
    clip("Archer_Idle", 1.4, {
        "body": {"rotation": kf((0, 0), (0.7, 2), (1.4, 0))},
        "head": {"rotation": kf((0, 0), (0.7, -2), (1.4, 0))},
        "armBack": {"rotation": kf((0, -70), (0.7, -73), (1.4, -70))}}, loop=True)
    clip("Archer_Shoot", 0.3, {
        "body": {"rotation": kf((0, 0), (0.06, 6), (0.3, 0))},
        "armBack": {"rotation": kf((0, -70), (0.05, 10), (0.3, -20))}})
    clip("Archer_Loading", 0.5, {
        "armBack": {"rotation": kf((0, -20), (0.3, -80), (0.5, -72))},
        "quiver": {"rotation": kf((0, 0), (0.15, -6), (0.5, 0))}}, loop=False)
    clip("Archer_Victory", 0.8, {
        "hip": {"offset": kf((0, 0, 0), (0.2, 0, 0.25), (0.4, 0, 0), (0.8, 0, 0))},
        "armBack": {"rotation": kf((0, 150), (0.4, 170), (0.8, 150))}}, loop=True)
    clip("Cannon_Idle", 1.0, {}, loop=True)
    clip("Cannon_Fire", 0.3, {})
    return c


def enemy_controller(name, rig):
    states = {"h": dict(Idle="EnH_Idle", Walk="EnH_Walk", Melee="EnH_Melee", Shoot="EnH_Shoot", Throw="EnH_Throw",
                        Hit="EnH_Hit", Stun="EnH_Stun", Spawn="EnH_Spawn", Call="EnH_Call"),
              "f": dict(Idle="EnF_Fly", Walk="EnF_Fly", Melee="EnF_Melee", Shoot="EnF_Shoot", Throw="EnF_Shoot",
                        Hit="EnF_Hit", Stun="EnF_Hit", Spawn="EnF_Fly", Call="EnF_Fly"),
              "b": dict(Idle="EnB_Idle", Walk="EnB_Walk", Melee="EnB_Melee", Shoot="EnB_Melee", Throw="EnB_Melee",
                        Hit="EnB_Hit", Stun="EnB_Hit", Spawn="EnB_Idle", Call="EnB_Idle")}[rig]
    params = [{"name": n, "type": "trigger"} for n in ("melee", "shoot", "throw", "stun", "spawn", "callMinion",
                                                        "die2", "hit")]
    params += [{"name": n, "type": "bool"} for n in ("isDead", "isRunning", "isFreezing", "isPoisoning")]
    params += [{"name": "speed", "type": "float"}]
    live = list(states.keys())
    tr = []
    # Dying and attacking are left from every living state by name, never from "any
    # state", so a corpse plays nothing but its death.
    for s in live:
        tr.append({"from": s, "to": "Die", "conditions": [{"parameter": "isDead", "value": True}]})
    for s in ("Idle", "Walk", "Hit", "Stun", "Spawn"):
        tr.append({"from": s, "to": "Melee", "conditions": [{"parameter": "melee"}]})
        tr.append({"from": s, "to": "Shoot", "conditions": [{"parameter": "shoot"}]})
        tr.append({"from": s, "to": "Throw", "conditions": [{"parameter": "throw"}]})
        tr.append({"from": s, "to": "Call", "conditions": [{"parameter": "callMinion"}]})
    for s in ("Idle", "Walk"):
        tr.append({"from": s, "to": "Hit", "conditions": [{"parameter": "hit"}]})
        tr.append({"from": s, "to": "Stun", "conditions": [{"parameter": "stun"}]})
        tr.append({"from": s, "to": "Spawn", "conditions": [{"parameter": "spawn"}]})
    tr.append({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "op": ">", "value": 0.1}]})
    tr.append({"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "op": "<", "value": 0.1}]})
    for s in ("Melee", "Shoot", "Throw", "Hit", "Stun", "Spawn", "Call"):
        tr.append({"from": s, "to": "Idle", "atEnd": True})
    tr.append({"from": "Die", "to": "Die2", "conditions": [{"parameter": "die2"}]})
    st = [{"name": k, "clip": v} for k, v in states.items()] + [{"name": "Die", "clip": "Die"},
                                                                  {"name": "Die2", "clip": "Die2"}]
    return {"name": name, "parameters": params, "states": st, "defaultState": "Idle", "transitions": tr}


def defender_controllers():
    archer = {"name": "FortressArcher",
              "parameters": [{"name": "shoot", "type": "trigger"}, {"name": "isLoading", "type": "bool"},
                             {"name": "victory", "type": "bool"}],
              "states": [{"name": "Idle", "clip": "Archer_Idle"}, {"name": "Shoot", "clip": "Archer_Shoot"},
                         {"name": "Loading", "clip": "Archer_Loading"}, {"name": "Victory", "clip": "Archer_Victory"}],
              "defaultState": "Idle",
              "transitions": [
                  {"from": "*", "to": "Victory", "conditions": [{"parameter": "victory", "value": True}]},
                  {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "shoot"}]},
                  {"from": "Loading", "to": "Shoot", "conditions": [{"parameter": "shoot"}]},
                  {"from": "Shoot", "to": "Loading", "conditions": [{"parameter": "isLoading", "value": True}]},
                  {"from": "Shoot", "to": "Idle", "atEnd": True},
                  {"from": "Loading", "to": "Idle", "conditions": [{"parameter": "isLoading", "value": False}]},
                  {"from": "Idle", "to": "Loading", "conditions": [{"parameter": "isLoading", "value": True}]}]}
    cannon = {"name": "FortressCannon",
              "parameters": [{"name": "fire", "type": "trigger"}, {"name": "idle", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "Cannon_Idle"}, {"name": "Fire", "clip": "Cannon_Fire"}],
              "defaultState": "Idle",
              "transitions": [{"from": "Idle", "to": "Fire", "conditions": [{"parameter": "fire"}]},
                              {"from": "Fire", "to": "Idle", "conditions": [{"parameter": "idle"}]},
                              {"from": "Fire", "to": "Idle", "atEnd": True}]}
    return [archer, cannon]
