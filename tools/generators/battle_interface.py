# Generates content/templates/battle_ui/*.json: the battle interface as data.
import json, os
OUT = 'content/templates/battle_ui'
ROOT = '[UI] Battle Interface'
INK = '#2b2233'
CREAM = '#fff3c4'
# A phone at 640 x 360 shows the 1080-unit canvas at a third: every text at least 3 % of
# the screen height (32.4 units), every button at least 7 % (75.6 units).
MIN_TEXT = 34

AN = {'tl': ([0, 1], [0, 1]), 'tc': ([.5, 1], [.5, 1]), 'tr': ([1, 1], [1, 1]),
      'ml': ([0, .5], [0, .5]), 'mc': ([.5, .5], [.5, .5]), 'mr': ([1, .5], [1, .5]),
      'bl': ([0, 0], [0, 0]), 'bc': ([.5, 0], [.5, 0]), 'br': ([1, 0], [1, 0])}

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

def img(sprite=None, color=None, ray=False, **kw):
    c = {'type': 'Image', 'raycastTarget': ray}
    if sprite: c['sprite'] = 'ui/' + sprite
    if color: c['color'] = color
    c.update(kw)
    return c

def txt(text, size=30, color=CREAM, bold=True, align='MiddleCenter', outline=INK, wrap=True):
    c = {'type': 'Text', 'text': text, 'fontSize': max(size, MIN_TEXT), 'color': color, 'bold': bold, 'alignment': align, 'wrap': wrap}
    if outline: c['outlineColor'] = outline
    return c

def act(op, arg=None, target='.', comp='MenuManager'):
    a = {'target': {'ref': target}, 'component': comp, 'operation': op}
    if arg is not None: a['argument'] = arg
    return a

def btn(*actions, interactable=True):
    b = {'type': 'Button', 'onClick': list(actions)}
    if not interactable: b['interactable'] = False
    return b

def ref(path): return {'ref': './' + path}

def label(name, text, size=30, pos=(0, 0), wh=(300, 60), anchor='mc', **kw):
    return node(name, anchor, pos, wh, [txt(text, size, **kw)])

def icon(name, sprite, pos=(0, 0), size=72, anchor='mc'):
    return node(name, anchor, pos, (size, size), [img(sprite)], pivot=[.5, .5])

