"""Our own battle art, drawn as small flat SVGs in the house style: dark ink outline,
flat fills, one highlight. Every picture is made from a few parameters so that each
enemy kind gets its own silhouette and colours and each world its own scenery."""
import math
import random

INK = "#2b2233"


def svg(w, h, body, vw=None, vh=None):
    vw = vw or w
    vh = vh or h
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {vw} {vh}">\n'
            f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">\n{body}\n</g>\n</svg>\n')


def shade(hex_color, f):
    h = hex_color.lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    if f >= 1:
        r, g, b = [int(c + (255 - c) * (f - 1)) for c in (r, g, b)]
    else:
        r, g, b = [int(c * f) for c in (r, g, b)]
    return "#%02x%02x%02x" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


# ---------------------------------------------------------------- enemy parts
# Parts are drawn facing left (the enemies walk to the left). Sizes in pixels at
# 100 px per world unit; the rig gives each part its size in units.

def head_svg(style, p):
    skin, cloth, metal, accent = p["skin"], p["cloth"], p["metal"], p["accent"]
    eye = p.get("eye", INK)
    b = []
    if style == "skull":
        b.append(f'<path d="M10 40 Q10 6 34 6 Q58 6 56 40 L50 44 L48 56 L20 56 L18 44 Z" fill="{skin}"/>')
        b.append(f'<circle cx="22" cy="34" r="7" fill="{eye}"/><circle cx="42" cy="34" r="6" fill="{eye}"/>')
        b.append('<path d="M24 50 v6 M32 50 v6 M40 50 v6" stroke-width="2"/>')
    elif style in ("helmet", "helmet_horned", "helmet_full", "crown_skull"):
        b.append(f'<circle cx="32" cy="34" r="22" fill="{skin}"/>')
        if style == "crown_skull":
            b[-1] = f'<path d="M10 40 Q10 10 32 10 Q56 10 54 40 L48 46 L46 56 L20 56 L18 46 Z" fill="{skin}"/>'
            b.append(f'<circle cx="22" cy="36" r="6" fill="{eye}"/><circle cx="40" cy="36" r="5" fill="{eye}"/>')
            b.append(f'<path d="M10 16 L16 2 L24 12 L32 0 L40 12 L48 2 L54 16 Z" fill="{accent}"/>')
        else:
            b.append(f'<path d="M8 30 Q10 6 32 6 Q56 6 56 30 Z" fill="{metal}"/>')
            if style == "helmet_full":
                b.append(f'<path d="M8 30 L56 30 L56 50 Q32 62 8 50 Z" fill="{metal}"/>')
                b.append('<path d="M12 38 h22" stroke-width="4"/>')
            else:
                b.append(f'<circle cx="22" cy="38" r="4" fill="{eye}"/>')
                b.append(f'<path d="M14 50 Q24 56 34 50" fill="none" stroke-width="2.5"/>')
                b.append(f'<path d="M28 6 L28 30" stroke="{shade(metal, 0.7)}" stroke-width="4"/>')
            if style == "helmet_horned":
                b.append(f'<path d="M10 20 Q-2 10 4 0 Q10 14 18 14 Z M52 20 Q64 10 58 0 Q54 14 46 14 Z" fill="{accent}"/>')
    elif style in ("hood", "reaper"):
        hood = cloth
        b.append(f'<path d="M6 58 Q0 10 32 4 Q62 10 58 58 Z" fill="{hood}"/>')
        face = INK if style == "reaper" else skin
        b.append(f'<ellipse cx="28" cy="36" rx="15" ry="16" fill="{face}"/>')
        if style == "reaper":
            b.append(f'<circle cx="22" cy="34" r="4" fill="{accent}" stroke="none"/><circle cx="34" cy="34" r="4" fill="{accent}" stroke="none"/>')
        else:
            b.append(f'<circle cx="22" cy="34" r="3.5" fill="{eye}"/>')
    elif style == "wizard":
        b.append(f'<circle cx="32" cy="40" r="18" fill="{skin}"/>')
        b.append(f'<circle cx="22" cy="40" r="3.5" fill="{eye}"/>')
        b.append(f'<path d="M18 50 Q26 62 40 52 L44 60 Q30 70 16 58 Z" fill="{shade(skin, 1.6)}"/>')
        b.append(f'<path d="M4 30 L60 30 L52 24 Q40 -8 24 2 Q36 4 38 24 L12 24 Z" fill="{cloth}"/>')
        b.append(f'<circle cx="24" cy="2" r="4" fill="{accent}"/>')
    elif style == "strawhat":
        b.append(f'<circle cx="32" cy="38" r="19" fill="{skin}"/>')
        b.append(f'<circle cx="22" cy="38" r="3.5" fill="{eye}"/>')
        b.append(f'<path d="M20 50 Q26 54 32 50" fill="none" stroke-width="2.5"/>')
        b.append(f'<path d="M0 26 Q32 16 64 26 L52 22 Q48 6 32 6 Q16 6 12 22 Z" fill="{accent}"/>')
    elif style in ("goblin", "orc", "ogre", "troll"):
        big = style in ("ogre", "troll")
        b.append(f'<path d="M44 30 L62 18 L54 38 Z" fill="{skin}"/>')
        b.append(f'<ellipse cx="30" cy="36" rx="{24 if big else 20}" ry="{22 if big else 20}" fill="{skin}"/>')
        b.append(f'<circle cx="18" cy="32" r="4.5" fill="{p.get("eye", "#f2c14e")}"/><circle cx="18" cy="32" r="2" fill="{INK}" stroke="none"/>')
        b.append(f'<path d="M8 46 Q20 54 32 48" fill="none" stroke-width="3"/>')
        if style in ("orc", "ogre", "troll"):
            b.append('<path d="M12 48 l2 -7 M26 50 l0 -7" stroke="#f4f0e6" stroke-width="4"/>')
        if style == "troll":
            b.append(f'<path d="M14 14 Q30 -2 48 14" fill="none" stroke="{accent}" stroke-width="6"/>')
    elif style == "tricorn":
        b.append(f'<circle cx="32" cy="38" r="18" fill="{skin}"/>')
        b.append(f'<circle cx="22" cy="38" r="3.5" fill="{eye}"/>')
        b.append(f'<path d="M18 48 h14" stroke-width="2.5"/>')
        b.append(f'<path d="M2 26 L32 10 L62 26 L48 20 Q32 26 16 20 Z" fill="{cloth}"/>')
        b.append(f'<path d="M10 24 Q32 30 54 24" fill="none" stroke="{accent}" stroke-width="3"/>')
    elif style == "goggles":
        b.append(f'<circle cx="32" cy="36" r="20" fill="{skin}"/>')
        b.append(f'<path d="M12 30 h40" stroke="{INK}" stroke-width="6"/>')
        b.append(f'<circle cx="22" cy="30" r="7" fill="{accent}"/>')
        b.append(f'<path d="M12 10 Q32 0 52 12 L54 20 L10 20 Z" fill="{cloth}"/>')
    elif style == "villager":
        b.append(f'<circle cx="32" cy="36" r="19" fill="{skin}"/>')
        b.append(f'<path d="M13 30 Q20 12 36 14 Q50 16 51 30 Q42 20 30 22 Q20 22 13 30 Z" fill="#8a5a3c"/>')
        b.append(f'<circle cx="22" cy="38" r="3" fill="{eye}"/>')
        b.append(f'<path d="M18 48 Q24 52 30 48" fill="none" stroke-width="2.5"/>')
    elif style == "minotaur":
        b.append(f'<path d="M8 18 Q-4 0 10 -2 Q8 10 18 14 Z M50 18 Q66 2 56 -4 Q54 10 44 12 Z" fill="#f4f0e6"/>')
        b.append(f'<path d="M8 24 Q32 6 56 24 L52 52 Q32 64 14 52 Z" fill="{skin}"/>')
        b.append(f'<ellipse cx="22" cy="50" rx="12" ry="8" fill="{shade(skin, 1.3)}"/>')
        b.append(f'<circle cx="20" cy="32" r="4" fill="{p.get("eye", "#e04b3a")}"/>')
        b.append(f'<circle cx="18" cy="50" r="5" fill="none" stroke="{accent}" stroke-width="3"/>')
    elif style in ("demon", "demon_winged"):
        b.append(f'<path d="M10 18 Q4 -2 16 -4 Q14 10 22 14 Z M46 14 Q52 -4 62 0 Q56 10 54 20 Z" fill="{accent}"/>')
        b.append(f'<path d="M8 26 Q32 4 56 26 L52 50 Q32 64 12 50 Z" fill="{skin}"/>')
        b.append(f'<path d="M12 30 l12 4 M36 34 l12 -4" stroke-width="4"/>')
        b.append(f'<circle cx="20" cy="36" r="4" fill="{p.get("eye", "#ffd23f")}"/>')
        b.append(f'<path d="M14 48 Q30 42 46 48" fill="none" stroke-width="3"/>')
    elif style == "golem":
        b.append(f'<path d="M6 14 L24 4 L52 8 L60 30 L52 56 L14 58 L4 40 Z" fill="{skin}"/>')
        b.append(f'<path d="M14 30 h14" stroke="{p.get("eye", "#7fe0ff")}" stroke-width="6"/>')
        b.append(f'<path d="M30 12 l8 14 l-6 10 M46 40 l-8 10" fill="none" stroke-width="2"/>')
    elif style == "icegiant":
        b.append(f'<circle cx="32" cy="36" r="24" fill="{skin}"/>')
        b.append(f'<path d="M8 24 L14 4 L22 18 L32 0 L40 18 L50 4 L56 24 Z" fill="{accent}"/>')
        b.append(f'<circle cx="20" cy="36" r="4" fill="{p.get("eye", "#2e7fd9")}"/>')
        b.append(f'<path d="M8 50 Q32 70 56 50 L50 62 Q32 74 14 62 Z" fill="#f4fbff"/>')
    elif style == "knight_dark":
        b.append(f'<path d="M8 56 L8 24 Q10 4 32 4 Q54 4 56 24 L56 56 Z" fill="{metal}"/>')
        b.append(f'<path d="M10 32 h30" stroke="{p.get("eye", "#e04b3a")}" stroke-width="5"/>')
        b.append(f'<path d="M32 4 Q44 -6 60 2 Q48 6 44 12" fill="{accent}"/>')
    else:  # plain
        b.append(f'<circle cx="32" cy="36" r="20" fill="{skin}"/>')
        b.append(f'<circle cx="22" cy="36" r="3.5" fill="{eye}"/>')
    return svg(64, 64, "\n".join(b))


