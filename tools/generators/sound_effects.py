#!/usr/bin/env python3
"""Writes the effect descriptions of content/audio/sfx (one layer a line) and index.md."""
import json
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "content/audio/sfx"
os.makedirs(OUT, exist_ok=True)
INDEX = []


def L(wave, freq, dur, vol, **k):
    d = {"wave": wave, "frequency": freq, "duration": dur, "volume": vol}
    d.update(k)
    return d


def fx(name, comment, layers):
    for l in layers:
        for key in ("frequency", "slide", "duration", "attack", "decay", "sustain", "release", "volume", "delay"):
            if key in l and isinstance(l[key], float):
                l[key] = round(l[key], 4)
    body = ",\n  ".join(json.dumps(l) for l in layers)
    with open(f"{OUT}/{name}.json", "w") as f:
        f.write(f'{{"comment": {json.dumps(comment)}, "kind": "effect", "layers": [\n  {body}]}}\n')
    INDEX.append((name, comment))


def tone(wave, freq, at, dur, vol, **k):
    """A struck note: quick attack, decays to a low sustain and rings out."""
    base = {"attack": 0.003, "decay": dur * 0.4, "sustain": 0.35, "release": dur * 0.5, "delay": at}
    base.update(k)
    return L(wave, freq, dur, vol, **base)


# ---- bow and arrows
fx("arrow_loose", "Bow release: a string twang under a short whoosh.", [
    L("triangle", 220, 0.12, 0.55, slide=-700, attack=0.001, decay=0.04, sustain=0.3, release=0.06),
    L("noise", 6000, 0.2, 0.3, slide=-20000, attack=0.02, decay=0.06, sustain=0.4, release=0.1)])
fx("arrow_loose_2", "Bow release, a lower and drier variant.", [
    L("triangle", 170, 0.1, 0.55, slide=-500, attack=0.001, decay=0.03, sustain=0.3, release=0.05),
    L("square", 340, 0.04, 0.12, slide=-2000, attack=0.001, decay=0.02, sustain=0.2, release=0.02, duty=0.2),
    L("noise", 4500, 0.18, 0.3, slide=-16000, attack=0.015, decay=0.05, sustain=0.4, release=0.1)])
fx("arrow_hit_wood", "Arrow thunks into wood: a hollow knock.", [
    L("triangle", 520, 0.07, 0.7, slide=-2600, attack=0.001, decay=0.03, sustain=0.25, release=0.04),
    L("noise", 1800, 0.05, 0.35, slide=-12000, attack=0.001, decay=0.02, sustain=0.3, release=0.03),
    L("sine", 260, 0.12, 0.3, slide=-400, attack=0.001, decay=0.05, sustain=0.2, release=0.06)])
fx("arrow_hit_flesh_1", "Arrow strikes a body: a soft, wet thud.", [
    L("noise", 900, 0.09, 0.55, slide=-5000, attack=0.001, decay=0.03, sustain=0.35, release=0.05),
    L("sine", 150, 0.1, 0.6, slide=-500, attack=0.001, decay=0.04, sustain=0.3, release=0.05)])
fx("arrow_hit_flesh_2", "Arrow strikes a body: a duller thump.", [
    L("noise", 650, 0.11, 0.5, slide=-3000, attack=0.001, decay=0.04, sustain=0.3, release=0.06),
    L("triangle", 120, 0.12, 0.6, slide=-300, attack=0.001, decay=0.05, sustain=0.3, release=0.06)])
fx("arrow_hit_flesh_3", "Arrow strikes a body: a sharper smack.", [
    L("noise", 1500, 0.06, 0.55, slide=-9000, attack=0.001, decay=0.02, sustain=0.3, release=0.03),
    L("sine", 190, 0.09, 0.55, slide=-800, attack=0.001, decay=0.03, sustain=0.3, release=0.05),
    L("noise", 500, 0.08, 0.25, attack=0.001, decay=0.03, sustain=0.3, release=0.04, delay=0.03)])
