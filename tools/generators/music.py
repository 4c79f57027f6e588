#!/usr/bin/env python3
"""Writes the music descriptions of content/audio/music from the scores below.

Melodies are written bar by bar on an eighth-note grid ("D5:3 D5 F5:2 ..."), chords
by name; the helpers expand them into the synthesizer's note strings, check every
bar's length and make every voice exactly as long as the loop (a shorter voice would
fall silent before the tune loops)."""
import json
import os
import sys

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SHARPS = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
FLATS = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"]


def midi(n):
    s = NAMES[n[0]]
    i = 1
    if n[i] == "#":
        s += 1; i += 1
    elif n[i] == "b":
        s -= 1; i += 1
    return (int(n[i:]) + 1) * 12 + s


def name(m, flats):
    return (FLATS if flats else SHARPS)[m % 12] + str(m // 12 - 1)


def parse(bar):
    out = []
    for t in bar.split():
        n, _, d = t.partition(":")
        out.append((n, int(d) if d else 1))
    return out


def fmt(notes):
    return " ".join(n if d == 1 else f"{n}:{d}" for n, d in notes)


def line(bars, per_bar, scale=1):
    """Bars of (note, steps) on a grid of per_bar steps; scale stretches them."""
    out = []
    for i, b in enumerate(bars):
        notes = [(n, d * scale) for n, d in parse(b)]
        total = sum(d for _, d in notes)
        if total != per_bar * scale:
            sys.exit(f"bar {i + 1} \"{b}\" lasts {total}, not {per_bar * scale}")
        out += notes
    return out


QUALITY = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "dim": [0, 3, 6]}


def chord(c):
    root = c[0] + (c[1] if len(c) > 1 and c[1] in "#b" else "")
    return NAMES[root[0]] + (1 if "#" in root else -1 if "b" in root else 0), QUALITY[c[len(root):]]


def tones(c, low, high):
    r, q = chord(c)
    return [m for m in range(low, high + 1) if (m - r) % 12 in [(x % 12) for x in q]]


def pad(chords, steps, low, count, flats, hit=None):
    """count chord-tone voices from low upwards, re-struck by the hit pattern
    (a list of (offset, length) inside the bar) or held for the bar."""
    voices = [[] for _ in range(count)]
    hit = hit or [(0, steps)]
    for c in chords:
        ts = tones(c, midi(low), midi(low) + 24)[:count]
        for v in range(count):
            at = 0
            for off, ln in hit:
                if off > at:
                    voices[v].append(("r", off - at))
                voices[v].append((name(ts[v], flats), ln))
                at = off + ln
            if at < steps:
                voices[v].append(("r", steps - at))
    return voices