def body_svg(style, p):
    skin, cloth, metal, accent = p["skin"], p["cloth"], p["metal"], p["accent"]
    b = []
    if style == "ribs":
        b.append(f'<rect x="20" y="4" width="10" height="80" rx="4" fill="{skin}"/>')
        for y in (14, 28, 42, 56):
            b.append(f'<path d="M8 {y} Q25 {y-8} 42 {y}" fill="none" stroke="{INK}" stroke-width="8"/>')
            b.append(f'<path d="M8 {y} Q25 {y-8} 42 {y}" fill="none" stroke="{skin}" stroke-width="4"/>')
        b.append(f'<path d="M6 72 Q25 64 44 72 L40 84 L10 84 Z" fill="{skin}"/>')
    elif style == "robe":
        b.append(f'<path d="M10 2 L40 2 L48 86 L2 86 Z" fill="{cloth}"/>')
        b.append(f'<path d="M25 2 L25 86" stroke="{accent}" stroke-width="4"/>')
        b.append(f'<path d="M4 60 h42" stroke="{shade(cloth, 0.6)}" stroke-width="4"/>')
    elif style == "plate":
        b.append(f'<path d="M4 6 Q25 -4 46 6 L44 70 L6 70 Z" fill="{metal}"/>')
        b.append(f'<path d="M10 20 Q25 12 40 20 M10 38 Q25 30 40 38" fill="none" stroke-width="2.5"/>')
        b.append(f'<rect x="4" y="66" width="42" height="18" rx="4" fill="{cloth}"/>')
    elif style == "fur":
        b.append(f'<path d="M6 4 L44 4 L46 80 L4 80 Z" fill="{skin}"/>')
        b.append(f'<path d="M2 0 Q25 20 48 0 L46 18 Q25 34 4 18 Z" fill="{accent}"/>')
        b.append(f'<rect x="4" y="62" width="42" height="10" fill="{cloth}"/>')
    elif style == "bombbelt":
        b.append(f'<rect x="6" y="4" width="38" height="78" rx="8" fill="{cloth}"/>')
        for x in (14, 25, 36):
            b.append(f'<circle cx="{x}" cy="50" r="6" fill="{INK}"/>')
        b.append(f'<path d="M6 42 h38" stroke="{accent}" stroke-width="5"/>')
    elif style == "white":
        b.append(f'<rect x="6" y="4" width="38" height="78" rx="10" fill="#f7f4ea"/>')
        b.append(f'<path d="M10 60 h30" stroke="#c9c2ad" stroke-width="4"/>')
        b.append(f'<path d="M25 10 v24" stroke="#6fbf5a" stroke-width="4"/>')
    else:  # tunic / leather
        b.append(f'<rect x="6" y="4" width="38" height="78" rx="8" fill="{cloth}"/>')
        b.append(f'<path d="M6 56 h38" stroke="{accent}" stroke-width="6"/>')
        if style == "leather":
            b.append(f'<path d="M10 8 L40 48" stroke="{shade(cloth, 0.6)}" stroke-width="5"/>')
    return svg(50, 88, "\n".join(b))


