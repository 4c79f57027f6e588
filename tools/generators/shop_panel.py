# Generates content/templates/meta/shop.json: the shop panel that the main menu and the
# battle's end screens both show, and the menu's placement of it (content/templates/menu/shop_panel.json).
# Tab pages: upgrades, arrow boosts, coins, specials, epic items. Each host places the panel and adds its
# own close button.
import json, os

OUT = 'content/templates/meta'
ROOT = '[UI] Shop'
INK = '#2b2233'
CREAM = '#fff3c4'
BROWN = '#6b5a4a'
# The prices the cards show until GameMode (the splash scene) gives its own.
PRICES = json.load(open('content/scenes/logo.json'))
PRICES = next(c for o in PRICES['objects'] for c in o.get('components', []) if c['type'] == 'GameMode')

AN = {'tl': ([0, 1], [0, 1]), 'tc': ([.5, 1], [.5, 1]), 'tr': ([1, 1], [1, 1]), 'mc': ([.5, .5], [.5, .5]),
      'bc': ([.5, 0], [.5, 0]), 'bl': ([0, 0], [0, 0])}

def rt(anchor='mc', pos=(0, 0), size=(100, 100), pivot=None):
    if anchor == 'stretch':
        return {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]}
    amin, amax = AN[anchor]
    return {'type': 'RectTransform', 'anchorMin': amin, 'anchorMax': amax, 'pivot': pivot or amin,
            'anchoredPosition': list(pos), 'sizeDelta': list(size)}

def node(name, anchor='mc', pos=(0, 0), size=(100, 100), comps=(), children=(), active=True, pivot=None):
    n = {'name': name, 'layer': 'UI', 'components': [rt(anchor, pos, size, pivot)] + list(comps)}
    if children: n['children'] = list(children)
    if not active: n['active'] = False
    return n

def img(sprite=None, color=None, ray=False):
    c = {'type': 'Image', 'raycastTarget': ray}
    if sprite: c['sprite'] = 'ui/' + sprite
    if color: c['color'] = color
    return c

def txt(text, size, color=CREAM, bold=True, outline=INK):
    c = {'type': 'Text', 'text': text, 'fontSize': size, 'color': color, 'bold': bold, 'alignment': 'MiddleCenter',
         'wrap': True}
    if outline: c['outlineColor'] = outline
    return c

def label(name, text, size, pos, wh, pt=None, **kw):
    comps = [txt(text, size, **kw)]
    if pt: comps.append({'type': 'TextTranslation', 'portuguese': pt})
    return node(name, 'mc', pos, wh, comps)

def icon(name, sprite, pos, size):
    return node(name, 'mc', pos, (size, size), [img(sprite)], pivot=[.5, .5])

def ref(path): return {'ref': './' + path}

def act(op, arg=None, target='.', comp='ShopManager'):
    a = {'target': {'ref': target}, 'component': comp, 'operation': op}
    if arg is not None: a['argument'] = arg
    return a

# ------------------------------------------------------------------ cards
CARD_W, CARD_H = 340, 580
XS = [-555, -185, 185, 555]

def buy_button(price, action, sprite='button_orange'):
    return node('Buy', 'bc', (0, 22), (290, 96), [img(sprite, ray=True), {'type': 'Button', 'onClick': [action]}], [
        icon('CoinIcon', 'coin', (-100, 4), 56),
        node('Price', 'mc', (26, 4), (210, 80), [txt(str(price), 42)])], pivot=[.5, 0])

def card_frame(name, x, sprite, kids):
    return node(name, 'mc', (x, 0), (CARD_W, CARD_H), [img('card')], [icon('Icon', sprite, (0, 205), 130)] + kids)

def title_and_text(title, info):
    return [node('Title', 'mc', (0, 112), (320, 60), [txt(title, 38, INK, outline=None)]),
            node('Info', 'mc', (0, 10), (320, 140), [txt(info, 34, BROWN, bold=False, outline=None)])]

