# Generates the art of the memory mini-game and the sliding puzzle (content/art/extras):
# eight toys and their cover box, the playroom, the help arrow, six puzzle pictures with
# their backdrops, and the board behind the tiles. Flat shapes, one ink outline.
import os

OUT = 'content/art/extras'
INK = '#2b2233'


def svg(name, w, h, body):
    path = os.path.join(OUT, name + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                f'{body}\n</svg>\n')


def ink(width=4):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


S = ink(4)
S3 = ink(3)

# ------------------------------------------------------------------ toys (160 x 160)
TOYS = {
    'bear': f'''  <circle cx="44" cy="42" r="20" fill="#a8683a" {S}/><circle cx="116" cy="42" r="20" fill="#a8683a" {S}/>
  <circle cx="44" cy="42" r="9" fill="#f1c9a0"/><circle cx="116" cy="42" r="9" fill="#f1c9a0"/>
  <circle cx="80" cy="86" r="56" fill="#a8683a" {S}/>
  <ellipse cx="80" cy="108" rx="26" ry="20" fill="#f1c9a0" {S}/>
  <circle cx="60" cy="78" r="7" fill="{INK}"/><circle cx="100" cy="78" r="7" fill="{INK}"/>
  <ellipse cx="80" cy="100" rx="9" ry="6" fill="{INK}"/>
  <path d="M80 106 v8 M70 116 q10 8 20 0" fill="none" {ink(3)}/>''',
    'duck': f'''  <path d="M20 96 q0 46 60 46 h20 q44 0 44 -40 q0 -14 -10 -22 q-14 12 -40 8 q-20 -4 -30 8 z" fill="#ffd23f" {S}/>
  <circle cx="68" cy="58" r="34" fill="#ffd23f" {S}/>
  <path d="M30 58 q-22 4 -24 16 q18 8 32 -2 z" fill="#f08a2c" {S}/>
  <circle cx="70" cy="50" r="7" fill="{INK}"/><circle cx="72" cy="48" r="2.5" fill="#ffffff"/>
  <path d="M84 110 q22 6 40 -12" fill="none" stroke="#c98a16" stroke-width="5" stroke-linecap="round"/>
  <path d="M10 144 h140" stroke="#5b8fc7" stroke-width="6" stroke-linecap="round"/>''',
    'ball': f'''  <circle cx="80" cy="80" r="66" fill="#fffaf0" {S}/>
  <path d="M80 14 q-40 66 0 132 q-60 -10 -66 -66 q6 -56 66 -66 z" fill="#d8483b"/>
  <path d="M80 14 q40 66 0 132 q60 -10 66 -66 q-6 -56 -66 -66 z" fill="#4f86c0"/>
  <path d="M80 14 q-22 66 0 132 q22 -66 0 -132 z" fill="#ffd23f"/>
  <circle cx="80" cy="80" r="66" fill="none" {S}/>
  <path d="M80 14 q-40 66 0 132 M80 14 q40 66 0 132 M80 14 q-22 66 0 132 M80 14 q22 66 0 132" fill="none" {ink(3)}/>
  <circle cx="80" cy="80" r="10" fill="#fffaf0" {ink(3)}/>''',
    'drum': f'''  <path d="M24 54 v62 a56 20 0 0 0 112 0 v-62" fill="#d8483b" {S}/>
  <path d="M24 62 l18 44 l18 -44 l20 44 l20 -44 l18 44 l18 -44" fill="none" stroke="#f2b632" stroke-width="6" stroke-linejoin="round"/>
  <ellipse cx="80" cy="54" rx="56" ry="20" fill="#fffaf0" {S}/>
  <path d="M24 116 a56 20 0 0 0 112 0" fill="none" stroke="#f2b632" stroke-width="8"/>
  <path d="M24 116 a56 20 0 0 0 112 0" fill="none" {S}/>
  <path d="M46 10 l30 38 M116 8 l-28 40" {ink(7)}/>
  <path d="M46 10 l30 38 M116 8 l-28 40" stroke="#c98a16" stroke-width="3" stroke-linecap="round"/>''',
    'robot': f'''  <path d="M80 10 v18" {S}/><circle cx="80" cy="10" r="7" fill="#d8483b" {S3}/>
  <rect x="34" y="28" width="92" height="64" rx="14" fill="#c8ccd4" {S}/>
  <rect x="48" y="44" width="64" height="28" rx="10" fill="#2b2233"/>
  <circle cx="64" cy="58" r="7" fill="#a9d2e8"/><circle cx="96" cy="58" r="7" fill="#a9d2e8"/>
  <rect x="44" y="96" width="72" height="50" rx="10" fill="#8c8c96" {S}/>
  <rect x="62" y="108" width="36" height="14" rx="4" fill="#f2b632" {S3}/>
  <rect x="20" y="100" width="20" height="36" rx="8" fill="#c8ccd4" {S}/><rect x="120" y="100" width="20" height="36" rx="8" fill="#c8ccd4" {S}/>''',
    'car': f'''  <path d="M14 112 v-26 q0 -10 12 -12 l20 -4 l18 -30 h46 l22 32 q22 4 22 16 v24 z" fill="#4f86c0" {S}/>
  <path d="M70 50 h36 l16 24 h-52 z" fill="#a9d2e8" {S3}/><path d="M54 74 l14 -24" {S3}/>
  <path d="M18 98 h124" stroke="#3f6c9e" stroke-width="6"/>
  <circle cx="46" cy="116" r="18" fill="{INK}"/><circle cx="46" cy="116" r="7" fill="#c8ccd4"/>
  <circle cx="116" cy="116" r="18" fill="{INK}"/><circle cx="116" cy="116" r="7" fill="#c8ccd4"/>
  <circle cx="140" cy="90" r="5" fill="#ffd23f" {ink(2)}/>''',
    'top': f'''  <path d="M80 8 v26" {ink(7)}/><path d="M80 8 v26" stroke="#7a4a2a" stroke-width="3" stroke-linecap="round"/>
  <path d="M16 70 q0 -36 64 -36 q64 0 64 36 q-6 30 -64 80 q-58 -50 -64 -80 z" fill="#9b6bd0" {S}/>
  <path d="M20 80 q60 22 120 0" fill="none" stroke="#ffd23f" stroke-width="10"/>
  <path d="M34 106 q46 16 92 0" fill="none" stroke="#fffaf0" stroke-width="8"/>
  <path d="M16 70 q0 -36 64 -36 q64 0 64 36 q-6 30 -64 80 q-58 -50 -64 -80 z" fill="none" {S}/>''',
    'boat': f'''  <path d="M78 12 v100" {S}/>
  <path d="M84 18 q46 40 44 86 h-44 z" fill="#d8483b" {S}/>
  <path d="M72 34 q-30 30 -40 70 h40 z" fill="#fffaf0" {S}/>
  <path d="M14 112 h132 l-20 30 h-92 z" fill="#7a4a2a" {S}/>
  <path d="M30 124 h100" stroke="#5a3b2a" stroke-width="4"/>
  <path d="M78 12 l22 8 l-22 8" fill="#ffd23f" {S3}/>''',
}
for name, body in TOYS.items():
    svg(f'toys/{name}', 160, 160, body)