def limb_svg(color, w=20, h=64, hand=None):
    body = f'<rect x="3" y="2" width="{w-6}" height="{h-4}" rx="{(w-6)//2}" fill="{color}"/>'
    if hand:
        body += f'\n<circle cx="{w/2}" cy="{h-6}" r="{w/2-2}" fill="{hand}"/>'
    return svg(w, h, body)


def weapon_svg(style, p):
    metal, accent, cloth = p["metal"], p["accent"], p["cloth"]
    wood = "#8a5a3c"
    if style == "sword":
        b = (f'<rect x="7" y="30" width="10" height="66" rx="2" fill="#d9dde4"/>'
             f'<rect x="0" y="22" width="24" height="8" rx="3" fill="{accent}"/>'
             f'<rect x="8" y="2" width="8" height="20" fill="{wood}"/>')
        return svg(24, 100, b)
    if style == "axe":
        b = (f'<rect x="16" y="0" width="8" height="100" fill="{wood}"/>'
             f'<path d="M24 62 Q44 70 40 98 Q30 84 24 86 Z" fill="{metal}"/>')
        return svg(44, 100, b)
    if style in ("club", "mace", "hammer"):
        head = (f'<ellipse cx="18" cy="84" rx="16" ry="16" fill="{wood if style == "club" else metal}"/>' if style != "hammer"
                else f'<rect x="0" y="72" width="36" height="24" rx="3" fill="{metal}"/>')
        spikes = '<path d="M2 84 h-2 M34 84 h2 M18 68 v-2" stroke-width="4"/>' if style == "mace" else ""
        return svg(36, 100, f'<rect x="14" y="0" width="8" height="76" fill="{wood}"/>{head}{spikes}')
    if style in ("spear", "pitchfork"):
        tip = (f'<path d="M10 76 L16 100 L22 76 Z" fill="#d9dde4"/>' if style == "spear"
               else '<path d="M4 74 v24 M16 74 v26 M28 74 v24 M4 74 h24" fill="none" stroke="#b8bcc4" stroke-width="4"/>')
        return svg(32, 100, f'<rect x="13" y="0" width="6" height="78" fill="{wood}"/>{tip}')
    if style == "dagger":
        return svg(16, 50, f'<rect x="4" y="0" width="8" height="14" fill="{wood}"/><path d="M3 14 L13 14 L8 48 Z" fill="#d9dde4"/>')
    if style in ("staff", "orbstaff"):
        orb = accent
        return svg(30, 110, f'<rect x="12" y="0" width="6" height="96" fill="{wood}"/>'
                            f'<circle cx="15" cy="{100 if style == "staff" else 98}" r="10" fill="{orb}"/>')
    if style == "bow":
        return svg(40, 100, f'<path d="M30 2 Q-6 50 30 98" fill="none" stroke="{wood}" stroke-width="7"/>'
                            f'<path d="M30 2 Q-6 50 30 98" fill="none" stroke="{INK}" stroke-width="1" />'
                            f'<path d="M30 2 L30 98" stroke="#e9e4d6" stroke-width="1.5"/>')
    if style == "musket":
        return svg(24, 110, f'<rect x="8" y="0" width="10" height="40" rx="3" fill="{wood}"/>'
                            f'<rect x="10" y="38" width="6" height="70" fill="{metal}"/>')
    if style == "bomb":
        return svg(40, 44, f'<circle cx="20" cy="24" r="17" fill="{INK}"/><path d="M26 8 Q32 0 38 4" fill="none" stroke="#c9a16a" stroke-width="3"/>'
                           f'<circle cx="38" cy="4" r="3" fill="#ffd23f" stroke="none"/><circle cx="14" cy="18" r="4" fill="#6d6a7a" stroke="none"/>')
    if style == "scythe":
        return svg(60, 120, f'<rect x="44" y="0" width="7" height="120" fill="{wood}"/>'
                            f'<path d="M48 110 Q20 118 2 92 Q26 102 48 98 Z" fill="#d9dde4"/>')
    if style == "bigsword":
        return svg(34, 130, f'<rect x="9" y="36" width="16" height="92" rx="2" fill="#d9dde4"/>'
                            f'<path d="M17 40 v84" stroke="#a9aeb8" stroke-width="3"/>'
                            f'<rect x="0" y="26" width="34" height="10" rx="3" fill="{accent}"/><rect x="12" y="2" width="10" height="24" fill="{wood}"/>')
    if style == "claw":
        return svg(30, 40, f'<path d="M4 4 L14 38 M14 4 L20 38 M24 4 L26 38" stroke="#f4f0e6" stroke-width="5"/>')
    if style == "flag":
        return svg(50, 100, f'<rect x="2" y="0" width="6" height="100" fill="{wood}"/><path d="M8 60 L48 68 L8 84 Z" fill="#ffffff"/>')
    return svg(20, 20, '<circle cx="10" cy="10" r="6" fill="#999"/>')