fx("arrow_hit_armour_1", "Arrow glances off armour: a bright metal clank.", [
    L("square", 1850, 0.22, 0.26, attack=0.001, decay=0.05, sustain=0.25, release=0.15, duty=0.3,
      vibratoDepth=0.01, vibratoRate=30),
    L("square", 2630, 0.16, 0.17, attack=0.001, decay=0.04, sustain=0.2, release=0.11, duty=0.45),
    L("noise", 7000, 0.03, 0.4, attack=0.001, decay=0.01, sustain=0.3, release=0.02)])
fx("arrow_hit_armour_2", "Arrow on a shield or helmet: a lower clang.", [
    L("square", 1320, 0.26, 0.24, attack=0.001, decay=0.06, sustain=0.25, release=0.18, duty=0.35,
      vibratoDepth=0.015, vibratoRate=24),
    L("triangle", 1990, 0.2, 0.35, attack=0.001, decay=0.05, sustain=0.25, release=0.14),
    L("noise", 6000, 0.03, 0.4, attack=0.001, decay=0.01, sustain=0.3, release=0.02)])
fx("arrow_hit_ground", "Arrow sticks in the ground, or a shot that hits nothing: a dull tuck.", [
    L("noise", 700, 0.08, 0.45, slide=-4000, attack=0.001, decay=0.03, sustain=0.3, release=0.05),
    L("triangle", 300, 0.05, 0.35, slide=-2500, attack=0.001, decay=0.02, sustain=0.2, release=0.03)])
fx("projectile_blocked", "A shot knocked out of the air: a short ricochet tink.", [
    L("square", 2400, 0.14, 0.3, slide=-3000, attack=0.001, decay=0.03, sustain=0.3, release=0.1, duty=0.25),
    L("noise", 5000, 0.03, 0.35, attack=0.001, decay=0.01, sustain=0.3, release=0.02)])

# ---- enemies
for i, (f0, sl, vr) in enumerate([(300, -900, 18), (240, -600, 14), (360, -1200, 22)], 1):
    fx(f"enemy_hit_{i}", "An enemy is hurt: a short grunt." if i == 1 else f"An enemy is hurt, grunt variant {i}.", [
        L("saw", f0, 0.16, 0.4, slide=sl, attack=0.005, decay=0.05, sustain=0.6, release=0.08,
          vibratoDepth=0.06, vibratoRate=vr),
        L("noise", 1200, 0.06, 0.25, slide=-6000, attack=0.001, decay=0.02, sustain=0.3, release=0.03)])
for i, (f0, sl, dur) in enumerate([(260, -320, 0.55), (200, -220, 0.7), (330, -480, 0.5)], 1):
    fx(f"enemy_death_{i}", "An enemy falls: a groan sinking away, and the body landing." if i == 1
       else f"An enemy falls, groan variant {i}.", [
        L("saw", f0, dur, 0.45, slide=sl, attack=0.01, decay=0.1, sustain=0.7, release=dur * 0.6,
          vibratoDepth=0.05, vibratoRate=7 + i),
        L("square", f0 * 1.5, dur * 0.6, 0.08, slide=sl, attack=0.01, decay=0.1, sustain=0.5, release=dur * 0.3,
          duty=0.3),
        L("noise", 400, 0.18, 0.4, slide=-800, attack=0.002, decay=0.05, sustain=0.4, release=0.1, delay=dur * 0.75),
        L("triangle", 110, 0.15, 0.4, slide=-200, attack=0.002, decay=0.05, sustain=0.3, release=0.08,
          delay=dur * 0.75)])
fx("enemy_death_blow", "An enemy blown apart: a burst and scattering debris.", [
    L("noise", 1600, 0.5, 0.7, slide=-2600, attack=0.002, decay=0.1, sustain=0.4, release=0.35),
    L("square", 110, 0.3, 0.3, slide=-200, attack=0.002, decay=0.08, sustain=0.4, release=0.18),
    L("noise", 3000, 0.04, 0.3, attack=0.001, decay=0.01, sustain=0.3, release=0.02, delay=0.28),
    L("noise", 2600, 0.04, 0.25, attack=0.001, decay=0.01, sustain=0.3, release=0.02, delay=0.4),
    L("noise", 3400, 0.04, 0.2, attack=0.001, decay=0.01, sustain=0.3, release=0.02, delay=0.52)])