# The box over a toy while the player picks.
svg('toy_cover', 160, 160, f'''  <rect x="12" y="30" width="136" height="122" rx="14" fill="#a8561e" {S}/>
  <rect x="12" y="22" width="136" height="116" rx="14" fill="#f08a2c" {S}/>
  <path d="M80 22 v116" stroke="#d8483b" stroke-width="16"/>
  <rect x="6" y="14" width="148" height="34" rx="10" fill="#ffc17a" {S}/>
  <path d="M80 14 v34" stroke="#d8483b" stroke-width="16"/>
  <path d="M80 14 q-34 -20 -30 -2 q2 10 30 2 q28 8 30 -2 q4 -18 -30 2 z" fill="#d8483b" {ink(3)}/>
  <circle cx="80" cy="94" r="30" fill="#fffaf0" {S}/>
  <text x="80" y="112" font-family="DejaVu Sans" font-weight="bold" font-size="50" text-anchor="middle" fill="{INK}">?</text>''')

# A toy place: a round shelf spot the toy stands on.
svg('toy_place', 160, 160, f'''  <rect x="6" y="6" width="148" height="148" rx="24" fill="#fffaf0" {ink(5)}/>
  <rect x="18" y="18" width="124" height="124" rx="16" fill="none" stroke="#ead7b0" stroke-width="4"/>''')

