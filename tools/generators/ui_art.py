# Generates the battle interface's SVG art (flat shapes, ink outlines, warm palette).
import os
OUT = 'content/art/ui'
INK = '#2b2233'
def svg(name, w, h, body):
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')

def panel(name, w, h, fill='#f3e3c3', inner='#d9c39a'):
    svg(name, w, h, f'''  <rect x="6" y="14" width="{w-12}" height="{h-20}" rx="34" fill="#9b7a4f" stroke="{INK}" stroke-width="8"/>
  <rect x="6" y="6" width="{w-12}" height="{h-20}" rx="34" fill="{fill}" stroke="{INK}" stroke-width="8"/>
  <rect x="28" y="28" width="{w-56}" height="{h-64}" rx="20" fill="none" stroke="{inner}" stroke-width="5"/>''')

def button(name, w, h, top, side, shine):
    svg(name, w, h, f'''  <rect x="4" y="12" width="{w-8}" height="{h-16}" rx="{h//3}" fill="{side}" stroke="{INK}" stroke-width="6"/>
  <rect x="4" y="4" width="{w-8}" height="{h-16}" rx="{h//3}" fill="{top}" stroke="{INK}" stroke-width="6"/>
  <path d="M{h//3+6} 20 h{w-2*(h//3)-12}" stroke="{shine}" stroke-width="6" stroke-linecap="round"/>''')

def round_button(name, top, side, shine):
    svg(name, 128, 128, f'''  <circle cx="64" cy="70" r="56" fill="{side}" stroke="{INK}" stroke-width="6"/>
  <circle cx="64" cy="62" r="56" fill="{top}" stroke="{INK}" stroke-width="6"/>
  <path d="M30 40 a40 40 0 0 1 30 -20" stroke="{shine}" stroke-width="7" fill="none" stroke-linecap="round"/>''')

def icon(name, body):
    svg(name, 96, 96, body)

panel('panel_large', 1100, 800)
panel('panel_wide', 1500, 820)
panel('panel_small', 900, 520)
panel('card', 300, 360, fill='#fff6e0', inner='#ead7b0')
# The booster gauges' fill: the face of a round button, so the radial fill stays round.
svg('gauge_disc', 128, 128, '<circle cx="64" cy="70" r="56" fill="#ffffff"/>')
svg('dim', 8, 8, f'<rect width="8" height="8" fill="#1a1424" fill-opacity="0.62"/>')
svg('ribbon', 760, 150, f'''  <path d="M10 40 h90 v90 h-90 l30 -45z" fill="#8c2f2a" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M750 40 h-90 v90 h90 l-30 -45z" fill="#8c2f2a" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <rect x="70" y="14" width="620" height="104" rx="14" fill="#d9483b" stroke="{INK}" stroke-width="7"/>
  <path d="M96 36 h568" stroke="#f27d6b" stroke-width="6" stroke-linecap="round"/>''')
svg('ribbon_green', 760, 150, f'''  <path d="M10 40 h90 v90 h-90 l30 -45z" fill="#2f6b3a" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M750 40 h-90 v90 h90 l-30 -45z" fill="#2f6b3a" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <rect x="70" y="14" width="620" height="104" rx="14" fill="#4da456" stroke="{INK}" stroke-width="7"/>
  <path d="M96 36 h568" stroke="#8fd68a" stroke-width="6" stroke-linecap="round"/>''')
svg('ribbon_gray', 760, 150, f'''  <path d="M10 40 h90 v90 h-90 l30 -45z" fill="#4a4458" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M750 40 h-90 v90 h90 l-30 -45z" fill="#4a4458" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <rect x="70" y="14" width="620" height="104" rx="14" fill="#6f6880" stroke="{INK}" stroke-width="7"/>
  <path d="M96 36 h568" stroke="#a49cb5" stroke-width="6" stroke-linecap="round"/>''')
