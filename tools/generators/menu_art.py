# Generates the main menu's SVG art (content/art/menu): level tiles, locks, portals,
# badges and the home screen's castle, in the flat ink-outlined style of the game.
import os
OUT = 'content/art/menu'
INK = '#2b2233'
W = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'

def svg(name, w, h, body):
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

def tile(name, top, side, shine):
    svg(name, 180, 180, f'''  <rect x="8" y="18" width="164" height="154" rx="34" fill="{side}" {W}/>
  <rect x="8" y="8" width="164" height="152" rx="34" fill="{top}" {W}/>
  <path d="M40 30 h100" stroke="{shine}" stroke-width="8" stroke-linecap="round"/>''')

os.makedirs(OUT, exist_ok=True)
tile('tile_open', '#f0a12c', '#a8561e', '#ffd58a')   # the next level to play
tile('tile_pass', '#5bb85f', '#2f7a3a', '#a6e3a0')   # a level won
tile('tile_lock', '#7d7590', '#4a4458', '#aaa3bb')   # not yet open
svg('lock', 96, 96, f'''  <path d="M30 44 v-12 a18 18 0 0 1 36 0 v12" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>
  <path d="M30 44 v-12 a18 18 0 0 1 36 0 v12" fill="none" stroke="#d9d2e4" stroke-width="7" stroke-linecap="round"/>
  <rect x="20" y="42" width="56" height="42" rx="8" fill="#ffc83d" {W}/>
  <circle cx="48" cy="60" r="6" fill="{INK}"/><path d="M48 62 v10" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>''')
svg('round_gray', 128, 128, f'''  <circle cx="64" cy="70" r="56" fill="#4a4458" {W}/>
  <circle cx="64" cy="62" r="56" fill="#7d7590" {W}/>
  <path d="M30 40 a40 40 0 0 1 30 -20" stroke="#aaa3bb" stroke-width="7" fill="none" stroke-linecap="round"/>''')
svg('button_gray', 340, 116, f'''  <rect x="4" y="12" width="332" height="100" rx="38" fill="#4a4458" {W}/>
  <rect x="4" y="4" width="332" height="100" rx="38" fill="#7d7590" {W}/>
  <path d="M44 20 h252" stroke="#aaa3bb" stroke-width="6" stroke-linecap="round"/>''')
svg('button_purple', 340, 116, f'''  <rect x="4" y="12" width="332" height="100" rx="38" fill="#61408d" {W}/>
  <rect x="4" y="4" width="332" height="100" rx="38" fill="#9b6bd0" {W}/>
  <path d="M44 20 h252" stroke="#cfb2ef" stroke-width="6" stroke-linecap="round"/>''')
svg('button_red', 340, 116, f'''  <rect x="4" y="12" width="332" height="100" rx="38" fill="#963428" {W}/>
  <rect x="4" y="4" width="332" height="100" rx="38" fill="#e05a4a" {W}/>
  <path d="M44 20 h252" stroke="#f5a397" stroke-width="6" stroke-linecap="round"/>''')

def portal(name, ring, inner, glow):
    svg(name, 200, 240, f'''  <ellipse cx="100" cy="222" rx="84" ry="14" fill="#2b2233" fill-opacity="0.35"/>
  <ellipse cx="100" cy="118" rx="80" ry="104" fill="{ring}" {W}/>
  <ellipse cx="100" cy="118" rx="58" ry="80" fill="{inner}" {W}/>
  <path d="M100 62 q36 28 0 56 q-36 28 0 56" fill="none" stroke="{glow}" stroke-width="9" stroke-linecap="round"/>
  <path d="M64 60 a60 80 0 0 1 24 -24" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="7" stroke-linecap="round"/>''')

portal('portal_epic', '#7a4a2a', '#9b6bd0', '#e3c8ff')
portal('portal_legendary', '#8e7f6a', '#4f95d6', '#c8ecff')
portal('portal_special', '#a8561e', '#e05a4a', '#ffd23f')
portal('portal_done', '#5a3b2a', '#5bb85f', '#d7f5c8')
svg('check', 96, 96, f'''  <circle cx="48" cy="48" r="40" fill="#5bb85f" {W}/>
  <path d="M28 50 l14 14 l26 -30" fill="none" stroke="#fff3c4" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>''')