# The help arrow pointing down at a toy.
svg('arrow_down', 96, 112, f'''  <path d="M30 6 h36 v50 h24 l-42 50 l-42 -50 h24 z" fill="#ffd23f" {ink(5)}/>
  <path d="M40 16 v38" stroke="#fff3c4" stroke-width="6" stroke-linecap="round"/>''')

# The playroom behind the game (world art, 18 x 14 units): striped wallpaper, a shelf,
# a window, and a wooden floor.
stripes = ''.join(f'<rect x="{x}" y="0" width="60" height="1060" fill="#ead7b0"/>' for x in range(30, 1800, 150))
boards = ''.join(f'<path d="M0 {y} H1800" stroke="#5a3b2a" stroke-width="4"/>' for y in (1130, 1210, 1290))
svg('playroom', 1800, 1400, f'''  <rect width="1800" height="1400" fill="#f3e3c3"/>
  {stripes}
  <rect x="140" y="150" width="300" height="240" rx="10" fill="#a9d2e8" {ink(6)}/>
  <path d="M290 150 v240 M140 270 h300" {ink(6)}/>
  <circle cx="220" cy="210" r="26" fill="#eef6fa"/><circle cx="250" cy="205" r="20" fill="#eef6fa"/>
  <rect x="1320" y="260" width="360" height="20" rx="6" fill="#7a4a2a" {S}/>
  <rect x="1350" y="196" width="60" height="64" rx="8" fill="#4f86c0" {S}/>
  <rect x="1430" y="176" width="44" height="84" rx="8" fill="#d8483b" {S}/>
  <circle cx="1560" cy="226" r="32" fill="#ffd23f" {S}/>
  <rect x="0" y="1040" width="1800" height="30" fill="#fffaf0" {S}/>
  <rect x="0" y="1070" width="1800" height="330" fill="#7a4a2a"/>
  {boards}
  <path d="M0 1070 H1800" {ink(6)}/>''')

# ------------------------------------------------------------------ puzzle (13.5 x 6.3 units)
PW, PH = 1350, 630


def sky(top, bottom, gid):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect width="{PW}" height="{PH}" fill="url(#{gid})"/>')


def cloud(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M0 40 a30 30 0 0 1 40 -34 a40 40 0 0 1 74 6 '
            f'a28 28 0 0 1 26 28 z" fill="#eef6fa" {S}/></g>')


def frame():
    return f'<rect x="2" y="2" width="{PW-4}" height="{PH-4}" fill="none" {ink(4)}/>'


# 1. The fortress on its hill under a midday sun.
towers = ''.join(f'''<rect x="{x}" y="200" width="90" height="190" fill="#b9a88f" {S}/>
  <path d="M{x} 200 v-24 h18 v24 M{x+36} 200 v-24 h18 v24 M{x+72} 200 v-24 h18 v24" fill="#b9a88f" {S}/>
  <rect x="{x+30}" y="250" width="30" height="44" rx="14" fill="{INK}"/>''' for x in (500, 760))
