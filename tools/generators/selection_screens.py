# Generates content/templates/meta/epic_selection.json and legendary_selection.json: the
# selection screens that open an epic battle (the player picks the attacking army) and a
# legendary battle (the player buys the defences), placed in the shared battle scene by
# tools/battle_content/gen.py. Run from the project root.
import json, os, re

OUT = 'content/templates/meta'
INK = '#2b2233'
CREAM = '#fff3c4'
BROWN = '#6b5a4a'
GENERATED = 'Written by tools/generators/selection_screens.py; edit the generator, not this file.'

EPIC_LEVELS = [501, 503, 505, 507, 509, 511]
LEGENDARY_LEVELS = [513, 515, 517, 519, 521]
# The kinds an epic army is made of, by their picture's number: 0 is the rank and file
# (the most copies on every level), 6 and 7 the single great bosses.
EPIC_ROSTER = [
    ('[BOSS] BOSS 21', 'KNIGHT', 'CAVALEIRO'),
    ('[BOSS] BOSS 23', 'WARLORD', 'SENHOR DA GUERRA'),
    ('[Enemy] M3 Heavy Warrior', 'HEAVY WARRIOR', 'GUERREIRO PESADO'),
    ('[BOSS] BOSS 22', 'BRUTE', 'BRUTAMONTES'),
    ('[BOSS] BOSS 1', 'OGRE', 'OGRO'),
    ('[BOSS] BOSS 11', 'CHAMPION', 'CAMPEÃO'),
    ('[BOSS] BOSS M10 The Grim Reaper', 'GRIM REAPER', 'CEIFADOR'),
    ('[BOSS] BOSS M17', 'DARK LORD', 'SENHOR SOMBRIO'),
]
# The legendary items in their screen order; the number is the item the name carries.
LEGENDARY_ITEMS = [
    ('ui/quiver', 'ARROW BOOSTS', 'FLECHAS ESPECIAIS', 300),
    ('ui/heart', 'WALL LIFE', 'VIDA DA MURALHA', 300),
    ('ui/slow', 'SLOW DOWN', 'LENTIDÃO', 450),
    ('ui/shield', 'SHIELD', 'ESCUDO', 450),
    ('ui/archer', 'EXTRA ARCHERS', 'MAIS ARQUEIROS', 350),
    ('battle/specials/poison_puff', 'POISON CLOUD', 'NUVEM VENENOSA', 850),
    ('battle/specials/fire_gun', 'FIRE GUN', 'CANHÃO DE FOGO', 850),
    ('battle/specials/lightning_gun', 'LIGHTNING GUN', 'CANHÃO ELÉTRICO', 1050),
    ('battle/launcher1', 'WEAPONS', 'ARMAS', 450),
    ('ui/cannon', 'CANNONS', 'CANHÕES', 450),
]

AN = {'tc': ([.5, 1], [.5, 1]), 'mc': ([.5, .5], [.5, .5]), 'bc': ([.5, 0], [.5, 0])}


def rt(anchor='mc', pos=(0, 0), size=(100, 100), pivot=None):
    if anchor == 'stretch':
        return {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]}
    amin, amax = AN[anchor]
    return {'type': 'RectTransform', 'anchorMin': amin, 'anchorMax': amax, 'pivot': pivot or [.5, .5],
            'anchoredPosition': list(pos), 'sizeDelta': list(size)}


def node(name, anchor='mc', pos=(0, 0), size=(100, 100), comps=(), children=(), active=True, pivot=None):
    n = {'name': name, 'layer': 'UI', 'components': [rt(anchor, pos, size, pivot)] + list(comps)}
    if children:
        n['children'] = list(children)
    if not active:
        n['active'] = False
    return n


def img(sprite=None, color=None, ray=False):
    c = {'type': 'Image', 'raycastTarget': ray}
    if sprite:
        c['sprite'] = sprite if '/' in sprite else 'ui/' + sprite
    if color:
        c['color'] = color
    return c