button('button_orange', 340, 116, '#f08a2c', '#a8561e', '#ffc17a')
button('button_green', 340, 116, '#5bb85f', '#2f7a3a', '#a6e3a0')
button('button_blue', 340, 116, '#4f95d6', '#2c5f94', '#a4cdf2')
button('button_done', 340, 116, '#c9b28a', '#8a7555', '#e8d8b8')
round_button('round_orange', '#f08a2c', '#a8561e', '#ffc17a')
round_button('round_blue', '#4f95d6', '#2c5f94', '#a4cdf2')
round_button('round_purple', '#9b6bd0', '#61408d', '#cfb2ef')
round_button('round_red', '#e05a4a', '#963428', '#f5a397')
svg('badge', 300, 84, f'''  <rect x="4" y="4" width="292" height="76" rx="38" fill="#2b2233" fill-opacity="0.78" stroke="{INK}" stroke-width="6"/>''')
svg('bar_frame', 600, 56, f'''  <rect x="4" y="4" width="592" height="48" rx="18" fill="none" stroke="{INK}" stroke-width="8"/>''')

# Icons (96 x 96).
W = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % INK
icon('pause', f'<rect x="22" y="18" width="18" height="60" rx="5" fill="#fff3c4" {W}/><rect x="56" y="18" width="18" height="60" rx="5" fill="#fff3c4" {W}/>')
icon('play', f'<path d="M30 16 L78 48 L30 80 Z" fill="#fff3c4" {W}/>')
icon('restart', f'<path d="M72 48 a24 24 0 1 1 -8 -18" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/><path d="M72 48 a24 24 0 1 1 -8 -18" fill="none" stroke="#fff3c4" stroke-width="8" stroke-linecap="round"/><path d="M56 16 L76 30 L54 38 Z" fill="#fff3c4" {W}/>')
icon('home', f'<path d="M14 48 L48 18 L82 48 L72 48 L72 80 L24 80 L24 48 Z" fill="#fff3c4" {W}/><rect x="40" y="56" width="16" height="24" fill="#a8561e" {W}/>')
icon('next', f'<path d="M16 34 h34 v-16 l32 30 l-32 30 v-16 h-34 z" fill="#fff3c4" {W}/>')
icon('shop', f'<path d="M20 36 h56 l-6 44 h-44 z" fill="#fff3c4" {W}/><path d="M34 36 v-8 a14 14 0 0 1 28 0 v8" fill="none" {W}/>')
icon('close', f'<path d="M26 26 L70 70 M70 26 L26 70" stroke="{INK}" stroke-width="20" stroke-linecap="round"/><path d="M26 26 L70 70 M70 26 L26 70" stroke="#fff3c4" stroke-width="9" stroke-linecap="round"/>')
icon('sound_on', f'<path d="M16 38 h16 l20 -18 v56 l-20 -18 h-16 z" fill="#fff3c4" {W}/><path d="M62 34 q10 14 0 28 M70 24 q20 24 0 48" fill="none" {W}/>')
icon('sound_off', f'<path d="M16 38 h16 l20 -18 v56 l-20 -18 h-16 z" fill="#c9b28a" {W}/><path d="M62 36 L82 60 M82 36 L62 60" fill="none" stroke="#d9483b" stroke-width="8" stroke-linecap="round"/>')
icon('music_on', f'<path d="M36 70 V24 L76 16 V62" fill="none" {W}/><circle cx="28" cy="70" r="10" fill="#fff3c4" {W}/><circle cx="68" cy="62" r="10" fill="#fff3c4" {W}/>')
icon('music_off', f'<path d="M36 70 V24 L76 16 V62" fill="none" {W}/><circle cx="28" cy="70" r="10" fill="#c9b28a" {W}/><circle cx="68" cy="62" r="10" fill="#c9b28a" {W}/><path d="M16 16 L82 82" stroke="#d9483b" stroke-width="8" stroke-linecap="round"/>')
icon('coin', f'<circle cx="48" cy="48" r="38" fill="#ffc83d" {W}/><circle cx="48" cy="48" r="26" fill="none" stroke="#e59a1c" stroke-width="6"/><path d="M48 30 v36" stroke="#e59a1c" stroke-width="8" stroke-linecap="round"/>')
STAR = 'M48 6 l12 26 l28 3 l-21 19 l6 28 l-25 -14 l-25 14 l6 -28 l-21 -19 l28 -3z'
icon('star', f'<path d="{STAR}" fill="#ffd23f" {W}/><path d="M36 34 l8 -14" stroke="#fff3a8" stroke-width="5" stroke-linecap="round"/>')
icon('star_empty', f'<path d="{STAR}" fill="#5b4f63" {W}/>')
icon('wall', f'<path d="M18 84 V30 h10 v-12 h12 v12 h16 v-12 h12 v12 h10 V84 Z" fill="#c8b79c" {W}/><path d="M40 84 v-18 a8 8 0 0 1 16 0 v18" fill="#5c4033" {W}/>')
icon('skull', f'<path d="M18 44 a30 30 0 0 1 60 0 v14 l-10 6 v14 h-40 v-14 l-10 -6 z" fill="#f1ead8" {W}/><circle cx="36" cy="46" r="8" fill="{INK}"/><circle cx="60" cy="46" r="8" fill="{INK}"/>')
def arrow(y, color='#8a5a2b', tip='#dfe6ee'):
    return f'<path d="M14 {y} L70 {y}" stroke="{INK}" stroke-width="11" stroke-linecap="round"/><path d="M14 {y} L70 {y}" stroke="{color}" stroke-width="5" stroke-linecap="round"/><path d="M66 {y-10} L86 {y} L66 {y+10} Z" fill="{tip}" {W}/><path d="M14 {y} l-4 -8 M14 {y} l-4 8" stroke="#d9483b" stroke-width="5"/>'