def round_button(name, sprite_bg, icon_sprite, action, pos, anchor, size=120, caption=None, active=True, extra=()):
    kids = [icon('Icon', icon_sprite, (0, 4), int(size * 0.58))]
    if caption:
        # Top-aligned: a caption that wraps (Portuguese) grows away from its button.
        kids.append(label('Caption', caption, MIN_TEXT, (0, -size // 2 - 22), (260, 44), align='UpperCenter'))
    return node(name, anchor, pos, (size, size), [img(sprite_bg, ray=True), btn(action)] + list(extra), kids, active)

def text_button(name, sprite, caption, action, pos, size=(300, 104), anchor='mc', active=True, icon_sprite=None,
                fsize=36, interactable=True):
    kids = [node('Label', 'stretch', comps=[txt(caption, fsize)])]
    if icon_sprite:
        kids[0] = node('Label', 'mc', (28, 4), (size[0] - 80, size[1] - 20), [txt(caption, fsize)])
        kids.append(icon('Icon', icon_sprite, (-size[0] // 2 + 46, 4), 64))
    return node(name, anchor, pos, size, [img(sprite, ray=True), btn(action, interactable=interactable)], kids, active)

def dim(name='Dim', block=True):
    return node(name, 'stretch', comps=[img(None, '#1a1424a0', ray=block)])

def bar(name, pos, size, fill, anchor, text_name=None, text_size=28, pivot=None):
    fill_node = node('Fill', 'stretch', comps=[img(None, fill)])
    fill_node['components'][0]['sizeDelta'] = [-14, -14]
    kids = [fill_node,
            node('Frame', 'stretch', comps=[img('bar_frame')])]
    if text_name:
        kids.append(node(text_name, 'stretch', comps=[txt('', text_size)]))
    n = node(name, anchor, pos, size, [img(None, '#2b2233d0'),
             {'type': 'Slider', 'interactable': False, 'fillRect': None, 'value': 1}], kids, pivot=pivot)
    return n

def ribbon(text, sprite='ribbon', y=0):
    return node('Ribbon', 'tc', (0, 70 + y), (760, 150), [img(sprite)],
                [node('Title', 'mc', (0, 8), (600, 110), [txt(text, 60)])], pivot=[.5, 1])

# ------------------------------------------------------------------ heads-up display
def hud():
    health = node('Health', 'tl', (24, -20), (640, 96), [], [
        icon('WallIcon', 'wall', (48, -51), 92, 'tl'),
        bar('HealthBar', (104, -22), (480, 58), '#e0483e', 'tl', 'HealthText', MIN_TEXT),
    ])
    boosts = node('ActiveBoosts', 'tl', (128, -92), (420, 96), [], [
        node(n, 'tl', (i * 104, 0), (92, 92), [img('round_blue')],
             [icon('Icon', s, (0, 10), 56), node('Timer', 'bc', (0, -6), (92, 40), [txt('0', 30)], pivot=[.5, 0])],
             active=False)
        for i, (n, s) in enumerate([('DoubleIcon', 'arrow_double'), ('TripleIcon', 'arrow_triple'),
                                    ('PoisonIcon', 'arrow_poison'), ('FreezeIcon', 'arrow_freeze')])], active=False)
    center = node('Progress', 'tc', (30, -16), (700, 130), [], [
        label('LevelName', 'LEVEL 1', 46, (0, -4), (700, 64), 'tc', ),
        icon('SkullIcon', 'skull', (-232, -92), 60, 'tc'),
        bar('WaveBar', (58, -92), (500, 34), '#f0a12c', 'tc', None),
    ])
    center['children'][0]['components'][0]['pivot'] = [.5, 1]
    center['children'][2]['components'][0]['pivot'] = [.5, .5]
    center['children'][1]['components'][0]['pivot'] = [.5, .5]
    coins = node('Coins', 'tr', (-160, -30), (270, 80), [img('badge')], [
        icon('CoinIcon', 'coin', (-100, 0), 64), node('CoinText', 'mc', (30, 0), (190, 70), [txt('0', 40, '#ffd23f', align='MiddleRight')])])
    pause = round_button('PauseButton', 'round_orange', 'pause', act('Pause'), (-24, -20), 'tr', 112)
    pause['components'][0]['pivot'] = [1, 1]
    coins['components'][0]['pivot'] = [1, 1]
    speed = node('SpeedMark', 'tc', (0, -160), (220, 70), [img('badge')], [
        icon('Icon', 'fast', (-62, 0), 52), label('Text', 'x1.5', 38, (30, 0), (120, 60), color='#ffd23f')],
        active=False, pivot=[.5, 1])
    bottom_left = node('Actions', 'bl', (64, 40), (660, 170), [], [
        round_button('BoostButton', 'round_purple', 'quiver', act('BoostItem', target='./UI/BoostPanel', comp='BoostItemUI'),
                     (0, 36), 'bl', 136, 'BOOST'),
        round_button('PotionsButton', 'round_red', 'potion_red', act('OpenPotionsPanel', True), (180, 36), 'bl', 112, 'POTIONS'),
        round_button('Shop1Button', 'round_blue', 'shop', act('OpenExtraPanel1', True), (350, 36), 'bl', 112, 'SHOP I'),
        round_button('Shop2Button', 'round_blue', 'shop', act('OpenExtraPanel2', True), (520, 36), 'bl', 112, 'SHOP II'),
    ])
    for c in bottom_left['children']:
        c['components'][0]['pivot'] = [0, 0]
        c['children'][1]['components'][0]['anchoredPosition'][1] = -c['components'][0]['sizeDelta'][1] // 2 - 18
    boosters = []
    for i, (n, s) in enumerate([('BoosterBomb', 'bomb'), ('BoosterShield', 'shield'), ('BoosterSlow', 'slow'),
                                ('BoosterDamage', 'damage'), ('BoosterArcher', 'archer')]):
        # A full gauge glows and pulses behind the icon; a tap that does nothing says why
        # in a short text rising over the button (kept right-aligned to stay on screen).
        look = {'type': 'BoosterLook', 'gauge': {'ref': f'./UI/{n}/Gauge', 'component': 'Image'},
                'button': {'ref': f'./UI/{n}', 'component': 'Button'},
                'glow': {'ref': f'./UI/{n}/Glow', 'component': 'Image'},
                'hint': {'ref': f'./UI/{n}/Hint', 'component': 'Text'},
                'chargingTextPortuguese': 'Ainda carregando', 'noEnemyTextPortuguese': 'Nenhum inimigo ao alcance'}
        boosters.append(node(n, 'br', (-30 - (4 - i) * 124, 40), (112, 112),
                             [img('round_orange', ray=True), {'type': 'Button', 'interactable': False}, look],
                             [node('Glow', 'mc', (0, 0), (132, 132), [img('gauge_disc', '#fff2a0')], active=False,
                                   pivot=[.5, .5]),
                              icon('Icon', s, (0, 4), 64),
                              node('Gauge', 'stretch', comps=[img('gauge_disc', '#ffd23f60', fillMethod='Radial360', fillAmount=0)]),
                              node('Hint', 'tr', (0, 12), (420, 44), [txt('', 28, align='MiddleRight')], active=False,
                                   pivot=[1, 0])],
                             # The shield, slow and damage boosters are bought: the archer command
                             # shows their buttons in the battles that bring them.
                             active=n in ('BoosterBomb', 'BoosterArcher'), pivot=[1, 0]))
    specials = node('SpecialOffers', 'ml', (30, 40), (240, 420), [], [
        round_button('SpecialLife', 'round_red', 'heart', act('UseSpecialLife'), (70, 170), 'mc', 120, 'FULL REPAIR', False),
        round_button('SpecialArcher', 'round_blue', 'archer', act('UseSpecialArcher'), (70, 0), 'mc', 120, 'SPECIAL ARCHER', False),
        round_button('SpecialArow', 'round_purple', 'arrow_triple', act('UseSpecialArow'), (70, -170), 'mc', 120, 'SPECIAL ARROW', False),
    ])
    swipe = node('SwipeWarning', 'mc', (0, 140), (900, 110), [img('badge')], [
        icon('Icon', 'swipe', (-390, 0), 70),
        label('Text', 'Swipes work only while enemies are on the field', 32, (40, 0), (780, 90))], active=False)
    idle = node('Tutorial25Idle', 'br', (-30, 190), (700, 150), [img('badge')], [
        label('Text', 'Partial auto: tap a full booster below to fire it. Swipe up for full auto.', MIN_TEXT, (0, 0), (660, 140))],
        active=False, pivot=[1, 0])
    dodge_timer = node('DodgeTimer', 'tc', (0, -160), (300, 90), [img('badge')], [
        icon('Icon', 'clock', (-100, 0), 66), node('Time', 'mc', (36, 0), (200, 80), [txt('00:50', 48)])],
        active=False, pivot=[.5, 1])
    dodge_coin = node('DodgePrize', 'tr', (-160, -120), (270, 80), [img('badge')], [
        icon('CoinIcon', 'coin', (-100, 0), 64), label('Text', '2500', 40, (30, 0), (190, 70), color='#ffd23f')],
        active=False, pivot=[1, 1])
    dodge_pause = round_button('DodgePause', 'round_orange', 'pause', act('Pause'), (-24, -20), 'tr', 112, active=False)
    dodge_pause['components'][0]['pivot'] = [1, 1]
    # The arrow rain: under the pause button, in the sky where nothing else is pressed.
    rain = round_button('ArrowRainButton', 'round_blue', 'arrow_rain', act('Shoot', target='./UI/ArrowRainButton', comp='ArrowRainBtn'),
                        (-84, -150), 'tr', 112, 'ARROW RAIN')
    rain['components'][0]['pivot'] = [1, 1]
    rain['children'].insert(1, node('Charge', 'stretch', comps=[img('gauge_disc', '#2b2233a0', fillMethod='Radial360', fillAmount=1)]))
    rain['children'].insert(2, node('Timer', 'tl', (-10, 2), (64, 48), [txt('', 40)], pivot=[.5, .5]))
    rain['components'].append({'type': 'ArrowRainBtn', 'button': {'ref': './UI/ArrowRainButton', 'component': 'Button'},
                               'cooldownFill': {'ref': './UI/ArrowRainButton/Charge', 'component': 'Image'},
                               'cooldownText': {'ref': './UI/ArrowRainButton/Timer', 'component': 'Text'},
                               'firstCharge': 8, 'cooldown': 25})
    # The HUD keeps to the screen's safe area (notches, rounded corners); the battle runs
    # on behind it to the edges.
    return node('UI', 'stretch', comps=[{'type': 'SafeArea'}], children=[health, boosts, center, coins, pause, rain, speed, bottom_left] + boosters +
                [specials, swipe, idle, dodge_timer, dodge_coin, dodge_pause, boost_panel()], active=False)

def boost_panel():
    items = []
    boost_cards = [('Double', 'arrow_double', 'DOUBLE', '25 s', 'ActiveDoubleArror'),
            ('Triple', 'arrow_triple', 'TRIPLE', '20 s', 'ActiveTripleArrow'),
            ('Poison', 'arrow_poison', 'POISON', '35 s', 'ActivePoisonArrow'),
            ('Freeze', 'arrow_freeze', 'FREEZE', '30 s', 'ActiveFrezzeArrow')]
    for i, (n, s, title, dur, op) in enumerate(boost_cards):
        items.append(node(n, 'bl', (24 + i * 214, 20), (200, 260),
                          [img('card', ray=True), btn(act(op, target='./UI/BoostPanel', comp='BoostItemUI'))], [
            icon('Icon', s, (0, 44), 100),
            label('Title', title, MIN_TEXT, (0, -34), (190, 44), color=INK, outline=None),
            label('Duration', dur, MIN_TEXT, (0, -80), (190, 44), color='#6b5a4a', outline=None, bold=False),
            node('Remain', 'tr', (-8, -8), (76, 56), [img('badge')], [label('Text', 'x3', MIN_TEXT, (0, 0), (76, 56), color='#ffd23f')], pivot=[1, 1]),
        ], pivot=[0, 0]))
    panel = node('Items', 'bl', (20, 250), (904, 380), [img(None, '#2b2233c8', ray=True)],
                 [label('Hint', 'ARROW BOOSTS  -  the battle runs at half speed', MIN_TEXT, (0, -6), (880, 88), 'tc')] + items,
                 active=False, pivot=[0, 0])
    panel['children'][0]['components'][0]['pivot'] = [.5, 1]
    hint = node('BoostHint', 'bl', (190, 200), (600, 130), [img('badge')],
                [node('Image', 'stretch', comps=[txt('Tap BOOST for double, triple, poison and freeze arrows', MIN_TEXT)])],
                active=False, pivot=[0, 0])
    return node('BoostPanel', 'stretch', comps=[], children=[panel, hint])

# ------------------------------------------------------------------ screens
def center_panel(name, sprite, size, kids, active=False, block=True):
    return node(name, 'stretch', children=[dim(block=block), node('Panel', 'mc', (0, -20), size, [img(sprite, ray=True)], kids)],
                active=active)

def stars():
    kids = []
    for i, (x, y, s) in enumerate([(-210, 150, 150), (0, 190, 190), (210, 150, 150)]):
        kids.append(icon(f'Slot{i+1}', 'star_empty', (x, y), s))
    for i, (x, y, s) in enumerate([(-210, 150, 150), (0, 190, 190), (210, 150, 150)]):
        n = icon(f'Star{i+1}', 'star', (x, y), s)
        n['active'] = False
        kids.append(n)
    return kids

def coin_slot():
    return node('CoinSlot', 'mc', (0, 0), (360, 86), [img('badge')], [icon('CoinIcon', 'coin', (-130, 0), 64)])

def end_buttons(name, with_next):
    b = [round_button('Home', 'round_blue', 'home', act('LoadHomeMenuScene'), (-300, 0), 'mc', 120, 'HOME'),
         round_button('Restart', 'round_orange', 'restart', act('RestarLevel'), (-150, 0), 'mc', 120, 'RETRY'),
         round_button('Shop', 'round_purple', 'shop', act('OpenShop', True), (0, 0), 'mc', 120, 'SHOP')]
    if with_next:
        b.append(text_button('Next', 'button_green', 'NEXT', act('LoadNextLevel'), (230, 0), (300, 110), icon_sprite='next'))
    else:
        for x in b: x['components'][0]['anchoredPosition'][0] += 150
    return node(name, 'mc', (0, -250), (900, 170), [], b)

def victory():
    maps = node('MapButtons', 'mc', (0, -110), (860, 100), [], [
        text_button('ChallengeMap', 'button_blue', 'CHALLENGE', act('LoadChallengeMap'), (-290, 0), (270, 84), active=False, fsize=MIN_TEXT),
        text_button('EpicMap', 'button_blue', 'EPIC', act('LoadEpicMap'), (0, 0), (270, 84), active=False, fsize=MIN_TEXT),
        text_button('LegendaryMap', 'button_blue', 'LEGENDARY', act('LoadLegendaryMap'), (290, 0), (270, 84), active=False, fsize=MIN_TEXT)])
    kids = [ribbon('VICTORY!', 'ribbon_green')] + stars() + [coin_slot(), maps, end_buttons('Buttons', True)]
    v = center_panel('VictotyUI', 'panel_large', (1100, 800), kids)
    v['components'] += [
        {'type': 'Menu_Victory', 'ObjButtons': ref('VictotyUI/Panel/Buttons'), 'Star1': ref('VictotyUI/Panel/Star1'),
         'Star2': ref('VictotyUI/Panel/Star2'), 'Star3': ref('VictotyUI/Panel/Star3')},
        {'type': 'DisableSomeButtonsVictory', 'myCurrentLevel': 10, 'isDisabledButtons': True,
         'tutorialGameMode': 'TutorialGameModes', 'button1': ref('VictotyUI/Panel/MapButtons/ChallengeMap'),
         'button2': ref('VictotyUI/Panel/MapButtons/EpicMap'), 'button3': ref('VictotyUI/Panel/MapButtons/LegendaryMap')}]
    return v

def defeat():
    kids = [ribbon('DEFEAT', 'ribbon_gray'), icon('WallIcon', 'wall', (0, 180), 150),
            label('Message', 'The wall has fallen!', 44, (0, 80), (900, 60), color=INK, outline=None),
            coin_slot(),
            label('Refund', 'Arrow boosts, potions and elixirs used in this battle are returned.', MIN_TEXT, (0, -100), (900, 90),
                  color='#6b5a4a', outline=None, bold=False),
            end_buttons('Buttons', False)]
    return center_panel('FailUI', 'panel_large', (1100, 800), kids)

def pause():
    kids = [ribbon('PAUSED'),
            text_button('Resume', 'button_green', 'RESUME', act('PlayToPause'), (0, 110), (420, 120), icon_sprite='play', fsize=44),
            round_button('Home', 'round_blue', 'home', act('LoadHomeMenuScene'), (-240, -80), 'mc', 120, 'HOME'),
            round_button('Restart', 'round_orange', 'restart', act('RestarLevel'), (-80, -80), 'mc', 120, 'RETRY'),
            round_button('Sound', 'round_purple', 'sound_on', act('TurnSound'), (80, -80), 'mc', 120, 'SOUND'),
            round_button('Music', 'round_purple', 'music_on', act('TurnMusic'), (240, -80), 'mc', 120, 'MUSIC')]
    return center_panel('PauseUI', 'panel_small', (900, 520), kids)

def card(name, icon_sprite, title, detail, price, action, x, button_name='Buy', price_icon=True):
    price_btn = node(button_name, 'bc', (0, 24), (220, 80), [img('button_orange', ray=True), btn(action)], [
        node('Label', 'mc', (18, 4), (150, 64), [txt(str(price), 34)]), icon('CoinIcon', 'coin', (-76, 4), 48)],
        pivot=[.5, 0])
    return node(name, 'mc', (x, -60), (276, 460), [img('card')], [
        icon('Icon', icon_sprite, (0, 150), 96),
        label('Title', title, MIN_TEXT, (0, 62), (260, 84), color=INK, outline=None),
        label('Detail', detail, MIN_TEXT, (0, -46), (260, 124), color='#6b5a4a', outline=None, bold=False),
        price_btn])

def coin_total(name):
    return node('CoinTotal', 'tr', (-60, -40), (280, 80), [img('badge')], [
        icon('CoinIcon', 'coin', (-100, 0), 60), node(name, 'mc', (30, 0), (190, 70), [txt('0', 38, '#ffd23f', align='MiddleRight')])],
        pivot=[1, 1])

def close_button(op, arg):
    n = round_button('Close', 'round_red', 'close', act(op, arg), (30, 30), 'tr', 100)
    n['components'][0]['pivot'] = [1, 1]
    return n

def shop_panel(name, title, cards, coin_name, close_op):
    xs = [-580, -290, 0, 290, 580]
    kids = [ribbon(title), coin_total(coin_name), close_button(close_op, False)]
    for x, c in zip(xs, cards):
        kids.append(card(*c[:6], x, *c[6:]))
    return center_panel(name, 'panel_wide', (1500, 820), kids)

def potions():
    return shop_panel('PotionsPanel', 'POTIONS', [
        ('Repair500', 'potion_red', 'REPAIR', '+500 wall', 300, act('BuyPotion', 500)),
        ('Repair750', 'potion_red', 'BIG REPAIR', '+750 wall', 400, act('BuyPotion', 750)),
        ('Repair1000', 'potion_red', 'HUGE REPAIR', '+1000 wall', 500, act('BuyPotion', 1000)),
        ('LifeSteal2x', 'potion_steal', 'LIFE STEAL 2X', 'hits heal the wall twice as much', 1000, act('BuyPotionLifeSteal2x')),
        ('LifeSteal4x', 'potion_steal', 'LIFE STEAL 4X', 'hits heal the wall four times as much', 2000, act('BuyPotionLifeSteal4x')),
    ], 'CoinText', 'OpenPotionsPanel')

def extra1():
    return shop_panel('ExtraPanel1', 'EXTRA SHOP I', [
        ('Weapons', 'sword', 'WEAPONS', 'stronger arrows for good', 3500, act('BuyIncreasesWeapons')),
        ('Archers', 'archer', 'ARCHERS', 'stronger archers for good', 3500, act('BuyIncreasesArchers')),
        ('Bomb', 'bomb', 'BIG BALL', 'stronger cannon ball for good', 3500, act('BuyIncreasesBomb')),
        ('Special', 'burst', 'SPECIALS', 'stronger specials for good', 3500, act('BuyIncreasesSpecial')),
        ('FireElixir', 'elixir_fire', 'FIRE ELIXIR', 'fire burns hotter in this battle', 1500, act('BuyPotionToFire')),
    ], 'CoinText', 'OpenExtraPanel1')

def extra2():
    return shop_panel('ExtraPanel2', 'EXTRA SHOP II', [
        ('BoostPoison', 'arrow_poison', 'POISON BOOST', 'stronger poison for good', 3500, act('BuyIncreasesBoostPoison')),
        ('Cannon', 'cannon', 'CANNONS', 'stronger cannons for good', 3500, act('BuyIncreasesCannon')),
        ('Life', 'heart', 'WALL LIFE', '+3000 wall for good', 7500, act('BuyIncreasesLife')),
        ('PoisonElixir', 'elixir_poison', 'POISON ELIXIR', 'poison bites harder in this battle', 1500, act('BuyPotionToPoison')),
        ('ElectricElixir', 'elixir_electric', 'ELECTRIC ELIXIR', 'lightning strikes harder in this battle', 1500, act('BuyPotionToEletric')),
    ], 'CoinText', 'OpenExtraPanel2')

def end_shop():
    # The shop panel of the main menu (content/templates/meta/shop.json), with the end
    # screens' own close button.
    dialog = node('GetCoinDialog', 'mc', (0, 0), (700, 240), [img('panel_small', ray=True)],
                  [label('Text', 'Not enough coins yet!', 40, (0, 0), (640, 100), color=INK, outline=None)], active=False)
    close = round_button('Close', 'round_red', 'close', act('OpenShop', False), (790, 440), 'mc', 110)
    close['components'][0]['pivot'] = [.5, .5]
    return node('Shop', 'stretch', children=[dim(), {'template': '[UI] Shop', 'name': 'ShopPanel'}, close, dialog],
                active=False)

def start_ui():
    return node('StartUI', 'stretch', children=[
        node('Banner', 'mc', (0, 60), (760, 150), [img('ribbon')], [label('Title', 'GET READY!', 64, (0, 8), (640, 110))]),
        label('Sub', 'Defend the wall!', 40, (0, -60), (900, 60))], active=False)

def dialog_info():
    kids = [ribbon('DODGE ROUND'),
            label('Text', 'Survive for 50 seconds to win 2500 coins!', 40, (0, 60), (780, 130), color=INK, outline=None),
            text_button('Start', 'button_green', 'START', act('CloseDialogInfo'), (0, -130), (380, 116), icon_sprite='play', fsize=44)]
    return center_panel('DialogInfo', 'panel_small', (900, 520), kids)

def tutorials():
    def hint(name, text, anchor, pos, pivot):
        return node(name, anchor, pos, (600, 140), [img('badge')], [label('Text', text, MIN_TEXT, (0, 0), (560, 130))],
                    active=False, pivot=pivot)
    return [hint('TutorialSpecialLife', 'A free full repair! Tap the heart to mend your wall.', 'ml', (290, 190), [0, .5]),
            hint('TutorialSpecialArcher', 'A special archer joins you! Tap to call him in.', 'ml', (290, 40), [0, .5]),
            hint('TutorialSpecialArow', 'Special arrows! Tap to load them.', 'ml', (290, -110), [0, .5]),
            node('Tutorial', 'stretch', children=[dim('Image', block=False)], active=False)]

def loading():
    return node('LoadingUI', 'stretch', comps=[img(None, '#0d1320', ray=True)], children=[
        label('Title', 'LOADING...', 64, (0, 80), (900, 90)),
        bar('Progress', (0, -20), (900, 44), '#f0a12c', 'mc', None),
        label('Percent', '0%', 40, (0, -90), (300, 60))], active=False)

def reward():
    return node('RewardText', 'tc', (0, -240), (400, 100), [], [
        icon('CoinIcon', 'coin', (-110, 0), 70), label('Text', '+500', 56, (40, 0), (260, 90), color='#ffd23f')], active=False, pivot=[.5, 1])

def root():
    ui = hud()
    tree = {'name': ROOT, 'layer': 'UI', 'components': [
        {'type': 'Canvas', 'referenceResolution': [1920, 1080], 'screenMatchMode': 'Expand', 'sortingOrder': 10},
        {'type': 'RectTransform'}], 'children': [
        ui, start_ui(), pause(), victory(), defeat(),
        node('EndCoinText', 'mc', (30, -20), (260, 80), [txt('', 44, '#ffd23f', align='MiddleRight')]),
        end_shop(), potions(), extra1(), extra2(),
        node('GetCoinDialog2', 'mc', (0, 0), (700, 240), [img('panel_small', ray=True)],
             [label('Text', 'Not enough coins yet!', 40, (0, 0), (640, 100), color=INK, outline=None)], active=False),
        ] + tutorials() + [dialog_info(), reward(), loading()]}
    # Slider fills.
    def fix_slider(path):
        n = find(tree, path)
        for c in n['components']:
            if c['type'] == 'Slider': c['fillRect'] = ref(path + '/Fill')
    for p in ['UI/Health/HealthBar', 'UI/Progress/WaveBar', 'LoadingUI/Progress']:
        fix_slider(p)
    for p in ['UI/Progress/WaveBar', 'LoadingUI/Progress']:
        next(c for c in find(tree, p)['components'] if c['type'] == 'Slider')['value'] = 0
    U = 'UI/'
    menu = {'type': 'MenuManager',
            'StartUI': ref('StartUI'), 'UI': ref('UI'), 'VictotyUI': ref('VictotyUI'), 'FailUI': ref('FailUI'),
            'PauseUI': ref('PauseUI'), 'LoadingUI': ref('LoadingUI'),
            'soundImage': {'ref': './PauseUI/Panel/Sound/Icon', 'component': 'Image'},
            'musicImage': {'ref': './PauseUI/Panel/Music/Icon', 'component': 'Image'},
            'soundImageOn': 'ui/sound_on', 'soundImageOff': 'ui/sound_off',
            'musicImageOn': 'ui/music_on', 'musicImageOff': 'ui/music_off',
            'objTutorial': ref('Tutorial'), 'objTutorialImage': ref('Tutorial/Image'),
            'objShop': ref('Shop'), 'objFailButtons': ref('FailUI/Panel/Buttons'),
            'objVictoryButtons': ref('VictotyUI/Panel/Buttons'), 'objTextFloating': ref('RewardText'),
            'textCoin': ref('EndCoinText'), 'uiControl': ref('UI'),
            'objTutorial25Idle': ref(U + 'Tutorial25Idle'), 'objDialogInfo': ref('DialogInfo'),
            'objPauseMiniGame2': ref(U + 'DodgePause'), 'objTimerInfo': ref(U + 'DodgeTimer'), 'objCoin': ref(U + 'DodgePrize'),
            'buttonSpecialBoostBomb': ref(U + 'BoosterBomb'), 'buttonSpecialBoostDamage': ref(U + 'BoosterDamage'),
            'buttonSpecialBoostShield': ref(U + 'BoosterShield'), 'buttonSpecialBoostStun': ref(U + 'BoosterSlow'),
            'buttonSpecialBoostArcher': ref(U + 'BoosterArcher'),
            'textTime': ref(U + 'DodgeTimer/Time'), 'objSpeed': ref(U + 'SpeedMark'), 'objSwipeWarning': ref(U + 'SwipeWarning'),
            'buttonPause': ref(U + 'PauseButton'), 'slider': ref('LoadingUI/Progress'), 'progressText': ref('LoadingUI/Percent'),
            'objPotionsPanel': ref('PotionsPanel'), 'objExtraPanel1': ref('ExtraPanel1'), 'objExtraPanel2': ref('ExtraPanel2'),
            'spriteButtonOrange2': 'ui/button_done',
            'objDialogGetCoin1': ref('Shop/GetCoinDialog'), 'objDialogGetCoin2': ref('GetCoinDialog2'),
            'objSpecialLife': ref(U + 'SpecialOffers/SpecialLife'), 'objSpecialArcher': ref(U + 'SpecialOffers/SpecialArcher'),
            'objSpecialArow': ref(U + 'SpecialOffers/SpecialArow'),
            'objTutoralUseSpecialLife': ref('TutorialSpecialLife'), 'objTutoralUseSpecialArcher': ref('TutorialSpecialArcher'),
            'objTutoralUseSpecialArow': ref('TutorialSpecialArow'),
            'objButtonPotions': ref(U + 'Actions/PotionsButton'), 'objButtonShop1': ref(U + 'Actions/Shop1Button'),
            'objButtonShop2': ref(U + 'Actions/Shop2Button'),
            'buttonBoost': ref(U + 'Actions/BoostButton'), 'buttonPotions': ref(U + 'Actions/PotionsButton'),
            'buttonShop1': ref(U + 'Actions/Shop1Button'), 'buttonShop2': ref(U + 'Actions/Shop2Button'),
            'BoostItemUI': ref(U + 'BoostPanel'),
            'buttonLifeSteal2x': ref('PotionsPanel/Panel/LifeSteal2x/Buy'), 'buttonLifeSteal4x': ref('PotionsPanel/Panel/LifeSteal4x/Buy'),
            'textTotalCoinFromPotions': ref('PotionsPanel/Panel/CoinTotal/CoinText'),
            'textTotalCoinFromShopExtra1': ref('ExtraPanel1/Panel/CoinTotal/CoinText'),
            'textTotalCoinFromShopExtra2': ref('ExtraPanel2/Panel/CoinTotal/CoinText'),
            'buttonIncreaseToFire': ref('ExtraPanel1/Panel/FireElixir/Buy'),
            'buttonIncreaseToPoion': ref('ExtraPanel2/Panel/PoisonElixir/Buy'),
            'buttonIncreaseToEletric': ref('ExtraPanel2/Panel/ElectricElixir/Buy')}
    for key, path in [('Weapons', 'ExtraPanel1/Panel/Weapons'), ('Archers', 'ExtraPanel1/Panel/Archers'),
                      ('Bomb', 'ExtraPanel1/Panel/Bomb'), ('Special', 'ExtraPanel1/Panel/Special'),
                      ('BoostPoison', 'ExtraPanel2/Panel/BoostPoison'), ('Cannon', 'ExtraPanel2/Panel/Cannon'),
                      ('Life', 'ExtraPanel2/Panel/Life')]:
        menu['buttonIncrease' + key] = ref(path + '/Buy')
        menu['textIncrease' + key] = ref(path + '/Buy/Label')
    tree['components'].append(menu)
    tree['components'].append({'type': 'GCTextRewarded', 'objRewarded': ref('RewardText'), 'textRewarded': ref('RewardText/Text')})
    hudc = find(tree, 'UI')
    hudc['components'].append({'type': 'UI_UI', 'healthSlider': ref(U + 'Health/HealthBar'),
                               'health': ref(U + 'Health/HealthBar/HealthText'),
                               'enemyWavePercentSlider': ref(U + 'Progress/WaveBar'),
                               'pointTxt': ref(U + 'Coins/CoinText'), 'levelName': ref(U + 'Progress/LevelName'),
                               'lerpSpeed': 2})
    bp = find(tree, 'UI/BoostPanel')
    B = U + 'BoostPanel/Items/'
    boost = {'type': 'BoostItemUI', 'objItemPanel': ref(U + 'BoostPanel/Items'), 'activeIcons': ref(U + 'ActiveBoosts'),
             'objTuorial': ref(U + 'BoostPanel/BoostHint'), 'objTutorialImge': ref(U + 'BoostPanel/BoostHint/Image'),
             'objMenuPause': ref('PauseUI'), 'objMenuPotions': ref('PotionsPanel'), 'objMenuExtra': ref('ExtraPanel1'),
             'imagePause': {'ref': './' + U + 'PauseButton', 'component': 'Image'},
             'imagePotions': {'ref': './' + U + 'Actions/PotionsButton', 'component': 'Image'},
             'imageShop1': {'ref': './' + U + 'Actions/Shop1Button', 'component': 'Image'},
             'imageShop2': {'ref': './' + U + 'Actions/Shop2Button', 'component': 'Image'},
             'myColorDisable': [1, 1, 1, 0.35]}
    for p, n, icon_name in [('DA_', 'Double', 'DoubleIcon'), ('TA_', 'Triple', 'TripleIcon'),
                            ('PA_', 'Poison', 'PoisonIcon'), ('FA_', 'Freeze', 'FreezeIcon')]:
        boost[p + 'remainTxt'] = ref(B + n + '/Remain/Text')
        boost[p + 'Button'] = ref(B + n)
        boost[p + 'Icon'] = ref(U + 'ActiveBoosts/' + icon_name)
        boost[p + 'timerTxt'] = ref(U + 'ActiveBoosts/' + icon_name + '/Timer')
    bp['components'].append(boost)
    return tree

def find(tree, path):
    n = tree
    for part in path.split('/'):
        n = next(c for c in n.get('children', []) if c['name'] == part)
    return n

def switch_template():
    return {'name': '[UI] Attack Switch', 'layer': 'UI', 'components': [
        {'type': 'Canvas', 'referenceResolution': [1920, 1080], 'screenMatchMode': 'Expand', 'sortingOrder': 5},
        {'type': 'RectTransform'},
        {'type': 'GCSwitch', 'spriteSwitchPlayer': ref('Switch/Picture'), 'spriteSwitchStatus': ['ui/switch_player', 'ui/switch_enemy'],
         'buttonSwitchPlayer': ref('Switch'), 'clipLose': 'lose'}], 'children': [
        node('Switch', 'bc', (0, 210), (300, 200), [img('badge', ray=True), btn(act('ChangeSwitch', comp='GCSwitch'))], [
            node('Picture', 'mc', (0, 20), (200, 200), [img('switch_player')]),
            label('Caption', 'TAP: WHO ATTACKS?', MIN_TEXT, (0, -70), (340, 50))], pivot=[.5, 0])]}

os.makedirs(OUT, exist_ok=True)
with open(os.path.join(OUT, 'battle_interface.json'), 'w') as f:
    json.dump(root(), f, indent=1)
with open(os.path.join(OUT, 'attack_switch.json'), 'w') as f:
    json.dump(switch_template(), f, indent=1)
print('ok')

PT = {
 'BOOST': 'BÔNUS', 'POTIONS': 'POÇÕES', 'SHOP I': 'LOJA I', 'SHOP II': 'LOJA II', 'SHOP': 'LOJA',
 'FULL REPAIR': 'REPARO TOTAL', 'ARROW RAIN': 'CHUVA DE FLECHAS', 'SPECIAL ARCHER': 'ARQUEIRO ESPECIAL', 'SPECIAL ARROW': 'FLECHA ESPECIAL',
 'Swipes work only while enemies are on the field': 'Os gestos só funcionam com inimigos em campo',
 'Partial auto: tap a full booster below to fire it. Swipe up for full auto.':
   'Automático parcial: toque num bônus cheio para usá-lo. Deslize para cima para o automático total.',
 'ARROW BOOSTS  -  the battle runs at half speed': 'FLECHAS ESPECIAIS  -  a batalha corre a meia velocidade',
 'Tap BOOST for double, triple, poison and freeze arrows': 'Toque em BÔNUS para flechas duplas, triplas, de veneno e de gelo',
 'DOUBLE': 'DUPLA', 'TRIPLE': 'TRIPLA', 'POISON': 'VENENO', 'FREEZE': 'GELO',
 'PAUSED': 'PAUSA', 'RESUME': 'CONTINUAR', 'HOME': 'INÍCIO', 'RETRY': 'REPETIR', 'SOUND': 'SOM', 'MUSIC': 'MÚSICA',
 'VICTORY!': 'VITÓRIA!', 'NEXT': 'PRÓXIMO', 'CHALLENGE': 'DESAFIO', 'EPIC': 'ÉPICO', 'LEGENDARY': 'LENDÁRIO',
 'DEFEAT': 'DERROTA', 'The wall has fallen!': 'A muralha caiu!',
 'Arrow boosts, potions and elixirs used in this battle are returned.':
   'Flechas especiais, poções e elixires usados nesta batalha são devolvidos.',
 'REPAIR': 'REPARO', 'BIG REPAIR': 'REPARO GRANDE', 'HUGE REPAIR': 'REPARO ENORME',
 '+500 wall': '+500 muralha', '+750 wall': '+750 muralha', '+1000 wall': '+1000 muralha',
 'LIFE STEAL 2X': 'ROUBO DE VIDA 2X', 'LIFE STEAL 4X': 'ROUBO DE VIDA 4X',
 'hits heal the wall twice as much': 'acertos curam a muralha em dobro',
 'hits heal the wall four times as much': 'acertos curam a muralha quatro vezes mais',
 'WEAPONS': 'ARMAS', 'ARCHERS': 'ARQUEIROS', 'BIG BALL': 'BALA GIGANTE', 'SPECIALS': 'ESPECIAIS',
 'stronger arrows for good': 'flechas mais fortes para sempre', 'stronger archers for good': 'arqueiros mais fortes para sempre',
 'stronger cannon ball for good': 'bala de canhão mais forte para sempre', 'stronger specials for good': 'especiais mais fortes para sempre',
 'FIRE ELIXIR': 'ELIXIR DE FOGO', 'fire burns hotter in this battle': 'o fogo queima mais nesta batalha',
 'POISON BOOST': 'VENENO FORTE', 'CANNONS': 'CANHÕES', 'WALL LIFE': 'VIDA DA MURALHA',
 'stronger poison for good': 'veneno mais forte para sempre', 'stronger cannons for good': 'canhões mais fortes para sempre',
 '+3000 wall for good': '+3000 muralha para sempre', 'POISON ELIXIR': 'ELIXIR DE VENENO',
 'poison bites harder in this battle': 'o veneno morde mais nesta batalha', 'ELECTRIC ELIXIR': 'ELIXIR ELÉTRICO',
 'lightning strikes harder in this battle': 'o raio golpeia mais nesta batalha',
 'not here': 'indisponível', 'Coin packs and videos come from the phone store; this device has none.':
   'Pacotes de moedas e vídeos vêm da loja do telefone; este aparelho não tem.',
 'Not enough coins yet!': 'Moedas insuficientes!', 'GET READY!': 'PREPARE-SE!', 'Defend the wall!': 'Defenda a muralha!',
 'DODGE ROUND': 'RODADA DE ESQUIVA', 'Survive for 50 seconds to win 2500 coins!': 'Sobreviva 50 segundos para ganhar 2500 moedas!',
 'START': 'COMEÇAR', 'A free full repair! Tap the heart to mend your wall.': 'Um reparo total grátis! Toque no coração para consertar a muralha.',
 'A special archer joins you! Tap to call him in.': 'Um arqueiro especial chegou! Toque para chamá-lo.',
 'Special arrows! Tap to load them.': 'Flechas especiais! Toque para usá-las.', 'LOADING...': 'CARREGANDO...',
 'TAP: WHO ATTACKS?': 'TOQUE: QUEM ATACA?', 'EXTRA SHOP I': 'LOJA EXTRA I', 'EXTRA SHOP II': 'LOJA EXTRA II',
}

def translate(n, missing):
    for c in list(n.get('components', [])):
        if c['type'] == 'Text' and c['text']:
            t = c['text']
            if t in PT:
                n['components'].append({'type': 'TextTranslation', 'portuguese': PT[t]})
            elif any(ch.isalpha() for ch in t) and not t.startswith('LEVEL') and t not in ('x1.5',):
                missing.add(t)
    for ch in n.get('children', []):
        translate(ch, missing)

for f in ['battle_interface.json', 'attack_switch.json']:
    path = os.path.join(OUT, f)
    tree = json.load(open(path))
    missing = set()
    translate(tree, missing)
    if missing: print('untranslated:', missing)
    with open(path, 'w') as fh:
        json.dump(tree, fh, indent=1, ensure_ascii=False)