def warrior(name, fill, helm):
    svg(name, 96, 96, f'''  <path d="M20 88 q0 -30 28 -30 q28 0 28 30 z" fill="{fill}" {W}/>
  <circle cx="48" cy="38" r="22" fill="#f1d3b0" {W}/>
  <path d="M24 36 q0 -26 24 -26 q24 0 24 26 z" fill="{helm}" {W}/>
  <circle cx="40" cy="42" r="3" fill="{INK}"/><circle cx="56" cy="42" r="3" fill="{INK}"/>''')
warrior('warrior_off', '#7d7590', '#4a4458')
warrior('warrior_on', '#d9483b', '#ffd23f')
svg('hidden_off', 96, 96, f'''  <path d="M48 10 l30 12 v24 q0 26 -30 40 q-30 -14 -30 -40 v-24 z" fill="#7d7590" {W}/>
  <text x="48" y="62" font-size="40" font-family="sans-serif" font-weight="bold" text-anchor="middle" fill="#d9d2e4">?</text>''')
svg('hidden_on', 96, 96, f'''  <path d="M48 10 l30 12 v24 q0 26 -30 40 q-30 -14 -30 -40 v-24 z" fill="#ffc83d" {W}/>
  <path d="M32 48 l12 12 l22 -24" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>''')
svg('hand', 96, 120, f'''  <path d="M36 110 v-40 l-10 -12 q-8 -10 2 -16 q8 -4 14 6 l4 6 v-34 q0 -10 9 -10 q9 0 9 10 v26 q12 -4 16 4 q10 -2 12 8 q10 0 10 10 v22 q0 20 -14 30 z" fill="#f1d3b0" {W}/>''')
svg('new_badge', 140, 70, f'''  <rect x="6" y="6" width="128" height="58" rx="29" fill="#d9483b" {W}/>
  <text x="70" y="47" font-size="34" font-family="sans-serif" font-weight="bold" text-anchor="middle" fill="#fff3c4">NEW!</text>''')
# The home screen's fortress on its hill.
svg('home_castle', 900, 520, f'''  <path d="M0 520 q220 -190 450 -190 q230 0 450 190 z" fill="#6f9a4e" {W}/>
  <path d="M250 380 v-170 h40 v-40 h50 v40 h60 v-40 h50 v40 h60 v-40 h50 v40 h40 v170 z" fill="#b9a88f" {W}/>
  <path d="M200 380 v-250 h-20 v-50 h40 v30 h30 v-30 h40 v50 h-20 v250 z" fill="#c8b79c" {W}/>
  <path d="M700 380 v-250 h-20 v-50 h40 v30 h30 v-30 h40 v50 h-20 v250 z" fill="#c8b79c" {W}/>
  <path d="M410 380 v-90 a40 40 0 0 1 80 0 v90 z" fill="#5c4033" {W}/>
  <path d="M230 70 v-50 l40 14 l-40 14" fill="#d9483b" {W}/>
  <path d="M730 70 v-50 l40 14 l-40 14" fill="#d9483b" {W}/>
  <path d="M270 260 h360 M270 320 h360" stroke="#8e7f6a" stroke-width="3"/>
  <rect x="330" y="240" width="30" height="44" rx="12" fill="{INK}"/><rect x="540" y="240" width="30" height="44" rx="12" fill="{INK}"/>''')
print('ok')
# The map's previous-page arrow: the interface's next arrow, pointing left.
svg('prev', 96, 96, f'<path d="M80 34 h-34 v-16 l-32 30 l32 30 v-16 h34 z" fill="#fff3c4" {W}/>')
# The pointing hand turned over, pointing down at what to tap.
svg('hand_down', 96, 120, f'<g transform="translate(0 120) scale(1 -1)"><path d="M36 110 v-40 l-10 -12 q-8 -10 2 -16 q8 -4 14 6 l4 6 v-34 q0 -10 9 -10 q9 0 9 10 v26 q12 -4 16 4 q10 -2 12 8 q10 0 10 10 v22 q0 20 -14 30 z" fill="#f1d3b0" {W}/></g>')