fx("enemy_spawn_burrow", "An enemy digs up out of the ground: rumbling earth that rises.", [
    L("noise", 200, 0.7, 0.6, slide=500, attack=0.15, decay=0.2, sustain=0.7, release=0.25),
    L("noise", 1200, 0.25, 0.3, slide=-1500, attack=0.005, decay=0.05, sustain=0.5, release=0.15, delay=0.5),
    L("triangle", 70, 0.6, 0.35, slide=60, attack=0.1, decay=0.2, sustain=0.6, release=0.2)])
fx("melee_strike", "An enemy's melee blow: a swing and the impact.", [
    L("noise", 2500, 0.14, 0.35, slide=-9000, attack=0.04, decay=0.05, sustain=0.5, release=0.05),
    L("square", 160, 0.1, 0.4, slide=-700, attack=0.001, decay=0.03, sustain=0.4, release=0.05, duty=0.4,
      delay=0.11),
    L("noise", 900, 0.1, 0.5, slide=-3000, attack=0.001, decay=0.03, sustain=0.3, release=0.06, delay=0.11)])
fx("enemy_gunshot", "An enemy's gun: a sharp crack with a short boom.", [
    L("noise", 5000, 0.08, 0.7, slide=-20000, attack=0.001, decay=0.02, sustain=0.4, release=0.05),
    L("noise", 900, 0.3, 0.5, slide=-1800, attack=0.002, decay=0.08, sustain=0.3, release=0.2),
    L("square", 120, 0.12, 0.35, slide=-500, attack=0.001, decay=0.04, sustain=0.4, release=0.07, duty=0.5)])
fx("enemy_magic_bolt", "An enemy mage's bolt: a rising, wobbling zap with a shimmer.", [
    L("square", 300, 0.3, 0.25, slide=2600, attack=0.005, decay=0.08, sustain=0.6, release=0.15, duty=0.25,
      vibratoDepth=0.12, vibratoRate=35),
    L("sine", 1200, 0.35, 0.3, slide=1500, attack=0.02, decay=0.1, sustain=0.5, release=0.2,
      vibratoDepth=0.05, vibratoRate=12),
    L("noise", 7000, 0.1, 0.12, attack=0.005, decay=0.03, sustain=0.4, release=0.06)])
fx("bomb_throw", "An enemy throws a bomb: a grunt of effort and a tumbling whoosh with a fizzing fuse.", [
    L("noise", 1500, 0.3, 0.35, slide=3000, attack=0.08, decay=0.1, sustain=0.5, release=0.12),
    L("noise", 9000, 0.45, 0.1, attack=0.02, decay=0.1, sustain=0.6, release=0.2, vibratoDepth=0.3,
      vibratoRate=17),
    L("triangle", 180, 0.09, 0.35, slide=-500, attack=0.003, decay=0.03, sustain=0.4, release=0.04)])

# ---- the player's weapons and specials
fx("cannon_fire", "A cannon on the wall fires: a deep boom with a crack.", [
    L("noise", 3000, 0.06, 0.6, slide=-20000, attack=0.001, decay=0.02, sustain=0.4, release=0.04),
    L("noise", 500, 0.5, 0.55, slide=-700, attack=0.002, decay=0.1, sustain=0.35, release=0.35),
    L("sine", 90, 0.35, 0.45, slide=-140, attack=0.002, decay=0.08, sustain=0.5, release=0.22)])
fx("big_ball_launch", "The big cannon ball is launched: a heavy thump, then a falling whistle.", [
    L("sine", 70, 0.35, 0.8, slide=-80, attack=0.002, decay=0.08, sustain=0.5, release=0.22),
    L("noise", 600, 0.3, 0.5, slide=-1200, attack=0.002, decay=0.08, sustain=0.3, release=0.2),
    L("sine", 1800, 0.9, 0.18, slide=-1100, attack=0.1, decay=0.2, sustain=0.7, release=0.3, delay=0.25)])
fx("explosion", "A big explosion: a bright blast, a deep boom and a long rumble.", [
    L("noise", 4000, 0.15, 0.5, slide=-18000, attack=0.001, decay=0.04, sustain=0.4, release=0.1),
    L("noise", 1000, 1.2, 0.6, slide=-700, attack=0.003, decay=0.2, sustain=0.45, release=0.9),
    L("sine", 60, 0.8, 0.45, slide=-40, attack=0.003, decay=0.15, sustain=0.5, release=0.6),
    L("noise", 160, 1.4, 0.35, attack=0.01, decay=0.3, sustain=0.5, release=1.0)])