svg('puzzle/picture_1', PW, PH, f'''  {sky('#5b8fc7', '#a9d2e8', 'sky1')}
  <circle cx="1150" cy="120" r="62" fill="#ffd23f" {S}/>
  {cloud(140, 90)}{cloud(420, 150, 0.8)}{cloud(980, 230, 0.7)}
  <path d="M0 470 q200 -120 420 -40 q260 -140 520 -20 q240 -80 410 -10 V630 H0 z" fill="#6f9a4e" {S}/>
  <rect x="580" y="250" width="190" height="150" fill="#b9a88f" {S}/>
  <path d="M580 300 h190 M580 350 h190 M630 250 v50 M700 300 v50 M650 350 v50" stroke="#8e7f6a" stroke-width="3"/>
  {towers}
  <path d="M640 400 v-70 a35 35 0 0 1 70 0 v70" fill="#7a4a2a" {S}/>
  <path d="M545 176 v-80" {S}/><path d="M548 98 h60 l-14 18 l14 18 h-60 z" fill="#d8483b" {S}/>
  <path d="M805 176 v-80" {S}/><path d="M808 98 h60 l-14 18 l14 18 h-60 z" fill="#4f86c0" {S}/>
  <path d="M0 560 q300 -60 640 -150 q40 0 70 0 q300 90 640 150 V630 H0 z" fill="#7bb04a" {S}/>
  <path d="M640 410 q-30 110 -140 220 h140 q20 -110 70 -220 z" fill="#c98a16" {S}/>
  {frame()}''')

# 2. A sailing ship on the sea, with an island.
waves = ''.join(f'<path d="M{x} {y} q20 -14 40 0 q20 14 40 0" fill="none" stroke="#eef6fa" stroke-width="5" stroke-linecap="round"/>'
                for x, y in [(60, 470), (260, 540), (480, 500), (900, 560), (1100, 480), (1200, 590), (700, 600)])
svg('puzzle/picture_2', PW, PH, f'''  {sky('#5b8fc7', '#a9d2e8', 'sky2')}
  <circle cx="220" cy="140" r="70" fill="#ffd23f" {S}/>
  {cloud(820, 80, 0.9)}{cloud(1100, 170, 0.7)}
  <path d="M0 400 H1350 V630 H0 z" fill="#3f6c9e" {S}/>
  <path d="M0 430 H1350" stroke="#4f86c0" stroke-width="14"/>
  <path d="M1000 404 q110 -80 240 0 z" fill="#c98a16" {S}/>
  <path d="M1120 380 q-6 -70 12 -130" fill="none" stroke="#7a4a2a" stroke-width="12" stroke-linecap="round"/>
  <path d="M1132 250 q-60 -20 -90 20 M1132 250 q50 -30 90 10 M1132 250 q-20 -50 -70 -50 M1132 250 q30 -50 80 -40" fill="none" stroke="#3d7a3a" stroke-width="16" stroke-linecap="round"/>
  <path d="M400 440 h420 l-60 80 h-300 z" fill="#7a4a2a" {S}/>
  <path d="M430 470 h360" stroke="#5a3b2a" stroke-width="5"/>
  <path d="M600 440 V110 M700 440 V170" {ink(8)}/>
  <path d="M606 120 q110 120 0 300 h-150 q90 -150 150 -300 z" fill="#fffaf0" {S}/>
  <path d="M706 180 q90 100 0 240 h90 q40 -120 -90 -240 z" fill="#f3e3c3" {S}/>
  <path d="M600 110 l70 20 l-70 20 z" fill="#d8483b" {S}/>
  <path d="M300 220 q16 -14 30 0 q14 -14 30 0 M900 300 q12 -10 24 0 q12 -10 24 0" fill="none" {ink(4)}/>
  {waves}
  {frame()}''')

# 3. A camp at night: moon, stars, tents and a fire.
stars = ''.join(f'<path d="M{x} {y-10} l3 7 l7 3 l-7 3 l-3 7 l-3 -7 l-7 -3 l7 -3 z" fill="#ffd23f"/>'
                for x, y in [(80, 80), (260, 150), (420, 60), (610, 130), (760, 50), (880, 170), (1240, 90), (340, 260), (1000, 80)])