def flyer_body_svg(p):
    skin, accent = p["skin"], p["accent"]
    return svg(100, 100, f'<circle cx="50" cy="52" r="44" fill="{skin}"/>'
                         f'<circle cx="34" cy="48" r="22" fill="#ffffff"/>'
                         f'<circle cx="28" cy="48" r="11" fill="{p.get("eye", accent)}"/>'
                         f'<circle cx="26" cy="48" r="5" fill="{INK}" stroke="none"/>'
                         f'<path d="M20 78 Q34 88 50 80" fill="none" stroke-width="3"/>'
                         f'<path d="M70 14 l6 -12 l6 16 M84 30 l14 -6 l-6 14" fill="{shade(skin, 0.7)}"/>')


def wing_svg(p):
    c = p["cloth"]
    return svg(90, 60, f'<path d="M4 56 Q10 8 86 2 Q70 20 76 30 Q56 30 60 44 Q40 40 40 56 Z" fill="{c}"/>'
                       f'<path d="M16 50 Q30 24 76 8" fill="none" stroke="{shade(c, 0.6)}" stroke-width="2.5"/>')


def beast_body_svg(p):
    skin, accent = p["skin"], p["accent"]
    return svg(120, 70, f'<ellipse cx="60" cy="36" rx="56" ry="30" fill="{skin}"/>'
                        f'<path d="M108 30 Q124 20 116 8" fill="none" stroke="{shade(skin, 0.7)}" stroke-width="4"/>'
                        f'<path d="M30 14 Q60 2 90 14" fill="none" stroke="{accent}" stroke-width="6"/>')


def beast_head_svg(style, p):
    skin = p["skin"]
    if style == "pig":
        return svg(70, 60, f'<path d="M40 8 L54 0 L52 18 Z" fill="{skin}"/><circle cx="38" cy="32" r="24" fill="{skin}"/>'
                           f'<ellipse cx="14" cy="36" rx="12" ry="10" fill="{shade(skin, 1.25)}"/>'
                           f'<circle cx="10" cy="34" r="2" fill="{INK}"/><circle cx="17" cy="34" r="2" fill="{INK}"/>'
                           f'<circle cx="32" cy="24" r="3.5" fill="{INK}"/>')
    return svg(70, 60, f'<path d="M46 10 L58 0 L60 20 Z" fill="{skin}"/><path d="M4 30 Q6 12 36 10 L60 16 L62 40 Q40 56 10 48 Z" fill="{skin}"/>'
                       f'<circle cx="34" cy="24" r="4" fill="{p.get("eye", "#e04b3a")}"/><path d="M36 10 Q48 -4 66 4" fill="none" stroke="{p["accent"]}" stroke-width="6"/>')


def beast_leg_svg(p):
    return svg(20, 50, f'<rect x="3" y="2" width="14" height="40" rx="6" fill="{p["skin"]}"/><rect x="2" y="38" width="16" height="10" rx="3" fill="{INK}"/>')


# ---------------------------------------------------------------- battle pieces

def fortress_svg(stage):
    stone, dark = "#b8ab94", "#8f826d"
    cracks = ""
    rubble = ""
    if stage >= 1:
        cracks += '<path d="M160 60 l-20 40 l14 20 l-16 34 M80 200 l20 30 l-10 26 M210 280 l-24 26" fill="none" stroke-width="4"/>'
    if stage >= 2:
        cracks += '<path d="M150 0 L176 0 L178 40 L160 56 L146 30 Z" fill="#6e6252"/>'
        cracks += '<path d="M40 120 l30 20 l-8 30 l26 22 M190 150 l-30 24" fill="none" stroke-width="5"/>'
        rubble = '<path d="M250 430 l16 -14 l18 8 l12 12 Z M226 436 l10 -10 l12 10 Z" fill="#8f826d"/>'
    merlons = "".join(f'<rect x="{x}" y="0" width="34" height="40" fill="{stone}"/>' for x in range(6, 270, 56))
    blocks = "".join(f'<path d="M10 {y} h250" stroke="{dark}" stroke-width="2.5"/>' for y in range(90, 440, 50))
    body = (f'{merlons}<rect x="6" y="36" width="262" height="404" fill="{stone}"/>{blocks}'
            f'<path d="M100 440 L100 350 Q136 306 172 350 L172 440 Z" fill="#5a4030"/>'
            f'<path d="M110 440 V360 M124 440 V340 M138 440 V334 M152 440 V340 M162 440 V356" stroke-width="2.5"/>'
            f'<rect x="200" y="120" width="30" height="46" rx="14" fill="{INK}"/>'
            f'<rect x="40" y="120" width="30" height="46" rx="14" fill="{INK}"/>'
            f'<path d="M20 36 v-70 M20 -34 l34 12 l-34 12" fill="#d8483b"/>'
            f'{cracks}{rubble}')
    return svg(280, 486, f'<g transform="translate(0,40)">{body}</g>')


def archer_parts(cloth, hood):
    skin = "#f0c9a0"
    return {
        "head": svg(64, 64, f'<circle cx="32" cy="36" r="19" fill="{skin}"/><circle cx="22" cy="36" r="3.5" fill="{INK}"/>'
                            f'<path d="M8 36 Q6 6 34 6 Q58 8 56 34 L48 30 Q46 18 32 18 Q18 20 16 34 Z" fill="{hood}"/>'),
        "body": svg(50, 88, f'<rect x="6" y="4" width="38" height="78" rx="8" fill="{cloth}"/><path d="M6 56 h38" stroke="#6d4c2e" stroke-width="6"/>'
                            f'<path d="M40 6 L12 50" stroke="#6d4c2e" stroke-width="4"/>'),
        "arm": limb_svg(cloth, 20, 64, skin),
        "leg": limb_svg("#4a4058", 22, 70),
        "bow": weapon_svg("bow", {"metal": "#888", "accent": "#d8483b", "cloth": cloth}),
        "quiver": svg(26, 70, '<rect x="4" y="14" width="18" height="54" rx="4" fill="#8a5a3c"/><path d="M8 14 l-4 -12 M14 14 v-14 M20 14 l4 -12" stroke="#e9e4d6" stroke-width="3"/>'),
    }