# Fire loop: only noise and full-length layers that start and end at full level, so the
# clip repeats without a seam; the pops are spread so they never cross the loop point.
pops = [0.13, 0.41, 0.58, 0.9, 1.12, 1.37, 1.55, 1.83, 2.07, 2.31, 2.52, 2.74]
fx("fire_loop", "Burning fire, looped: a low roar with crackles.", [
    L("noise", 180, 3.0, 0.45, attack=0.0001, decay=0.0001, sustain=1, release=0),
    L("noise", 900, 3.0, 0.12, attack=0.0001, decay=0.0001, sustain=1, release=0, vibratoDepth=0.4, vibratoRate=3),
    *[L("noise", 3000 + 700 * (i % 4), 0.025, 0.35 + 0.1 * (i % 3), attack=0.001, decay=0.008, sustain=0.3,
        release=0.012, delay=t) for i, t in enumerate(pops)]])
fx("fire_gun", "The fire gun: a roaring burst of flame.", [
    L("noise", 600, 1.0, 0.6, slide=400, attack=0.05, decay=0.2, sustain=0.6, release=0.5),
    L("noise", 2500, 0.8, 0.25, slide=-1500, attack=0.03, decay=0.2, sustain=0.5, release=0.4, vibratoDepth=0.3,
      vibratoRate=9),
    L("sine", 90, 0.5, 0.3, attack=0.05, decay=0.1, sustain=0.6, release=0.3)])
fx("lightning_gun", "The lightning gun: a crackling electric discharge.", [
    L("square", 900, 0.6, 0.22, slide=-600, attack=0.002, decay=0.1, sustain=0.5, release=0.3, duty=0.15,
      vibratoDepth=0.5, vibratoRate=70),
    L("saw", 110, 0.6, 0.25, attack=0.002, decay=0.1, sustain=0.6, release=0.3, vibratoDepth=0.2, vibratoRate=50),
    L("noise", 8000, 0.08, 0.5, attack=0.001, decay=0.02, sustain=0.4, release=0.04),
    L("noise", 6000, 0.05, 0.4, attack=0.001, decay=0.02, sustain=0.4, release=0.03, delay=0.2),
    L("noise", 7000, 0.05, 0.35, attack=0.001, decay=0.02, sustain=0.4, release=0.03, delay=0.38)])
fx("shield_up", "A shield rises: a bright sweep settling into a shimmering chord.", [
    L("triangle", 400, 0.3, 0.45, slide=2400, attack=0.01, decay=0.1, sustain=0.6, release=0.1),
    tone("sine", 1047, 0.25, 0.5, 0.3, vibratoDepth=0.01, vibratoRate=8),
    tone("sine", 1319, 0.25, 0.5, 0.25, vibratoDepth=0.01, vibratoRate=8),
    tone("sine", 1568, 0.25, 0.5, 0.22, vibratoDepth=0.01, vibratoRate=8)])
fx("slow_booster", "The slow booster: time sinking into a slow, wobbling hum.", [
    L("sine", 900, 1.0, 0.35, slide=-700, attack=0.01, decay=0.2, sustain=0.7, release=0.4, vibratoDepth=0.05,
      vibratoRate=4),
    L("triangle", 450, 1.0, 0.2, slide=-350, attack=0.01, decay=0.2, sustain=0.7, release=0.4, vibratoDepth=0.05,
      vibratoRate=4)])
fx("damage_booster", "The damage booster: a growling rise and a punch.", [
    L("saw", 110, 0.45, 0.35, slide=330, attack=0.01, decay=0.1, sustain=0.8, release=0.1),
    L("square", 220, 0.45, 0.15, slide=660, attack=0.01, decay=0.1, sustain=0.7, release=0.1, duty=0.3),
    L("noise", 800, 0.2, 0.5, slide=-2000, attack=0.001, decay=0.05, sustain=0.4, release=0.12, delay=0.42),
    L("sine", 80, 0.25, 0.6, slide=-60, attack=0.001, decay=0.06, sustain=0.4, release=0.15, delay=0.42)])