svg('puzzle/picture_3', PW, PH, f'''  {sky('#2b2233', '#3f6c9e', 'sky3')}
  {stars}
  <circle cx="1120" cy="150" r="70" fill="#fff3c4" {S}/><circle cx="1095" cy="130" r="12" fill="#f3e3c3"/><circle cx="1140" cy="180" r="16" fill="#f3e3c3"/>
  <path d="M0 420 q340 -90 700 -30 q330 -60 650 10 V630 H0 z" fill="#557d3b" {S}/>
  <path d="M0 500 q400 -40 1350 10 V630 H0 z" fill="#6f9a4e" {S}/>
  <path d="M150 500 l130 -200 l130 200 z" fill="#4f86c0" {S}/><path d="M280 300 l-40 200 h80 z" fill="{INK}"/>
  <path d="M860 500 l150 -220 l150 220 z" fill="#d8483b" {S}/><path d="M1010 280 l-44 220 h88 z" fill="{INK}"/>
  <path d="M600 560 l80 -20 M600 540 l80 20" stroke="#7a4a2a" stroke-width="16" stroke-linecap="round"/>
  <path d="M640 536 q-46 -50 0 -130 q12 40 30 30 q20 50 -30 100 z" fill="#f08a2c" {S}/>
  <path d="M642 530 q-18 -30 0 -64 q14 30 0 64 z" fill="#ffd23f"/>
  {frame()}''')

# 4. Hot-air balloons over green hills.
def balloon(x, y, s, a, b):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M0 0 q-90 -10 -90 -100 a90 90 0 0 1 180 0 q0 90 -90 100 z" fill="{a}" {S}/>'
            f'<path d="M0 0 q-40 -20 -40 -100 q0 -70 40 -88 q40 18 40 88 q0 80 -40 100 z" fill="{b}" {S}/>'
            f'<path d="M-20 4 l-4 40 M20 4 l4 40" {ink(3)}/>'
            f'<rect x="-28" y="40" width="56" height="34" rx="6" fill="#7a4a2a" {S}/></g>')
svg('puzzle/picture_4', PW, PH, f'''  {sky('#5b8fc7', '#a9d2e8', 'sky4')}
  {cloud(80, 300, 0.8)}{cloud(600, 60, 0.7)}{cloud(1130, 330, 0.9)}
  <path d="M0 480 q260 -110 560 -20 q320 -120 790 0 V630 H0 z" fill="#6f9a4e" {S}/>
  <path d="M0 560 q400 -80 760 -20 q300 -40 590 10 V630 H0 z" fill="#7bb04a" {S}/>
  {balloon(300, 260, 1.0, '#d8483b', '#ffd23f')}
  {balloon(720, 250, 1.1, '#4f86c0', '#fffaf0')}
  {balloon(1060, 330, 0.8, '#3d7a3a', '#f08a2c')}
  {frame()}''')

# 5. A windmill among flowers and a fence.
flowers = ''.join(f'<circle cx="{x}" cy="{y}" r="11" fill="{c}" {ink(3)}/><circle cx="{x}" cy="{y}" r="4" fill="#ffd23f"/>'
                  for (x, y), c in zip([(80, 560), (170, 590), (260, 550), (980, 570), (1080, 600), (1180, 560),
                                        (1280, 590), (400, 600), (860, 600)],
                                       ['#d8483b', '#fffaf0', '#9b6bd0', '#d8483b', '#fffaf0', '#f08a2c',
                                        '#9b6bd0', '#f08a2c', '#fffaf0']))