def arrow_svg(tip="#b8bcc4", shaft="#8a5a3c", fletch="#d8483b", flame=False):
    fl = '<path d="M78 10 Q96 -4 100 10 Q96 24 78 10 Z" fill="#ff9a2e"/>' if flame else ""
    return svg(100, 20, f'<path d="M6 10 H82" stroke="{shaft}" stroke-width="4"/>'
                        f'<path d="M82 4 L98 10 L82 16 Z" fill="{tip}" stroke-width="2"/>'
                        f'<path d="M2 4 L14 10 L2 16 M10 4 L22 10 L10 16" fill="{fletch}" stroke-width="2"/>{fl}')


def potion_svg(color):
    return svg(40, 50, f'<path d="M14 2 h12 v12 Q38 20 36 34 Q34 48 20 48 Q6 48 4 34 Q2 20 14 14 Z" fill="{color}"/>'
                       f'<rect x="12" y="0" width="16" height="6" fill="#8a5a3c"/><path d="M10 30 Q12 22 18 20" fill="none" stroke="#ffffff" stroke-width="3"/>')


def cannon_barrel_svg():
    return svg(110, 50, '<rect x="20" y="8" width="84" height="34" rx="10" fill="#4a4a58"/>'
                        '<rect x="96" y="4" width="12" height="42" rx="4" fill="#3a3a46"/>'
                        '<circle cx="22" cy="25" r="20" fill="#4a4a58"/><path d="M40 14 h50" stroke="#8c8c9c" stroke-width="3"/>')


def cannon_base_svg():
    return svg(90, 60, '<path d="M6 58 L16 14 Q45 0 74 14 L84 58 Z" fill="#8a5a3c"/><circle cx="26" cy="50" r="9" fill="#5a4030"/><circle cx="64" cy="50" r="9" fill="#5a4030"/>')


def launcher_svg(color):
    return svg(90, 70, f'<path d="M4 68 L14 30 L76 30 L86 68 Z" fill="#6d5a44"/>'
                       f'<path d="M20 30 Q45 8 70 30" fill="none" stroke="{color}" stroke-width="6"/>'
                       f'<circle cx="45" cy="18" r="10" fill="{color}"/>')


def launcher_arm_svg(color):
    return svg(100, 30, f'<rect x="2" y="10" width="80" height="10" rx="4" fill="#8a5a3c"/><path d="M76 2 Q98 4 98 15 Q98 26 76 28 Z" fill="{color}"/>')


def portal_svg():
    rings = "".join(f'<ellipse cx="60" cy="110" rx="{50 - i*10}" ry="{100 - i*18}" fill="{c}" stroke-width="{3 if i == 0 else 0}"/>'
                    for i, c in enumerate(["#3a1f5c", "#5b2d8c", "#8b4fd1", "#c58cff", "#f1dcff"]))
    stones = "".join(f'<rect x="{-4 if s else 100}" y="{y}" width="24" height="28" rx="4" fill="#8f826d"/>' for y in range(10, 200, 34) for s in (0, 1))
    return svg(124, 224, f'{rings}{stones}', 124, 224)


def ground_svg(top, dirt, stones):
    return svg(200, 120, f'<rect x="-4" y="18" width="208" height="110" fill="{dirt}" stroke="none"/>'
                         f'<path d="M-4 20 h208" stroke-width="4"/>'
                         f'<path d="M-4 0 h208 v22 h-208 Z" fill="{top}" stroke="none"/>'
                         f'<path d="M-4 22 h208" stroke="{shade(top, 0.7)}" stroke-width="4"/>'
                         + "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="5" fill="{stones}" stroke="none"/>'
                                   for x, y in ((24, 60), (80, 44), (140, 76), (178, 50), (60, 100), (120, 104))))


def ground_profile_svg(points, top, dirt, stones, x0, y_top, y_bottom, seed=1):
    """The whole ground of a battlefield as one picture along its line (world units, 100
    art pixels each): dirt below the line, a band of the top colour under it and one ink
    edge, with round joins, so slopes meet without seams."""
    w = int(round((points[-1][0] - points[0][0]) * 100))
    h = int(round((y_top - y_bottom) * 100))

    def px(x, y):
        return f"{(x - x0) * 100:.1f},{(y_top - y) * 100:.1f}"
    line = " ".join(px(x, y) for x, y in points)
    dirt_poly = f"{px(points[0][0], y_bottom)} {line} {px(points[-1][0], y_bottom)}"
    rnd = random.Random(seed)
    pebbles = []
    for i in range(int(w / 45)):
        fx = rnd.uniform(points[0][0], points[-1][0])
        # The line's height under this x.
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            if ax <= fx <= bx:
                ly = ay + (by - ay) * (fx - ax) / (bx - ax)
                break
        fy = rnd.uniform(y_bottom + 0.3, ly - 0.75)
        pebbles.append(f'<ellipse cx="{(fx - x0) * 100:.1f}" cy="{(y_top - fy) * 100:.1f}" rx="{rnd.randint(5, 9)}" '
                       f'ry="{rnd.randint(4, 6)}" fill="{stones}" stroke="none"/>')
    band = 44
    return svg(w, h, f'<polygon points="{dirt_poly}" fill="{dirt}" stroke="none"/>'
                     + "".join(pebbles) +
                     f'<polyline points="{line}" transform="translate(0 {band / 2})" fill="none" stroke="{top}" '
                     f'stroke-width="{band}" stroke-linejoin="round" stroke-linecap="square"/>'
                     f'<polyline points="{line}" transform="translate(0 {band})" fill="none" '
                     f'stroke="{shade(top, 0.7)}" stroke-width="4" stroke-linejoin="round"/>'
                     f'<polyline points="{line}" fill="none" stroke-width="4" stroke-linejoin="round"/>')