def dots(n):
    xs = [(i - (n - 1) / 2) * 54 for i in range(n)]
    return node('Dots', 'mc', (0, -100), (300, 50), [], [icon(f'Dot{i + 1}', 'dot_off', (x, 0), 44) for i, x in enumerate(xs)])

def level_card(kind, base, x, sprite, item_type, price_field, steps, title, title_pt, info_en, info_pt, extra=None):
    name = base.split('/')[-1]
    c = card_frame(name, x, sprite, title_and_text(title, info_en) + [dots(steps),
                   buy_button(PRICES.get(price_field, 1000), act('Upgrade', target='./' + base, comp=kind))])
    comp = {'type': kind, 'itemName': title, 'itemNamePt': title_pt, 'inforEn': info_en, 'inforPt': info_pt,
            'itemType': item_type, 'maxUpgrade': steps,
            'upgradeDots': [{'ref': f'./{base}/Dots/Dot{i + 1}', 'component': 'Image'} for i in range(steps)],
            'dotImageOn': 'ui/dot_on', 'dotImageOff': 'ui/dot_off',
            'nameTxt': ref(base + '/Title'), 'inforTxt': ref(base + '/Info'), 'coinPrice': PRICES.get(price_field, 1000),
            'coinTxt': ref(base + '/Buy/Price'), 'upgradeButton': ref(base + '/Buy')}
    if extra: comp.update(extra)
    c['components'].append(comp)
    return c

def boost_card(base, x, sprite, item_type, unit, title, title_pt, info_en, info_pt):
    price = PRICES.get({'DoubleArrow': 'doubleArrowPrice', 'TripleArrow': 'tripleArrowPrice', 'Posion': 'poisonArrowPrice',
                        'Freeze': 'freezeArrowPrice'}[item_type], 1000)
    kids = title_and_text(title, info_en) + [
        node('Pack', 'mc', (110, 250), (110, 56), [img('badge')], [node('Text', 'stretch', comps=[txt('x' + str(unit), 36)])]),
        node('Owned', 'mc', (0, -100), (320, 50), [txt('CURRENT: 3', 34, INK, outline=None)]),
        buy_button(price, act('UseCoin', target='./' + base, comp='ShopItemReward'))]
    c = card_frame(base.split('/')[-1], x, sprite, kids)
    c['components'].append({'type': 'ShopItemReward', 'itemName': title, 'itemNamePt': title_pt, 'inforEn': info_en,
                            'inforPt': info_pt, 'itemType': item_type, 'rewardedUnit': unit,
                            'nameTxt': ref(base + '/Title'), 'inforTxt': ref(base + '/Info'),
                            'rewardedAmountTxt': ref(base + '/Pack/Text'), 'currentAmountTxt': ref(base + '/Owned'),
                            'coinPrice': price, 'coinTxt': ref(base + '/Buy/Price')})
    return c

def coin_card(base, x, amount, pack_id):
    kids = [node('Amount', 'mc', (0, 70), (320, 70), [txt(amount, 46, INK, outline=None)]),
            label('Note', 'Not sold in this version', 34, (0, -30), (320, 120), 'Não vendido nesta versão',
                  color=BROWN, bold=False, outline=None),
            node('Buy', 'bc', (0, 22), (316, 96), [img('button_done', ray=True),
                 {'type': 'Button', 'onClick': [act('OpenGetCoin', 2)]}],
                 [label('Label', 'UNAVAILABLE', 34, (0, 4), (306, 80), 'INDISPONÍVEL')], pivot=[.5, 0])]
    c = card_frame(base.split('/')[-1], x, 'coin', kids)
    c['components'].append({'type': 'IAPItem', 'ID': pack_id, 'priceTxt': ref(base + '/Buy/Label'),
                            'rewardedTxt': ref(base + '/Amount')})
    return c