def txt(text, size, color=CREAM, bold=True, outline=INK):
    c = {'type': 'Text', 'text': text, 'fontSize': size, 'color': color, 'bold': bold, 'alignment': 'MiddleCenter',
         'wrap': True}
    if outline:
        c['outlineColor'] = outline
    return c


def label(name, text, size, pos, wh, pt=None, anchor='mc', **kw):
    comps = [txt(text, size, **kw)]
    if pt:
        comps.append({'type': 'TextTranslation', 'portuguese': pt})
    return node(name, anchor, pos, wh, comps)


def act(comp, op, arg=None):
    a = {'target': {'ref': '.'}, 'component': comp, 'operation': op}
    if arg is not None:
        a['argument'] = arg
    return a


def button(name, sprite, pos, size, action, text, pt, font=40, active=True):
    return node(name, 'mc', pos, size, [img(sprite, ray=True), {'type': 'Button', 'onClick': [action]}],
                [label('Label', text, font, (0, 4), (size[0] - 20, size[1] - 16), pt)], active=active)


def dim(name, children, active=True):
    return node(name, 'stretch', comps=[img('dim', color=[0, 0, 0, 0.55], ray=True)], children=children,
                active=active)


def info_dialog(comp, title, title_pt, body, body_pt):
    return dim('Info', [node('Panel', 'mc', (0, 0), (1240, 720), [img('panel_large')], [
        label('Title', title, 64, (0, 250), (1100, 90), title_pt),
        label('Text', body, 42, (0, 20), (1060, 340), body_pt, color=INK, bold=False, outline=None),
        button('Ok', 'button_green', (0, -250), (360, 110), act(comp, 'CloseToDialogInfo'), 'OK', 'OK', 48)])])


def chosen_mark(w, h):
    """Over a chosen card: a green veil and the word, plain at a glance."""
    return node('Selected', 'mc', (0, 0), (w, h), [img('card', color=[0.35, 0.85, 0.35, 0.55])], [
        node('Ribbon', 'mc', (0, 110), (w - 20, 64), [img('ribbon_green')], [
            label('Text', 'CHOSEN', 36, (0, 4), (w - 60, 56), 'ESCOLHIDO')])], active=False)


def head_sprite(template_name):
    """The head picture of an enemy template, as the card's portrait."""
    for f in sorted(os.listdir('content/templates/enemies')):
        if not f.endswith('.json'):
            continue
        t = json.load(open(os.path.join('content/templates/enemies', f)))
        if t.get('name') != template_name:
            continue
        found = re.findall(r'"(enemies/[a-z0-9_]+/head)"', json.dumps(t))
        if found:
            return found[0]
    raise SystemExit(f'selection_screens.py: no head picture for the enemy template "{template_name}"')


def grid(count, per_row, w, h, gap_x, gap_y, top):
    for i in range(count):
        row, col = divmod(i, per_row)
        n = min(per_row, count - row * per_row)
        yield i, ((col - (n - 1) / 2) * (w + gap_x), top - row * (h + gap_y))