def simple_svg(kind, color="#ffffff"):
    if kind == "white":
        return svg(16, 16, '<rect x="0" y="0" width="16" height="16" fill="#ffffff" stroke="none"/>')
    if kind == "circle":
        return svg(40, 40, f'<circle cx="20" cy="20" r="18" fill="{color}" stroke="none"/>')
    if kind == "puddle":
        return svg(80, 30, f'<path d="M6 16 Q10 4 30 6 Q46 0 60 8 Q78 10 74 20 Q70 28 44 26 Q20 30 10 24 Z" fill="{color}" stroke="none"/>'
                           f'<ellipse cx="30" cy="12" rx="8" ry="3" fill="#ffffff" opacity="0.35" stroke="none"/>')
    if kind == "spark":
        return svg(40, 40, f'<path d="M20 0 L24 16 L40 20 L24 24 L20 40 L16 24 L0 20 L16 16 Z" fill="{color}" stroke="none"/>')
    if kind == "bone":
        return svg(60, 24, '<path d="M10 12 H50" stroke="#e9e4d6" stroke-width="8"/><circle cx="8" cy="7" r="6" fill="#e9e4d6"/>'
                           '<circle cx="8" cy="17" r="6" fill="#e9e4d6"/><circle cx="52" cy="7" r="6" fill="#e9e4d6"/><circle cx="52" cy="17" r="6" fill="#e9e4d6"/>')
    if kind == "ice":
        return svg(80, 90, '<path d="M40 2 L70 26 L64 70 L40 88 L14 70 L8 26 Z" fill="#bfe6ff" opacity="0.75"/>'
                           '<path d="M40 2 L40 88 M8 26 L64 70 M70 26 L14 70" stroke="#ffffff" stroke-width="2" opacity="0.8"/>')
    if kind == "bubble":
        return svg(30, 30, '<circle cx="15" cy="15" r="12" fill="#7ed957" opacity="0.8"/><circle cx="11" cy="11" r="3" fill="#ffffff" stroke="none"/>')
    if kind == "blast":
        pts = []
        for i in range(16):
            a = i * math.pi / 8
            r = 48 if i % 2 == 0 else 30
            pts.append(f"{50 + r * math.cos(a):.1f},{50 + r * math.sin(a):.1f}")
        return svg(100, 100, f'<polygon points="{" ".join(pts)}" fill="#ff9a2e"/><circle cx="50" cy="50" r="22" fill="#ffe066" stroke="none"/>')
    if kind == "smoke":
        return svg(60, 60, '<circle cx="30" cy="30" r="26" fill="#6e6878" stroke="none" opacity="0.35"/>'
                           '<circle cx="26" cy="26" r="18" fill="#8c8794" stroke="none" opacity="0.45"/>')
    if kind == "fireball":
        return svg(50, 30, f'<path d="M48 15 Q30 -4 6 8 Q14 15 6 22 Q30 34 48 15 Z" fill="{color}"/><circle cx="36" cy="15" r="7" fill="#ffe066" stroke="none"/>')
    if kind == "flame":
        return svg(40, 60, '<path d="M20 58 Q0 44 8 24 Q12 34 18 30 Q12 10 26 0 Q24 18 34 26 Q42 44 20 58 Z" fill="#ff7a1a"/>'
                           '<path d="M20 54 Q10 44 16 36 Q20 42 24 40 Q30 48 20 54 Z" fill="#ffe066" stroke="none"/>')
    if kind == "bullet":
        return svg(30, 14, f'<ellipse cx="15" cy="7" rx="13" ry="5" fill="{color}"/>')
    if kind == "enemyarrow":
        return arrow_svg(tip="#6d6a7a", shaft="#5a4030", fletch="#3a3a46")
    if kind == "notice":
        return svg(200, 60, '<rect x="2" y="2" width="196" height="56" rx="14" fill="#fffaf0"/>')
    return svg(16, 16, f'<rect width="16" height="16" fill="{color}"/>')


# ---------------------------------------------------------------- worlds

WORLD_THEMES = [
    # name, sky top, sky bottom, far, near, ground top, dirt, feature
    ("meadow", "#6aa9e0", "#cfe8f7", "#7fb86a", "#5e9a4e", "#7fc65a", "#8a5a3c", "tree"),
    ("forest", "#5f97c9", "#c2dcef", "#4f8a5a", "#3a6e46", "#5fae4e", "#7a5034", "pine"),
    ("snow", "#8fb4d8", "#eef5fb", "#c9dbe9", "#a9c4d9", "#f4f8fb", "#7d8ea3", "pine_snow"),
    ("desert", "#5fa8e8", "#f5e2b8", "#e0b87a", "#c9985a", "#e8c98a", "#b07a48", "cactus"),
    ("swamp", "#6b8f84", "#c6d6c2", "#5a7a5e", "#46604a", "#7a9a5a", "#4e4434", "deadtree"),
    ("highlands", "#7a9fd1", "#e4d9f0", "#8f86a8", "#6f6a8a", "#8fae6a", "#6e5a48", "rock"),
    ("autumn", "#7fa6d6", "#f6dcc0", "#c98a4a", "#a8683a", "#b9a04e", "#7a5034", "tree_autumn"),
    ("coast", "#58a4e0", "#d4eefa", "#5ab0c8", "#3e8fb0", "#e8d8a0", "#a88a5a", "palm"),
    ("frost", "#6f8fb8", "#dfe9f5", "#aebfd6", "#8ea3c2", "#e8f0f8", "#6d7c94", "crystal"),
    ("canyon", "#6aa0d8", "#f2cfa6", "#c87a4e", "#a85e3a", "#c99060", "#8a4e30", "mesa"),
    ("jungle", "#4f9ac4", "#cfeadc", "#3f8a4e", "#2e6a3c", "#4f9e3e", "#5a4028", "palm"),
    ("tundra", "#7f97b4", "#e6ecf2", "#b4c2d0", "#94a4b6", "#dfe7ee", "#6a6a74", "rock_snow"),
    ("volcano", "#5a3a48", "#e0866a", "#6a4a4a", "#4a3434", "#6a5a4a", "#3a2a2a", "lava"),
    ("graveyard", "#4a5a7a", "#b8b0c8", "#5a5a70", "#44445a", "#6a7a5a", "#4a4034", "grave"),
    ("glacier", "#5f86b8", "#d8ecfb", "#9fd0ef", "#7fb6df", "#eaf6ff", "#6a88a8", "crystal"),
    ("ashlands", "#4a4048", "#c8a088", "#5a4a48", "#403636", "#7a6a5a", "#3a302c", "deadtree"),
    ("shadow", "#2e2a48", "#8a78b0", "#3e3660", "#2c2648", "#5a5a6e", "#302a3a", "spire"),
    ("starfall", "#1e2a5a", "#6a7ac0", "#34407a", "#262e5e", "#4e5a8a", "#2a2a48", "crystal"),
]