fx("arrow_rain", "The arrow rain: a volley of whooshes sweeping overhead.", [
    L("noise", 5000 + 400 * (i % 4), 0.25, 0.22, slide=-14000, attack=0.03, decay=0.05, sustain=0.5, release=0.15,
      delay=0.07 * i) for i in range(16)])

# ---- potions and the fortress
fx("potion_break", "A potion flask shatters: glass tinkles and a fizz.", [
    L("noise", 8000, 0.06, 0.5, attack=0.001, decay=0.02, sustain=0.3, release=0.03),
    *[tone("square", f, at, 0.1, 0.2, duty=0.3) for f, at in [(2900, 0.01), (3700, 0.05), (2500, 0.09),
                                                                 (4300, 0.12), (3300, 0.17)]],
    L("noise", 3000, 0.4, 0.12, attack=0.05, decay=0.1, sustain=0.6, release=0.2, delay=0.1, vibratoDepth=0.4,
      vibratoRate=25)])
fx("fortress_hit", "The fortress is struck: a heavy knock on timber and stone.", [
    L("square", 95, 0.18, 0.35, slide=-150, attack=0.001, decay=0.05, sustain=0.4, release=0.1, duty=0.4),
    L("noise", 700, 0.2, 0.5, slide=-1500, attack=0.001, decay=0.05, sustain=0.3, release=0.12),
    L("triangle", 240, 0.12, 0.35, slide=-600, attack=0.001, decay=0.04, sustain=0.3, release=0.06)])

# ---- rewards and menus
fx("coin", "Coin pickup: a bright two-step chime.", [
    tone("square", 1976, 0.0, 0.08, 0.3, duty=0.5, sustain=0.7, release=0.01),
    tone("square", 2637, 0.07, 0.3, 0.3, duty=0.5)])
for i, notes in enumerate([[1047], [1319], [1568, 2093]], 1):
    layers = [tone("triangle", notes[0], 0, 0.45, 0.55, vibratoDepth=0.008, vibratoRate=7),
              tone("square", notes[0] * 2, 0.02, 0.25, 0.1, duty=0.125)]
    if len(notes) > 1:
        layers += [tone("triangle", notes[1], 0.12, 0.5, 0.45, vibratoDepth=0.008, vibratoRate=7),
                   L("noise", 9000, 0.3, 0.06, attack=0.05, decay=0.1, sustain=0.5, release=0.15, delay=0.1)]
    fx(f"star_{i}", ["The first victory star lands: a chime.", "The second star: a higher chime.",
                     "The third star: the highest chime with a sparkle."][i - 1], layers)


def fanfare(notes, wave, duty, vol, chord, chord_at):
    layers = [tone(wave, f, at, d, vol, duty=duty, sustain=0.6) for f, at, d in notes]
    layers += [tone("triangle", f, chord_at, 1.2, 0.3, sustain=0.5, release=0.7) for f in chord]
    layers += [tone("sine", chord[0] / 2, chord_at, 1.2, 0.35, sustain=0.5, release=0.7)]
    return layers


fx("victory_panel", "Victory: a bright rising fanfare ending on a full chord.",
   fanfare([(523, 0, 0.14), (659, 0.14, 0.14), (784, 0.28, 0.14), (1047, 0.42, 0.9)], "square", 0.5, 0.25,
           [523, 659, 784], 0.42))
fx("victory_panel_2", "Victory, alternative: a march-like fanfare with a trill before the chord.",
   fanfare([(392, 0, 0.1), (392, 0.12, 0.1), (392, 0.24, 0.1), (523, 0.36, 0.3), (494, 0.7, 0.1), (523, 0.8, 0.1),
            (587, 0.9, 0.1), (659, 1.0, 0.9)], "square", 0.25, 0.25, [523, 659, 784], 1.0))
fx("lose", "Defeat: a slow falling phrase over a low, dark chord.", [
    tone("square", f, at, 0.32, 0.22, duty=0.25, sustain=0.6) for f, at in [(392, 0), (370, 0.33), (349, 0.66)]] + [
    L("square", 330, 1.0, 0.22, slide=-40, attack=0.005, decay=0.2, sustain=0.6, release=0.6, duty=0.25,
      vibratoDepth=0.02, vibratoRate=5, delay=0.99),
    L("triangle", 131, 1.9, 0.45, attack=0.01, decay=0.3, sustain=0.6, release=0.8),
    L("triangle", 156, 1.9, 0.3, attack=0.01, decay=0.3, sustain=0.6, release=0.8)])