def epic():
    cards = []
    W, H = 330, 300
    for i, (x, y) in grid(8, 4, W, H, 36, 28, 160):
        tpl, en, pt = EPIC_ROSTER[i]
        name = f'{i}_{en.title().replace(" ", "")}'
        cards.append(node(name, 'mc', (x, y), (W, H),
                          [img('card', ray=True),
                           {'type': 'Button', 'onClick': [act('SelectToEpicGame', 'SetButtonEnemyEpicMode', name)]}], [
            node('Portrait', 'mc', (0, 52), (150, 150), [img(head_sprite(tpl))]),
            label('Name', en, 34, (0, -62), (310, 50), pt, color=INK, outline=None),
            label('Count', 'x0', 40, (0, -112), (200, 54)),
            chosen_mark(W, H)]))
    panel = node('Panel', 'mc', (0, 0), (1780, 1000), [img('panel_large')], [
        label('Title', 'CHOOSE YOUR ARMY', 60, (0, 420), (1200, 80), 'ESCOLHA SEU EXÉRCITO'),
        label('Hint', 'Pick three kinds of troops. Your army wins when the fortress falls.', 36, (0, 352),
              (1160, 56), 'Escolha três tipos de tropa. Seu exército vence quando a fortaleza cair.', color=INK,
              bold=False, outline=None),
        node('Points', 'mc', (0, 0), (1, 1), [], [
            label('Label', 'POINTS', 40, (-730, 420), (220, 60), 'PONTOS'),
            label('Value', '900', 48, (-730, 364), (220, 64))]),
        node('Cards', 'mc', (0, 0), (1700, 640), [], cards),
        button('Reset', 'button_blue', (-420, -410), (330, 110), act('SelectToEpicGame', 'GoResetSelectEnemy'),
               'RESET', 'LIMPAR'),
        button('Start', 'button_done', (0, -410), (380, 110), act('SelectToEpicGame', 'GoEnemyEpicMode'),
               'ATTACK!', 'ATACAR!', 44),
        button('Menu', 'button_orange', (420, -410), (330, 110), act('SelectToEpicGame', 'LoadToMenu'),
               'MENU', 'MENU')])
    banner = node('AttackBanner', 'tc', (0, -150), (1500, 86), [img('ribbon')], [
        label('Text', 'YOUR ARMY ATTACKS: BRING THE FORTRESS DOWN!', 38, (0, 6), (1360, 70),
              'SEU EXÉRCITO ATACA: DERRUBE A FORTALEZA!')], active=False)
    loading = dim('Loading', [label('Text', 'LOADING...', 56, (0, 0), (800, 90), 'CARREGANDO...')], active=False)
    root = node('[UI] Epic Selection', 'stretch')
    root['components'] = [{'type': 'Canvas', 'referenceResolution': [1920, 1080], 'sortingOrder': 40},
                          {'type': 'RectTransform'},
                          {'type': 'SelectToEpicGame',
                           'buttonOk': {'ref': './Select/Panel/Start', 'component': 'Button'},
                           'spriteToOkOn': 'ui/button_green', 'spriteToOkOff': 'ui/button_done',
                           'textPointToEpicGame': {'ref': './Select/Panel/Points/Value', 'component': 'Text'},
                           'LoadingUI': {'ref': './Loading'},
                           'objEnemySelectedDialog': {'ref': './Select'}, 'objInfoDialog': {'ref': './Info'},
                           'objImageSelected': [{'ref': f'./Select/Panel/Cards/{c["name"]}/Selected'} for c in cards],
                           'objEnemyImages': [{'ref': f'./Select/Panel/Cards/{c["name"]}'} for c in cards],
                           'textEnemyCounts': [{'ref': f'./Select/Panel/Cards/{c["name"]}/Count', 'component': 'Text'}
                                               for c in cards],
                           'objAttackBanner': {'ref': './AttackBanner'},
                           'roster': [{'template': tpl} for tpl, _, _ in EPIC_ROSTER],
                           'levels': EPIC_LEVELS}]
    root['children'] = [
        info_dialog('SelectToEpicGame', 'EPIC BATTLE', 'BATALHA ÉPICA',
                    'This time you lead the attack. Spend your points on three kinds of troops; '
                    'they march out of the portal against the fortress. Bring its wall down before '
                    'your whole army falls.',
                    'Desta vez você lidera o ataque. Gaste seus pontos em três tipos de tropa; '
                    'elas saem do portal contra a fortaleza. Derrube a muralha antes que todo o seu '
                    'exército caia.'),
        dim('Select', [panel], active=False), banner, loading]
    return root