def feature(kind, x, base, s, rnd):
    if kind in ("tree", "tree_autumn"):
        leaf = "#4e9a3e" if kind == "tree" else rnd.choice(["#d98a2e", "#c95a2e", "#e0b040"])
        return (f'<rect x="{x-4*s}" y="{base-30*s}" width="{8*s}" height="{30*s}" fill="#7a5034"/>'
                f'<circle cx="{x}" cy="{base-40*s}" r="{20*s}" fill="{leaf}"/>')
    if kind in ("pine", "pine_snow"):
        cap = '<path d="M{0} {1} L{2} {3} L{4} {3} Z" fill="#ffffff"/>'.format(x, base - 70 * s, x - 9 * s, base - 50 * s, x + 9 * s) if kind == "pine_snow" else ""
        return (f'<rect x="{x-3*s}" y="{base-14*s}" width="{6*s}" height="{14*s}" fill="#6a4a30"/>'
                f'<path d="M{x} {base-70*s} L{x-20*s} {base-12*s} L{x+20*s} {base-12*s} Z" fill="#2f6a46"/>{cap}')
    if kind == "cactus":
        return (f'<rect x="{x-6*s}" y="{base-50*s}" width="{12*s}" height="{50*s}" rx="{6*s}" fill="#5e9a4e"/>'
                f'<path d="M{x-6*s} {base-26*s} h-{10*s} v-{14*s}" fill="none" stroke="#5e9a4e" stroke-width="{8*s}"/>')
    if kind == "deadtree":
        return f'<path d="M{x} {base} V{base-50*s} M{x} {base-30*s} l-{14*s} -{14*s} M{x} {base-40*s} l{12*s} -{16*s}" fill="none" stroke="#4a3a30" stroke-width="{6*s}"/>'
    if kind in ("rock", "rock_snow"):
        cap = f'<path d="M{x-10*s} {base-24*s} Q{x} {base-34*s} {x+12*s} {base-22*s}" fill="none" stroke="#ffffff" stroke-width="{6*s}"/>' if kind == "rock_snow" else ""
        return f'<path d="M{x-22*s} {base} L{x-12*s} {base-26*s} L{x+6*s} {base-32*s} L{x+22*s} {base} Z" fill="#8a8494"/>{cap}'
    if kind == "palm":
        return (f'<path d="M{x} {base} Q{x+6*s} {base-30*s} {x+2*s} {base-60*s}" fill="none" stroke="#8a5a3c" stroke-width="{6*s}"/>'
                f'<path d="M{x+2*s} {base-60*s} q-{24*s} -{6*s} -{30*s} {10*s} M{x+2*s} {base-60*s} q{24*s} -{8*s} {30*s} {10*s} M{x+2*s} {base-60*s} q-{4*s} -{20*s} {12*s} -{24*s}" fill="none" stroke="#3f8a4e" stroke-width="{7*s}"/>')
    if kind == "crystal":
        return f'<path d="M{x} {base-50*s} L{x+10*s} {base-20*s} L{x} {base} L{x-10*s} {base-20*s} Z" fill="#9fd8ff" opacity="0.9"/>'
    if kind == "mesa":
        return f'<path d="M{x-40*s} {base} L{x-30*s} {base-40*s} L{x+30*s} {base-40*s} L{x+40*s} {base} Z" fill="#b86a44"/>'
    if kind == "lava":
        return (f'<path d="M{x-40*s} {base} L{x} {base-70*s} L{x+40*s} {base} Z" fill="#4a3434"/>'
                f'<path d="M{x-6*s} {base-64*s} L{x} {base-70*s} L{x+6*s} {base-64*s} L{x+4*s} {base-40*s} Z" fill="#ff7a1a"/>')
    if kind == "grave":
        return f'<path d="M{x-8*s} {base} V{base-22*s} Q{x} {base-32*s} {x+8*s} {base-22*s} V{base} Z" fill="#9a9aa8"/>'
    if kind == "spire":
        return f'<path d="M{x-8*s} {base} L{x} {base-90*s} L{x+8*s} {base} Z" fill="#1e1a34"/>'
    return ""