fence = ''.join(f'<rect x="{x}" y="440" width="22" height="90" rx="4" fill="#c98a16" {S3}/>' for x in range(40, 420, 60))
svg('puzzle/picture_5', PW, PH, f'''  {sky('#5b8fc7', '#a9d2e8', 'sky5')}
  {cloud(150, 100, 0.9)}{cloud(1000, 80, 0.8)}
  <path d="M0 470 q300 -60 700 -30 q360 -50 650 0 V630 H0 z" fill="#7bb04a" {S}/>
  <path d="M30 470 H440 M30 500 H440" stroke="#7a4a2a" stroke-width="10"/>
  {fence}
  <path d="M620 470 l40 -290 h110 l40 290 z" fill="#f3e3c3" {S}/>
  <path d="M640 180 q75 -70 150 0 z" fill="#d8483b" {S}/>
  <rect x="690" y="380" width="50" height="90" rx="22" fill="#7a4a2a" {S}/>
  <g transform="translate(715 200)">
    <path d="M0 0 L-150 -150 l30 -30 L10 -20 z" fill="#fffaf0" {S}/>
    <path d="M0 0 L150 150 l-30 30 L-10 20 z" fill="#fffaf0" {S}/>
    <path d="M0 0 L150 -150 l30 30 L20 10 z" fill="#fffaf0" {S}/>
    <path d="M0 0 L-150 150 l-30 -30 L-20 -10 z" fill="#fffaf0" {S}/>
    <circle r="16" fill="#7a4a2a" {S}/>
  </g>
  {flowers}
  {frame()}''')

# 6. Snowy mountains over a lake and pines.
pines = ''.join(f'<path d="M{x} {y} l-34 0 l34 -90 l34 90 z" fill="#3d7a3a" {S}/><rect x="{x-6}" y="{y}" width="12" height="20" fill="#7a4a2a"/>'
                for x, y in [(90, 450), (170, 470), (1180, 455), (1260, 470), (1100, 480)])
svg('puzzle/picture_6', PW, PH, f'''  {sky('#5b8fc7', '#a9d2e8', 'sky6')}
  {cloud(560, 60, 0.7)}
  <path d="M0 430 l260 -300 l200 220 l220 -280 l260 320 l180 -180 l230 220 V630 H0 z" fill="#8e7f6a" {S}/>
  <path d="M260 130 l-60 70 l40 -10 l30 30 l40 -30 z M680 70 L617 150 l30 -8 l25 22 l30 -25 L745 150 z M1120 210 l-50 50 l30 0 l20 20 l30 -30 z" fill="#eef6fa" {S3}/>
  <path d="M0 440 H1350 V630 H0 z" fill="#7bb04a" {S}/>
  <path d="M240 500 q420 -40 880 0 q-60 90 -440 100 q-380 -10 -440 -100 z" fill="#5b8fc7" {S}/>
  <path d="M360 530 h120 M600 560 h160 M850 525 h100" stroke="#eef6fa" stroke-width="6" stroke-linecap="round"/>
  {pines}
  {frame()}''')

# Backdrops behind the puzzle (18 x 14 units), one per picture: a calm field with a pattern.
BACKDROPS = [('#557d3b', '#6f9a4e'), ('#3f6c9e', '#4f86c0'), ('#2b2233', '#3b3446'),
             ('#a8561e', '#c46b28'), ('#6f9a4e', '#7bb04a'), ('#5a3b2a', '#7a4a2a')]
for i, (base, spot) in enumerate(BACKDROPS, 1):
    dots = ''.join(f'<path d="M{x} {y-26} l26 26 l-26 26 l-26 -26 z" fill="{spot}"/>'
                   for row, y in enumerate(range(50, 1400, 120)) for x in range(60 + (row % 2) * 90, 1800, 180))
    svg(f'puzzle/backdrop_{i}', 1800, 1400, f'  <rect width="1800" height="1400" fill="{base}"/>\n  {dots}')

# The board the tiles lie on: 14.6 x 7.1 units, wood with an ink rim.
svg('puzzle/board', 1460, 710, f'''  <rect x="4" y="4" width="1452" height="702" rx="26" fill="#5a3b2a" {ink(6)}/>
  <rect x="22" y="22" width="1416" height="666" rx="14" fill="#2b2233" fill-opacity="0.55"/>''')