icon('arrow_double', arrow(34) + arrow(62))
icon('arrow_triple', arrow(22) + arrow(48) + arrow(74))
icon('arrow_poison', arrow(56, tip='#7fd14f') + f'<circle cx="30" cy="26" r="9" fill="#7fd14f" {W}/><circle cx="52" cy="20" r="6" fill="#7fd14f" {W}/>')
icon('arrow_freeze', arrow(56, tip='#9fd4ff') + f'<path d="M34 12 v28 M22 19 l24 14 M46 19 l-24 14" stroke="#9fd4ff" stroke-width="6" stroke-linecap="round"/>')
# Three arrows falling steeply out of a cloud.
def falling_arrow(x, y):
    return (f'<g transform="translate({x} {y}) rotate(60)">'
            f'<path d="M-20 0 L14 0" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M-20 0 L14 0" stroke="#8a5a2b" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M10 -8 L26 0 L10 8 Z" fill="#dfe6ee" {W}/>'
            f'<path d="M-20 0 l-4 -7 M-20 0 l-4 7" stroke="#d9483b" stroke-width="4"/></g>')
icon('arrow_rain', f'<path d="M18 34 a12 12 0 0 1 14 -16 a16 16 0 0 1 30 0 a12 12 0 0 1 16 16 z" fill="#eef6fa" {W}/>'
     + falling_arrow(30, 54) + falling_arrow(50, 62) + falling_arrow(70, 54))