def legendary():
    cards = []
    W, H = 300, 300
    for k, (x, y) in grid(10, 5, W, H, 30, 26, 160):
        sprite, en, pt, cost = LEGENDARY_ITEMS[k]
        name = f'{k}_{en.title().replace(" ", "")}'
        cards.append(node(name, 'mc', (x, y), (W, H),
                          [img('card', ray=True),
                           {'type': 'Button', 'onClick': [act('SelectToLegendaryGame', 'SetButtonItemLegendaryMode', name)]}], [
            node('Icon', 'mc', (0, 56), (140, 140), [img(sprite)]),
            label('Name', en, 34, (0, -60), (290, 50), pt, color=INK, outline=None),
            label('Cost', str(cost), 40, (0, -112), (200, 54)),
            chosen_mark(W, H)]))
    panel = node('Panel', 'mc', (0, 0), (1780, 1000), [img('panel_large')], [
        label('Title', 'CHOOSE YOUR DEFENCES', 60, (0, 420), (1200, 80), 'ESCOLHA SUAS DEFESAS'),
        label('Hint', 'Spend your points on the items this battle brings. Points left over are lost.', 34,
              (0, 352), (1160, 80), 'Gaste seus pontos nos itens desta batalha. Pontos que sobrarem se perdem.',
              color=INK, bold=False, outline=None),
        node('Points', 'mc', (0, 0), (1, 1), [], [
            label('Label', 'POINTS', 40, (-730, 420), (220, 60), 'PONTOS'),
            label('Value', '3000', 48, (-730, 364), (220, 64))]),
        node('Cards', 'mc', (0, 0), (1700, 640), [], cards),
        button('Reset', 'button_blue', (-420, -410), (330, 110), act('SelectToLegendaryGame', 'GoResetSelectItem'),
               'RESET', 'LIMPAR'),
        button('Start', 'button_green', (0, -410), (380, 110), act('SelectToLegendaryGame', 'GoItemLegendaryMode'),
               'START', 'COMEÇAR', 44),
        button('Menu', 'button_orange', (420, -410), (330, 110), act('SelectToLegendaryGame', 'LoadToMenu'),
               'MENU', 'MENU')])
    loading = dim('Loading', [label('Text', 'LOADING...', 56, (0, 0), (800, 90), 'CARREGANDO...')], active=False)
    root = node('[UI] Legendary Selection', 'stretch')
    root['components'] = [{'type': 'Canvas', 'referenceResolution': [1920, 1080], 'sortingOrder': 40},
                          {'type': 'RectTransform'},
                          {'type': 'SelectToLegendaryGame',
                           'textPointToLegendaryGame': {'ref': './Select/Panel/Points/Value', 'component': 'Text'},
                           'LoadingUI': {'ref': './Loading'},
                           'objItemSelectedDialog': {'ref': './Select'}, 'objInfoDialog': {'ref': './Info'},
                           'objImageSelected': [{'ref': f'./Select/Panel/Cards/{c["name"]}/Selected'} for c in cards],
                           'objItemImages': [{'ref': f'./Select/Panel/Cards/{c["name"]}'} for c in cards],
                           'levels': LEGENDARY_LEVELS}]
    root['children'] = [
        info_dialog('SelectToLegendaryGame', 'LEGENDARY BATTLE', 'BATALHA LENDÁRIA',
                    'A legendary army is coming, and your fortress fights without its boosters and '
                    'special weapons. Spend your points on the ones you want in this battle, then start.',
                    'Um exército lendário se aproxima, e sua fortaleza luta sem seus reforços e armas '
                    'especiais. Gaste seus pontos nos que quiser nesta batalha e comece.'),
        dim('Select', [panel], active=False), loading]
    return root


def main():
    os.makedirs(OUT, exist_ok=True)
    for file, data in (('epic_selection.json', epic()), ('legendary_selection.json', legendary())):
        with open(os.path.join(OUT, file), 'w') as f:
            f.write(json.dumps(data, indent=1, ensure_ascii=False) + '\n')


if __name__ == '__main__':
    main()