def world_layers(index):
    """The sky, far and near layers of world `index` (1-based) as SVG texts."""
    name, top, bottom, far, near, gtop, dirt, feat = WORLD_THEMES[index - 1]
    rnd = random.Random(1000 + index)
    sky = svg(640, 360, f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
                        f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
                        f'<rect x="0" y="0" width="640" height="360" fill="url(#g)" stroke="none"/>'
                        + (f'<circle cx="{rnd.randint(80, 560)}" cy="70" r="34" fill="#fff3c4" stroke="none" opacity="0.9"/>'
                           if index not in (13, 16, 17, 18) else
                           "".join(f'<circle cx="{rnd.randint(0, 640)}" cy="{rnd.randint(0, 220)}" r="{rnd.choice((1.5, 2, 2.5))}" fill="#ffffff" stroke="none"/>' for _ in range(40))))
    # Far hills: a soft ridge.
    pts = []
    for i in range(0, 641, 40):
        pts.append(f"{i},{90 + 40 * math.sin(i / 90 + index) + rnd.randint(-12, 12)}")
    far_svg = svg(640, 200, f'<path d="M0 200 L{" L".join(pts)} L640 200 Z" fill="{far}" stroke-width="3"/>')
    # Near layer: hills with features.
    pts = []
    for i in range(0, 641, 32):
        pts.append(f"{i},{110 + 24 * math.sin(i / 60 + index * 2)}")
    feats = "".join(feature(feat, x, 112 + 24 * math.sin(x / 60 + index * 2), rnd.uniform(0.7, 1.1), rnd)
                    for x in sorted(rnd.sample(range(30, 610), 6)))
    near_svg = svg(640, 200, f'{feats}<path d="M0 200 L{" L".join(pts)} L640 200 Z" fill="{near}"/>')
    clouds = svg(640, 120, "".join(
        f'<path d="M{x} 80 q-20 0 -18 -18 q2 -18 24 -14 q8 -22 34 -14 q22 -12 34 10 q22 0 18 20 q-2 16 -20 16 Z" fill="#ffffff" opacity="0.85"/>'
        for x in (60, 300, 520)))
    ground = ground_svg(gtop, dirt, shade(dirt, 0.8))
    return {"sky": sky, "far": far_svg, "near": near_svg, "clouds": clouds, "ground": ground}


def balloon_svg(color):
    return svg(140, 170, f'<path d="M70 120 L56 150 M70 120 L84 150" fill="none" stroke-width="3"/>'
                         f'<ellipse cx="70" cy="62" rx="60" ry="60" fill="{color}"/>'
                         f'<path d="M70 2 Q40 62 70 122 Q100 62 70 2" fill="none" stroke="{shade(color, 0.7)}" stroke-width="3"/>'
                         f'<rect x="50" y="146" width="40" height="22" rx="4" fill="#8a5a3c"/>'
                         f'<ellipse cx="46" cy="40" rx="10" ry="16" fill="#ffffff" opacity="0.4" stroke="none"/>')


def plank_svg():
    return svg(200, 40, '<rect x="0" y="4" width="200" height="30" rx="4" fill="#a8743e"/>'
                        '<path d="M50 4 v30 M100 4 v30 M150 4 v30" stroke-width="2.5"/>'
                        '<path d="M0 14 h200" stroke="#c99a60" stroke-width="3"/>')


# ---------------------------------------------------------------- booster effects
# Shown for the time a booster acts: drawn pale and light, since they lie over the
# fortress or the whole lane and must not hide the fight.

def shield_dome_svg():
    """A dome of light over the fortress: a pale blue bubble, a brighter rim, a few
    shield facets and one highlight."""
    w, h = 700, 960
    rim = f'M16 {h - 12} Q16 40 {w / 2} 20 Q{w - 16} 40 {w - 16} {h - 12} Z'
    facets = "".join(f'<path d="M{x} {h - 14} Q{x + (w / 2 - x) * 0.3:.0f} 260 {w / 2} 34" fill="none" stroke="#ffffff" '
                     f'stroke-width="4" opacity="0.35"/>' for x in (130, 250, 450, 570))
    ring = "".join(f'<path d="M22 {y} Q{w / 2} {y - 70} {w - 22} {y}" fill="none" stroke="#ffffff" stroke-width="4" '
                   f'opacity="0.3"/>' for y in (360, 620))
    body = (f'<path d="{rim}" fill="#9fd6ff" opacity="0.35" stroke="#4f86c0" stroke-width="6"/>'
            f'<path d="{rim}" fill="none" stroke="#eef6fa" stroke-width="14" opacity="0.55"/>{facets}{ring}'
            f'<path d="M120 420 Q140 160 330 90" fill="none" stroke="#ffffff" stroke-width="18" opacity="0.6"/>')
    return svg(w, h, body)


def frost_flake_svg():
    """A snowflake for the slow-down: six ink-edged arms round a pale centre."""
    arms = "".join(f'<g transform="rotate({a} 30 30)"><path d="M30 30 L30 4 M30 12 L24 6 M30 12 L36 6 M30 20 L23 14 '
                   f'M30 20 L37 14" stroke="#3f6c9e" stroke-width="5"/><path d="M30 30 L30 5 M30 12 L25 7 M30 12 L35 7" '
                   f'stroke="#eef6fa" stroke-width="2.5"/></g>' for a in range(0, 360, 60))
    return svg(60, 60, arms + '<circle cx="30" cy="30" r="6" fill="#bfe6ff"/>')


def frost_band_svg():
    """A low frosty mist over the enemies' lane, fading at both ends."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="800" height="100" viewBox="0 0 800 100">\n'
            '<defs><linearGradient id="f" x1="0" x2="1" y1="0" y2="0"><stop offset="0" stop-color="#bfe6ff" '
            'stop-opacity="0"/><stop offset="0.12" stop-color="#bfe6ff" stop-opacity="0.7"/><stop offset="0.88" '
            'stop-color="#bfe6ff" stop-opacity="0.7"/><stop offset="1" stop-color="#bfe6ff" stop-opacity="0"/>'
            '</linearGradient></defs>\n'
            '<path d="M0 96 Q40 40 120 56 Q200 20 300 50 Q400 14 500 48 Q600 18 690 52 Q760 34 800 96 Z" '
            'fill="url(#f)"/>\n'
            '<path d="M60 80 Q200 60 340 76 Q480 58 620 74 Q700 66 760 80" fill="none" stroke="#ffffff" '
            'stroke-width="4" stroke-linecap="round" opacity="0.6"/>\n</svg>\n')


def strike_bolt_svg():
    """The damage strike: a jagged red-gold bolt from the sky, ink-edged."""
    bolt = "M34 0 L10 58 L28 58 L8 118 L52 46 L32 46 L50 0 Z"
    return svg(60, 120, f'<path d="{bolt}" fill="#d8483b"/>'
                        f'<path d="M36 8 L20 52 L36 52 L22 96" fill="none" stroke="#ffd23f" stroke-width="5"/>')