def lock_note(level, what_en, what_pt):
    return node('Locked', 'mc', (0, -235), (1300, 110), [img('badge')], [
        icon('Lock', 'lock', (-580, 0), 84),
        label('Text', f'Win level {level - 1} to open the {what_en}', 40, (40, 0), (1140, 100),
              f'Vença a fase {level - 1} para abrir {what_pt}')], active=False)

def page(name, cards, extra=(), active=False):
    return node(name, 'mc', (0, -88), (1500, CARD_H), [], list(cards) + list(extra), active=active)

def upgrades():
    U, P = 'ShopItemUpgrade', 'Pages/Upgrades/'
    return page('Upgrades', [
        level_card(U, P + 'Archers', XS[0], 'archer', 'Archers', 'upgradeArcherPrice', 5, 'ARCHERS', 'ARQUEIROS',
                   'One more archer on the wall', 'Mais um arqueiro na muralha'),
        level_card(U, P + 'Wall', XS[1], 'wall', 'Fortress', 'upgradeFortressPrice', 5, 'STRONG WALL', 'MURALHA FORTE',
                   'The wall gets 20% more health', 'A muralha ganha 20% de vida'),
        level_card(U, P + 'Range', XS[2], 'arrow_double', 'LongShoot', 'upgradeLongShootrice', 5, 'LONG SHOT', 'TIRO LONGO',
                   'Arrows and cannon balls fly farther', 'Flechas e balas de canhão voam mais longe'),
        level_card(U, P + 'Cannons', XS[3], 'cannon', 'Cannon', 'upgradeCannonPrice', 5, 'CANNONS', 'CANHÕES',
                   'One more cannon fires in auto mode', 'Mais um canhão atira no modo automático'),
    ], active=True)

def boosts():
    P = 'Pages/Boosts/'
    return page('Boosts', [
        boost_card(P + 'Double', XS[0], 'arrow_double', 'DoubleArrow', 5, 'DOUBLE ARROW', 'FLECHA DUPLA',
                   'Two arrows a shot for a while', 'Duas flechas por tiro por um tempo'),
        boost_card(P + 'Triple', XS[1], 'arrow_triple', 'TripleArrow', 5, 'TRIPLE ARROW', 'FLECHA TRIPLA',
                   'Three arrows a shot for a while', 'Três flechas por tiro por um tempo'),
        boost_card(P + 'Poison', XS[2], 'arrow_poison', 'Posion', 5, 'POISON ARROW', 'FLECHA VENENOSA',
                   'Hits keep hurting for a while', 'Acertos continuam ferindo'),
        boost_card(P + 'Freeze', XS[3], 'arrow_freeze', 'Freeze', 5, 'FROST ARROW', 'FLECHA DE GELO',
                   'Hits slow the enemies down', 'Acertos deixam os inimigos lentos'),
    ], [lock_note(7, 'arrow boosts', 'as flechas especiais')])

def coins():
    P = 'Pages/Coins/'
    note = label('Note', 'Coins come from battles and mini-games. Packs and videos are not sold in this version.',
                 36, (0, -250), (1400, 100),
                 'As moedas vêm das batalhas e dos minijogos. Pacotes e vídeos não são vendidos nesta versão.',
                 color=INK, bold=False, outline=None)
    cards = [coin_card(P + 'Video', XS[0], '+500', 0), coin_card(P + 'PackSmall', XS[1], '+20000', 1),
             coin_card(P + 'PackMedium', XS[2], '+40000', 2), coin_card(P + 'PackBig', XS[3], '+80000', 3)]
    for c in cards:  # room for the note below
        c['components'][0]['sizeDelta'] = [CARD_W, 470]
        c['components'][0]['anchoredPosition'] = [c['components'][0]['anchoredPosition'][0], 60]
        c['children'][0]['components'][0]['anchoredPosition'] = [0, 150]
    return page('Coins', cards, [note])