def arp(chords, steps, low, pattern, flats, every=1):
    """Chord tones in the order of pattern (indices into the tones from low)."""
    out = []
    for c in chords:
        ts = tones(c, midi(low), midi(low) + 24)
        for i in range(steps // every):
            out.append((name(ts[pattern[i % len(pattern)]], flats), every))
    return out


def bass(chords, steps, pattern, low, flats):
    """pattern: (interval in semitones from the root, length) repeated over the bar;
    the root is the chord's lowest root at or above low."""
    out = []
    for c in chords:
        r, _ = chord(c)
        base = next(m for m in range(midi(low), midi(low) + 12) if m % 12 == r % 12)
        at = 0
        while at < steps:
            for iv, ln in pattern:
                if at >= steps:
                    break
                ln = min(ln, steps - at)
                out.append(("r" if iv is None else name(base + iv, flats), ln))
                at += ln
    return out


def drum(pattern, note, bars):
    """pattern: one bar as a string, x = hit, . = silence, one character a step."""
    out = []
    for p in (pattern if isinstance(pattern, list) else [pattern] * bars):
        for ch in p:
            out.append((note, 1) if ch == "x" else ("r", 1))
    return out


def third_below(notes, scale, flats):
    """A harmony line: each note's diatonic third below in scale (pitch classes);
    notes outside the scale take a major third below."""
    out = []
    for n, d in notes:
        if n in ("r", "-"):
            out.append((n, d))
            continue
        m = midi(n)
        below = [x for x in range(m - 5, m) if x % 12 in scale]
        h = below[-2] if m % 12 in scale and len(below) >= 2 else m - 4
        out.append((name(h, flats), d))
    return out


def voice(wave, volume, notes, **extra):
    v = {"wave": wave, "volume": volume}
    v.update(extra)
    v["notes"] = fmt(notes)
    return v


def length(notes):
    return sum(d for _, d in notes)


def write(path, comment, tempo, voices):
    steps = {length(parse(v["notes"])) for v in voices}
    if len(steps) != 1:
        sys.exit(f"{path}: voices differ in length {steps}")
    text = json.dumps({"comment": comment, "kind": "music", "tempo": tempo, "voices": voices}, indent=1)
    with open(path, "w") as f:
        f.write(text + "\n")


def rest_bars(n, steps):
    return [("r", steps)] * n


# ---------------------------------------------------------------- scores
OUT = sys.argv[1] if len(sys.argv) > 1 else "content/audio/music"
os.makedirs(OUT, exist_ok=True)


def menu():
    # F major, 84 bpm, one step an eighth: a calm 16-bar song.
    chords = "F C Dm Bb F C Bb C Dm Bb F C Bb C F F".split()
    mel = line([
        "A4:2 C5:2 F5:3 E5", "D5:2 C5:2 G4:4", "A4:2 D5:2 F5:2 E5 D5", "D5:3 C5 Bb4:4",
        "A4:2 C5:2 F5:3 G5", "A5:2 G5:2 E5:4", "F5:2 D5:2 Bb4:2 D5:2", "C5:6 r:2",
        "D5:2 E5:2 F5:3 A5", "G5:3 F5 D5:4", "C5:2 F5:2 A5:3 G5", "G5:3 E5 C5:4",
        "D5:2 F5:2 Bb5:3 A5", "G5:2 E5:2 C5:2 E5:2", "F5:3 E5 C5:2 A4:2", "F5:6 r:2"], 8)
    pads = pad(chords, 8, "C4", 3, True, hit=[(0, 4), (4, 4)])
    bell = arp(chords, 8, "F4", [0, 1, 2, 3, 2, 1, 0, 1], True)
    low = bass(chords, 8, [(0, 3), (7, 1), (12, 2), (7, 2)], "E2", True)
    shaker = drum(".x.x.x.x", "B8", 16)
    write(f"{OUT}/menu.json", "Menu and map: a calm, warm tune in F major.", 84, [
        voice("triangle", 0.36, mel),
        voice("sine", 0.07, bell, octave=1),
        *[voice("sine", 0.08, p) for p in pads],
        voice("triangle", 0.36, low),
        voice("noise", 0.025, shaker)])


def battle_1():
    # D minor march, 132 bpm, one step a sixteenth.
    a = "Dm Dm Bb C Dm Dm Gm A".split()
    b = "F C Dm A Bb F Gm A".split()
    a2 = "Dm Dm Bb C Gm A Dm Dm".split()
    chords = a + b + a2
    bars_a = ["D5:3 D5 D5:2 F5:2", "A5:4 G5:2 F5:2", "F5:3 F5 D5:2 Bb4:2", "C5:2 E5:2 G5:4"]
    mel = line(bars_a + ["D5:3 D5 D5:2 F5:2", "A5:3 Bb5 A5:2 F5:2", "Bb5:3 A5 G5:2 D5:2", "E5:4 C#5:2 A4:2"]
               + ["C5:2 F5:2 A5:3 G5", "G5:4 E5:2 C5:2", "F5:2 A5:2 D6:3 C6", "C#6:4 A5:2 E5:2",
                  "D6:3 C6 Bb5:2 F5:2", "A5:3 G5 F5:2 C5:2", "Bb5:2 A5:2 G5:2 D5:2", "E5:2 F5:2 G5:2 C#5:2"]
               + bars_a + ["Bb5:3 A5 G5:2 D5:2", "C#5:2 E5:2 A5:4", "F5:3 E5 D5:2 A4:2", "D5:6 r:2"], 8, 2)
    harmony = arp(chords, 16, "D4", [0, 1, 2, 1], True)
    low = bass(chords, 16, [(0, 2), (12, 2), (0, 2), (12, 2), (7, 2), (19, 2), (0, 2), (12, 2)], "D2", True)
    pads = pad(chords, 16, "A3", 3, True, hit=[(0, 3), (6, 2), (8, 3), (14, 2)])
    n = len(chords)
    roll = "....x.......x.xx"
    snare = drum(["....x.......x..."] * 7 + [roll], "D6", 0) * 3
    write(f"{OUT}/battle_1.json", "Battle: a heroic march in D minor.", 264, [
        voice("square", 0.2, mel, duty=0.5),
        voice("square", 0.06, harmony, duty=0.125),
        *[voice("triangle", 0.08, p) for p in pads],
        voice("saw", 0.14, low),
        voice("sine", 0.32, drum("x.......x.x.....", "D2", n)),
        voice("noise", 0.18, snare),
        voice("noise", 0.03, drum("x.x.x.x.x.x.x.x.", "B8", n))])


def battle_2():
    # E minor gallop, 152 bpm, one step a sixteenth.
    a = "Em C D Em Em C D B".split()
    b = "C D Bm Em Am D G B".split()
    a2 = "Em C D Em Em C D Em".split()
    chords = a + b + a2
    bars_a = ["E5 G5 B5:2 A5 G5 F#5 G5", "E5:2 C5 E5 G5:2 E5:2", "F#5:2 D5 F#5 A5:2 F#5 D5", "G5:2 E5:2 B4:4",
              "E5 G5 B5:2 A5 G5 F#5 G5", "C6:2 B5 A5 G5:2 E5:2", "D5 E5 F#5 G5 A5:2 B5:2"]
    mel = line(bars_a + ["B5:2 A5 F#5 D#5:4"]
               + ["E6:2 D6 C6 B5:2 G5:2", "A5:2 G5 F#5 D5:4", "F#5:2 B5:2 D6:2 C#6 B5", "B5:3 G5 E5:4",
                  "A5:2 C6:2 E6:3 D6", "C6:2 B5 A5 F#5:2 D5:2", "G5 A5 B5 D6 G6:2 F#6 E6", "D#6:2 B5:2 F#5:2 D#5:2"]
               + bars_a + ["E5:6 r:2"], 8, 2)
    em = {4, 6, 7, 9, 11, 0, 2}
    low = bass(chords, 16, [(0, 2), (0, 1), (0, 1)], "E2", False)
    stabs = pad(chords, 16, "G3", 3, False, hit=[(2, 1), (6, 1), (10, 1), (14, 1)])
    n = len(chords)
    write(f"{OUT}/battle_2.json", "Battle: a fast gallop in E minor, lead in thirds.", 304, [
        voice("square", 0.19, mel, duty=0.5),
        voice("square", 0.1, third_below(mel, em, False), duty=0.25),
        *[voice("square", 0.035, p, duty=0.25) for p in stabs],
        voice("triangle", 0.4, low, octave=0),
        voice("sine", 0.3, drum("x.......x.......", "E2", n)),
        voice("noise", 0.12, drum("....x.......x...", "E6", n)),
        voice("noise", 0.03, drum("..x...x...x...x.", "A8", n))])


def battle_3():
    # G major jig in 6/8 (AABB), one step an eighth, two beats a bar.
    a = "G G C D G C D D".split()
    a_end = "G G C D G C D G".split()
    b = "Em Em C D Em C Am D".split()
    b_end = "Em Em C D Em C Am G".split()
    chords = a + a_end + b + b_end
    bars_a = ["G4 B4 D5 G5:2 D5", "B4 G4 B4 D5:3", "E5 G5 E5 C5:2 E5", "D5 C5 B4 A4:3",
              "G4 B4 D5 G5 A5 B5", "C6:2 A5 G5:2 E5", "D5 E5 F#5 G5 F#5 E5"]
    bars_b = ["E5:2 F#5 G5:2 A5", "B5 A5 G5 E5:3", "C6 B5 A5 G5:2 E5", "F#5 A5 F#5 D5:3",
              "E5 G5 B5 E6:2 D6", "C6 B5 A5 G5:2 E5", "A5:2 C6 A5:2 G5"]
    mel = line(bars_a + ["D5:2 B4 A4:3"] + bars_a + ["G5:3 G4:2 r"]
               + bars_b + ["F#5 E5 D5 F#5 A5 F#5"] + bars_b + ["G5 D5 B4 G4:3"], 6)
    g = {7, 9, 11, 0, 2, 4, 6}
    n = len(chords)
    write(f"{OUT}/battle_3.json", "Battle: a lively jig in G major, fiddle and whistle in thirds.", 150, [
        voice("square", 0.2, mel, duty=0.25),
        voice("triangle", 0.22, third_below(mel, g, False)),
        *[voice("sine", 0.07, p) for p in pad(chords, 6, "B3", 2, False, hit=[(1, 2), (4, 2)])],
        voice("triangle", 0.4, bass(chords, 6, [(0, 2), (7, 1), (12, 2), (7, 1)], "E2", False)),
        voice("noise", 0.2, drum("x..x..", "G3", n)),
        voice("noise", 0.05, drum("..x..x", "F7", n))])


def boss_1():
    # C minor with a Phrygian D flat, 138 bpm, one step a sixteenth: heavy and dark.
    a = "Cm Cm Db Cm Cm Ab Bb G".split()
    b = "Ab Bb Cm Cm Ab Bb G7 G7".split()
    chords = a + b + a
    bars_a = ["C5:4 Eb5:2 D5 C5", "G5:4 F#5:2 G5:2", "Ab5:4 F5:2 Db5:2", "C5:2 D5:2 Eb5:2 G4:2",
              "C6:4 Bb5:2 G5:2", "Ab5:4 Eb5:2 C5:2", "D5:2 F5:2 Bb5:2 Ab5:2", "G5:4 B4:2 D5:2"]
    mel = line(bars_a + ["Eb6:4 C6:2 Ab5:2", "D6:4 Bb5:2 F5:2", "Eb6:2 D6:2 C6:2 G5:2", "C6:4 G5:2 Eb5:2",
                         "F5:2 Ab5:2 C6:2 Eb6:2", "D6:3 C6 Bb5:2 F5:2", "B5:4 D6:2 F6:2", "G6:4 F6 Eb6 D6 B5"]
               + bars_a, 8, 2)
    pulse = [(0, 1), (0, 1), (12, 1), (0, 1), (0, 1), (1, 1), (0, 1), (12, 1)]
    low = bass(chords, 16, pulse, "C2", True)
    stabs = pad(chords, 16, "G3", 3, True, hit=[(3, 1), (6, 1), (11, 1), (14, 1)])
    n = len(chords)
    snare = drum(["....x.......x..."] * 7 + ["....x.......xxxx"], "C6", 0) * 3
    write(f"{OUT}/boss_1.json", "Boss: a heavy, driving tune in C minor.", 276, [
        voice("saw", 0.3, mel, octave=-1),
        voice("square", 0.13, mel, duty=0.125),
        *[voice("square", 0.08, p, duty=0.5) for p in stabs],
        voice("saw", 0.2, low),
        voice("sine", 0.28, drum("x..x..x.x..x..x.", "C2", n)),
        voice("noise", 0.2, snare),
        voice("noise", 0.03, drum("x.x.x.x.x.x.x.x.", "C8", n))])


def boss_2():
    # A harmonic minor, 168 bpm, one step a sixteenth: urgent arpeggios under a slow,
    # dramatic lead; the second time round the lead gains a harmony.
    a = "Am Am F F Dm Dm E E".split()
    b = "Am G F E Dm E Am E".split()
    chords = a + b + a + b
    bars = ["A4:4 C5:4", "E5:6 D5 C5", "F5:4 E5:2 D5:2", "C5:4 A4:4",
            "D5:4 F5:4", "A5:6 G5 F5", "G#5:4 F5:2 E5:2", "E5:6 B4:2",
            "C6:4 B5:2 A5:2", "D6:4 B5:2 G5:2", "A5:4 C6:2 A5:2", "G#5:4 B5:2 E6:2",
            "F6:4 E6:2 D6:2", "E6:2 D6:2 C6:2 B5:2", "A5:4 E5:2 C5:2", "B4:2 D5:2 E5:2 G#5:2"]
    mel = line(bars + bars, 8, 2)
    am = {9, 11, 0, 2, 4, 5, 8}
    half = length(mel) // 2
    harm = [("r", 16)] * (half // 16) + third_below(line(bars, 8, 2), am, False)
    n = len(chords)
    snare = drum((["....x.......x..."] * 7 + ["....x..x.xxxxxxx"]) * 4, "D6", 0)
    write(f"{OUT}/boss_2.json", "Boss: urgent arpeggios and a dramatic lead in A minor.", 336, [
        voice("saw", 0.28, mel),
        voice("square", 0.11, harm, duty=0.25),
        voice("square", 0.07, arp(chords, 16, "A3", [0, 1, 2, 3, 2, 1, 2, 1], False), duty=0.25),
        voice("saw", 0.17, bass(chords, 16, [(0, 2), (12, 2)], "A1", False)),
        voice("triangle", 0.2, bass(chords, 16, [(0, 4)], "A2", False)),
        voice("sine", 0.28, drum("x...x...x...x...", "A1", n)),
        voice("noise", 0.18, snare),
        voice("noise", 0.03, drum("xxxxxxxxxxxxxxxx", "B8", n))])


for track in (menu, battle_1, battle_2, battle_3, boss_1, boss_2):
    track()