icon('quiver', f'<path d="M30 30 L62 86 L78 78 L46 22 Z" fill="#a8561e" {W}/>' + '<path d="M40 24 L30 8 M50 20 L46 4 M58 18 L62 4" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK)
def potion(color):
    return f'<path d="M38 12 h20 v20 a30 30 0 1 1 -20 0 z" fill="{color}" {W}/><rect x="34" y="8" width="28" height="10" rx="4" fill="#8a5a2b" {W}/><path d="M30 56 a18 18 0 0 0 10 18" stroke="#ffffff" stroke-opacity="0.7" stroke-width="6" fill="none" stroke-linecap="round"/>'
icon('potion_red', potion('#e0483e'))
icon('potion_steal', potion('#b04ad9'))
icon('elixir_fire', potion('#ff8a2a') + f'<path d="M48 74 q-12 -10 0 -24 q12 14 0 24" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>')
icon('elixir_poison', potion('#6cc04a'))
icon('elixir_electric', potion('#4fa3f0') + f'<path d="M52 46 l-10 14 h10 l-8 14" fill="none" stroke="#fff3a8" stroke-width="5" stroke-linecap="round"/>')
icon('bomb', f'<circle cx="44" cy="56" r="28" fill="#3b3446" {W}/><path d="M60 32 l10 -10" {W}/><path d="M72 18 l6 -6 M74 24 l8 0 M68 14 l0 -6" stroke="#ffb02e" stroke-width="5" stroke-linecap="round"/>')
icon('shield', f'<path d="M48 10 L80 22 V46 C80 66 64 80 48 88 C32 80 16 66 16 46 V22 Z" fill="#4f95d6" {W}/><path d="M48 20 V78" stroke="#a4cdf2" stroke-width="6"/>')
icon('slow', f'<path d="M26 12 h44 M26 84 h44" {W}/><path d="M30 12 C30 40 66 56 66 84 H30 C30 56 66 40 66 12 Z" fill="#bfe3ff" {W}/><path d="M38 76 h20 l-10 -12 z" fill="#e0b33a"/>')
icon('damage', f'<path d="M56 8 L24 54 H46 L38 88 L74 38 H52 Z" fill="#ffd23f" {W}/>')
icon('archer', f'<circle cx="40" cy="26" r="14" fill="#f2c9a0" {W}/><path d="M22 84 V54 a18 18 0 0 1 36 0 V84 Z" fill="#4f7fc2" {W}/><path d="M70 14 q22 34 0 68" fill="none" stroke="#8a5a2b" stroke-width="7"/><path d="M70 14 V82" stroke="{INK}" stroke-width="2"/>')
icon('heart', f'<path d="M48 84 C12 58 10 36 22 24 C32 14 44 18 48 30 C52 18 64 14 74 24 C86 36 84 58 48 84 Z" fill="#e0483e" {W}/>')
icon('sword', f'<path d="M66 12 L80 16 L84 30 L40 70 L28 58 Z" fill="#dfe6ee" {W}/><path d="M22 52 L44 74" {W}/><path d="M30 66 L14 82" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>')
icon('cannon', f'<rect x="20" y="30" width="58" height="26" rx="12" transform="rotate(-20 48 43)" fill="#4a4458" {W}/><circle cx="40" cy="66" r="16" fill="#8a5a2b" {W}/>')
icon('burst', f'<path d="M48 6 L56 34 L84 26 L64 48 L86 68 L56 62 L48 90 L40 62 L10 68 L32 48 L12 26 L40 34 Z" fill="#ff8a2a" {W}/>')
icon('flag', f'<path d="M26 88 V10" {W}/><path d="M28 14 H76 L64 30 L76 46 H28 Z" fill="#d9483b" {W}/>')
icon('crown', f'<path d="M14 72 L18 28 L36 48 L48 20 L60 48 L78 28 L82 72 Z" fill="#ffd23f" {W}/>')
icon('gem', f'<path d="M24 30 L40 14 H56 L72 30 L48 84 Z" fill="#9b6bd0" {W}/><path d="M24 30 H72 M40 14 L48 30 L56 14 M48 30 V84" stroke="{INK}" stroke-width="4"/>')
icon('clock', f'<circle cx="48" cy="50" r="34" fill="#fff3c4" {W}/><path d="M48 50 V30 M48 50 L62 58" {W}/><rect x="40" y="6" width="16" height="10" rx="3" fill="{INK}"/>')
icon('swipe', f'<path d="M48 82 V18" stroke="#fff3c4" stroke-width="10" stroke-linecap="round"/><path d="M30 34 L48 14 L66 34" fill="none" stroke="#fff3c4" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>')
icon('fast', f'<path d="M12 20 L46 48 L12 76 Z" fill="#ffd23f" {W}/><path d="M46 20 L80 48 L46 76 Z" fill="#ffd23f" {W}/>')
icon('switch_player', f'<rect x="8" y="28" width="80" height="40" rx="20" fill="#5bb85f" {W}/><circle cx="28" cy="48" r="16" fill="#fff3c4" {W}/>')
icon('switch_enemy', f'<rect x="8" y="28" width="80" height="40" rx="20" fill="#e05a4a" {W}/><circle cx="68" cy="48" r="16" fill="#fff3c4" {W}/>')
# The shop cards' level dots and the lock of a page not yet reached.
icon('dot_on', f'<circle cx="48" cy="48" r="30" fill="#5bb85f" {W}/><path d="M34 40 a16 16 0 0 1 14 -10" stroke="#a6e3a0" stroke-width="6" fill="none" stroke-linecap="round"/>')
icon('dot_off', f'<circle cx="48" cy="48" r="30" fill="#c9b28a" {W}/>')
icon('lock', f'<path d="M32 44 v-10 a16 16 0 0 1 32 0 v10" fill="none" {W}/><rect x="22" y="44" width="52" height="40" rx="8" fill="#e0b33a" {W}/><circle cx="48" cy="62" r="6" fill="{INK}"/>')