def specials():
    S, P = 'ShopItemSpecial', 'Pages/Specials/'
    return page('Specials', [
        level_card(S, P + 'Fire', XS[0], 'burst', 'Fire', 'specialFirePrice', 1, 'FIRE WALL', 'MURO DE FOGO',
                   'A wall of fire burns the enemies', 'Um muro de fogo queima os inimigos'),
        level_card(S, P + 'Shield', XS[1], 'shield', 'Shield', 'specialShieldPrice', 1, 'SHIELD', 'ESCUDO',
                   'The shield booster guards the wall', 'O escudo protege a muralha'),
        level_card(S, P + 'Slow', XS[2], 'slow', 'Slow', 'specialSlowPrice', 1, 'SLOW DOWN', 'LENTIDÃO',
                   'The slow booster holds the enemies back', 'A lentidão segura os inimigos'),
        level_card(S, P + 'Damage', XS[3], 'damage', 'Damage', 'specialDamagePrice', 1, 'STRIKE', 'GOLPE',
                   'The strike booster hits every enemy', 'O golpe atinge todos os inimigos'),
    ], [lock_note(57, 'special items', 'os itens especiais')])

def epics():
    E, P = 'ShopItemEpic', 'Pages/Epic/'
    return page('Epic', [
        level_card(E, P + 'FireGun', XS[0], 'elixir_fire', 'FireSuperWeapon', 'epicFireWeaponPrice', 1, 'FIRE GUN',
                   'CANHÃO DE FOGO', 'A gun that sprays fire', 'Uma arma que lança fogo'),
        level_card(E, P + 'LightningGun', XS[1], 'elixir_electric', 'LightningSuperWeapon', 'epicLightningWeaponPrice', 1,
                   'LIGHTNING GUN', 'CANHÃO DE RAIOS', 'A gun that throws lightning', 'Uma arma que lança raios'),
        level_card(E, P + 'PoisonCloud', XS[2], 'elixir_poison', 'PoisonCloud', 'epicPoisonCloudPrice', 1, 'POISON CLOUD',
                   'NUVEM VENENOSA', 'A cloud that poisons the field', 'Uma nuvem que envenena o campo'),
        level_card(E, P + 'HotterFire', XS[3], 'burst', 'isIncreasesFirePriceEquipped', 'isIncreasesFirePrice', 1,
                   'HOTTER FIRE', 'FOGO INTENSO', 'Every fire burns ten times hotter', 'Todo fogo queima dez vezes mais'),
    ], [lock_note(97, 'epic items', 'os itens épicos')])

TABS = [('UPGRADES', 'MELHORIAS'), ('BOOSTS', 'FLECHAS'), ('COINS', 'MOEDAS'), ('SPECIAL', 'ESPECIAIS'), ('EPIC', 'ÉPICOS')]

def tabs():
    kids = []
    for i, (en, pt) in enumerate(TABS):
        kids.append(node(f'Tab{i}', 'mc', ((i - 2) * 296, 0), (280, 92),
                         [img('button_orange' if i == 0 else 'button_blue', ray=True),
                          {'type': 'Button', 'onClick': [act('SwichPanel', i)]}],
                         [label('Label', en, 36, (0, 4), (260, 80), pt)]))
    return node('Tabs', 'mc', (0, 272), (1500, 100), [], kids)