fx("click", "Button click: a short, soft tick.", [
    L("square", 1500, 0.04, 0.35, slide=-6000, attack=0.001, decay=0.015, sustain=0.3, release=0.02, duty=0.25),
    L("noise", 6000, 0.015, 0.2, attack=0.001, decay=0.005, sustain=0.3, release=0.008)])
fx("purchased", "An item bought: a coin clink and a happy rising chime.", [
    tone("square", 1976, 0.0, 0.07, 0.25, duty=0.5, sustain=0.7, release=0.01),
    tone("square", 2637, 0.06, 0.15, 0.25, duty=0.5),
    tone("triangle", 784, 0.12, 0.15, 0.45), tone("triangle", 988, 0.2, 0.15, 0.45),
    tone("triangle", 1175, 0.28, 0.45, 0.45, vibratoDepth=0.01, vibratoRate=7)])
fx("upgrade", "An upgrade bought: a sweeping power-up ending on a bright chord.", [
    L("square", 300, 0.35, 0.22, slide=2000, attack=0.005, decay=0.1, sustain=0.7, release=0.08, duty=0.25,
      vibratoDepth=0.03, vibratoRate=20),
    tone("triangle", 1047, 0.33, 0.5, 0.35), tone("triangle", 1319, 0.33, 0.5, 0.3),
    tone("triangle", 1568, 0.33, 0.5, 0.3)])
fx("not_enough_coin", "Refusal: two low buzzes (also the panel and pause click).", [
    L("saw", 180, 0.09, 0.45, slide=-60, attack=0.002, decay=0.03, sustain=0.8, release=0.02),
    L("square", 90, 0.09, 0.15, slide=-30, attack=0.002, decay=0.03, sustain=0.8, release=0.02, duty=0.5),
    L("saw", 150, 0.13, 0.45, slide=-60, attack=0.002, decay=0.03, sustain=0.8, release=0.04, delay=0.12),
    L("square", 75, 0.13, 0.15, slide=-30, attack=0.002, decay=0.03, sustain=0.8, release=0.04, duty=0.5,
      delay=0.12)])
fx("use_boost", "A boost or booster used: a rising whoosh with a sparkle.", [
    L("noise", 1500, 0.3, 0.25, slide=12000, attack=0.1, decay=0.1, sustain=0.6, release=0.1),
    L("square", 600, 0.25, 0.15, slide=2400, attack=0.01, decay=0.1, sustain=0.6, release=0.08, duty=0.25),
    tone("triangle", 1760, 0.22, 0.3, 0.35), tone("triangle", 2637, 0.28, 0.3, 0.25)])
fx("swipe", "Swipe or mode switch: a quick airy swish.", [
    L("noise", 2500, 0.16, 0.45, slide=20000, attack=0.06, decay=0.04, sustain=0.5, release=0.06)])
fx("switch_arrow", "Arrow count changed: a double click.", [
    L("square", 1200, 0.03, 0.55, attack=0.001, decay=0.01, sustain=0.3, release=0.015, duty=0.25),
    L("square", 1600, 0.04, 0.55, attack=0.001, decay=0.01, sustain=0.3, release=0.02, duty=0.25, delay=0.06)])
fx("switch_ability", "Arrow effect changed: a swish into a small chime.", [
    L("noise", 3000, 0.12, 0.25, slide=15000, attack=0.04, decay=0.03, sustain=0.5, release=0.05),
    tone("triangle", 1319, 0.1, 0.25, 0.4), tone("triangle", 1760, 0.16, 0.25, 0.3)])

with open(f"{OUT}/index.md", "w") as f:
    f.write("# Sound effects\n\nEach file is a synthesizer description (see `src/platform/synth.h`); a scene or\n"
            "template names a clip by its path under `content/audio` without `.json`, for example\n"
            "`sfx/arrow_loose`.\n\n| Clip | What it sounds like |\n|---|---|\n")
    for n, c in INDEX:
        f.write(f"| `sfx/{n}` | {c} |\n")