def root():
    pages = [upgrades(), boosts(), coins(), specials(), epics()]
    names = [p['name'] for p in pages]
    ribbon = node('Ribbon', 'tc', (0, 70), (760, 150), [img('ribbon')],
                  [label('Title', 'SHOP', 60, (0, 8), (600, 110), 'LOJA')], pivot=[.5, 1])
    total = node('CoinTotal', 'tl', (40, -16), (300, 80), [img('badge')], [
        icon('CoinIcon', 'coin', (-110, 0), 64),
        node('CoinText', 'mc', (30, 0), (220, 80), [txt('0', 42, '#ffd23f'), {'type': 'ShopCoinsText'}])], pivot=[0, 1])
    popup = node('NotEnoughCoins', 'mc', (0, 0), (1600, 900), [img(None, '#1a1424a0', ray=True)], [
        node('Box', 'mc', (0, 0), (820, 360), [img('panel_small', ray=True)], [
            icon('CoinIcon', 'coin', (0, 100), 90),
            label('Text', 'Not enough coins! Win battles to earn more.', 40, (0, -5), (740, 110),
                  'Moedas insuficientes! Vença batalhas para ganhar mais.', color=INK, outline=None),
            node('Ok', 'bc', (0, 30), (260, 96), [img('button_green', ray=True),
                 {'type': 'Button', 'onClick': [act('Close', comp='NotEnoughCoins')]}],
                 [label('Label', 'OK', 40, (0, 4), (240, 80))], pivot=[.5, 0])])],
        active=False)
    tree = node(ROOT, 'mc', (0, -20), (1600, 900), [img('panel_wide', ray=True)],
                [ribbon, total, tabs(), node('Pages', 'mc', (0, 0), (1600, 900), [], pages), popup])
    tree['components'] += [
        {'type': 'ShopManager', 'shopPanels': [ref('Pages/' + n) for n in names],
         'buttonActiveImage': 'ui/button_orange', 'buttonInActiveImage': 'ui/button_blue',
         'upgradeBut': {'ref': './Tabs/Tab0', 'component': 'Image'}, 'boostBut': {'ref': './Tabs/Tab1', 'component': 'Image'},
         'buyCoinBut': {'ref': './Tabs/Tab2', 'component': 'Image'}, 'specialBut': {'ref': './Tabs/Tab3', 'component': 'Image'},
         'epicBut': {'ref': './Tabs/Tab4', 'component': 'Image'}, 'objShop1': ref('Pages/Upgrades')},
        {'type': 'NotEnoughCoins', 'Panel': ref('NotEnoughCoins')},
        {'type': 'LockShopTab',
         'objInfoToLockBoost': ref('Pages/Boosts/Locked'),
         'objButtonsToHideBoost': [ref(f'Pages/Boosts/{c}/Buy') for c in ['Double', 'Triple', 'Poison', 'Freeze']],
         'objInfoToLockSpecial': ref('Pages/Specials/Locked'),
         'objButtonsToHideSpecial': [ref(f'Pages/Specials/{c}/Buy') for c in ['Fire', 'Shield', 'Slow', 'Damage']],
         'objInfoToLockEpic': ref('Pages/Epic/Locked'),
         'objButtonsToHideEpic': [ref(f'Pages/Epic/{c}/Buy') for c in ['FireGun', 'LightningGun', 'PoisonCloud', 'HotterFire']]}]
    tree.pop('layer')
    tree['layer'] = 'UI'
    return tree

# The main menu's shop (content/templates/menu/shop_panel.json, "[Menu] Shop", placed by the menu scene as
# Canvas/Shop): the panel over a dim, with a close button that reaches the menu through MenuCall.
def menu_shop():
    # Bottom right: the menu's coin bar covers the panel's top corner.
    close = node('Close', 'mc', (790, -405), (110, 110), [img('round_red', ray=True),
                 {'type': 'Button', 'onClick': [{'target': {'ref': './Panel/Close'}, 'component': 'MenuCall',
                                                 'operation': 'Invoke'}]},
                 {'type': 'MenuCall', 'operation': 'OpenShop', 'argument': False}],
                 [icon('Icon', 'close', (0, 4), 64)], pivot=[.5, .5])
    return node('[Menu] Shop', 'stretch', comps=[], children=[
        node('Dim', 'stretch', comps=[img(None, '#1a1424d0', ray=True)]),
        {'template': ROOT, 'name': 'Panel', 'children': [close]}])

os.makedirs(OUT, exist_ok=True)
for path, tree in [(os.path.join(OUT, 'shop.json'), root()), ('content/templates/menu/shop_panel.json', menu_shop())]:
    with open(path, 'w') as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write('\n')
print('ok')
