# Generates content/scenes/menu.json and content/templates/menu/level_button.json: the main menu scene ("Menu") with its home
# screen, mode choice, level map (18 world pages), challenge, epic and legendary maps,
# dialogs, loading panel and fade. Panels that other parts of the game provide (shop,
# studio dialog, puzzle, cloud record dialog) are templates under
# content/templates/menu/ placed by PANELS below; see docs/menu.md.
import json, os
OUT = 'content/scenes/menu.json'
INK = '#2b2233'
CREAM = '#fff3c4'
GOLD = '#ffd23f'
LEVELS_PER_WORLD = 10
WORLDS = 18          # 17 worlds of levels and the coming-soon page
STEP = 2600          # page width: wider than the widest screen, so no neighbour shows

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
    if sprite: c['sprite'] = sprite
    if color: c['color'] = color
    c.update(kw)
    return c

def txt(text, size=36, color=CREAM, bold=True, align='MiddleCenter', outline=INK, wrap=True):
    c = {'type': 'Text', 'text': text, 'fontSize': size, 'color': color, 'bold': bold, 'alignment': align, 'wrap': wrap}
    if outline: c['outlineColor'] = outline
    return c

def act(op, arg=None):
    a = {'target': {'ref': 'Menu'}, 'component': 'MainMenuHomeScene', 'operation': op}
    if arg is not None: a['argument'] = arg
    return a

def btn(*actions, interactable=True):
    b = {'type': 'Button', 'onClick': list(actions)}
    if not interactable: b['interactable'] = False
    return b

def ref(path, comp=None):
    r = {'ref': path}
    if comp: r['component'] = comp
    return r

def label(name, text, size=36, pos=(0, 0), wh=(300, 60), anchor='mc', **kw):
    return node(name, anchor, pos, wh, [txt(text, size, **kw)])

def icon(name, sprite, pos=(0, 0), size=72, anchor='mc', active=True):
    return node(name, anchor, pos, (size, size), [img(sprite)], pivot=[.5, .5], active=active)

def text_button(name, sprite, caption, actions, pos, size=(340, 110), anchor='mc', fsize=40, active=True,
                interactable=True, extra=()):
    kids = [node('Label', 'stretch', comps=[txt(caption, fsize)])] + list(extra)
    return node(name, anchor, pos, size, [img(sprite, ray=True), btn(*actions, interactable=interactable)], kids,
                active, pivot=[.5, .5])

def round_button(name, sprite, icon_sprite, actions, pos, anchor='mc', size=120, caption=None, extra=(), active=True):
    kids = [icon('Icon', icon_sprite, (0, 4), int(size * 0.6))]
    if caption:
        kids.append(label('Caption', caption, 34, (0, -size // 2 - 26), (260, 46)))
    kids += list(extra)
    return node(name, anchor, pos, (size, size), [img(sprite, ray=True), btn(*actions)], kids, active, pivot=[.5, .5])

def dim(name='Dim'):
    return node(name, 'stretch', comps=[img(None, '#1a1424b0', ray=True)])

def dialog(name, title, body, buttons, size=(1000, 560), active=False):
    kids = [label('Title', title, 52, (0, size[1] // 2 - 80), (size[0] - 80, 80), color=INK, outline=None),
            label('Body', body, 38, (0, 30), (size[0] - 120, size[1] - 300), color=INK, outline=None, bold=False)]
    kids += buttons
    return node(name, 'stretch', children=[dim(), node('Panel', 'mc', (0, 0), size, [img('ui/panel_small', ray=True)], kids)],
                active=active)

def ribbon(text, y=-24, name='Ribbon'):
    return node(name, 'tc', (0, y), (760, 150), [img('ui/ribbon')],
                [node('Title', 'mc', (0, 8), (600, 110), [txt(text, 56)])], pivot=[.5, 1])

def back_button(actions, name='Back'):
    return round_button(name, 'ui/round_orange', 'ui/home', actions, (100, -96), 'tl', 120)

def background(world):
    w = f'worlds/world_{world:02d}/'
    far = node('Far', 'bc', (0, 0), (0, 420), [img(w + 'far')], pivot=[.5, 0])
    far['components'][0].update({'anchorMin': [0, 0], 'anchorMax': [1, 0]})
    near = node('Near', 'bc', (0, 0), (0, 230), [img(w + 'near')], pivot=[.5, 0])
    near['components'][0].update({'anchorMin': [0, 0], 'anchorMax': [1, 0]})
    return [node('Sky', 'stretch', comps=[img(w + 'sky')]), far, near]

# ------------------------------------------------------------------ home screen
def home():
    play = text_button('Play', 'ui/button_green', 'PLAY', [act('ChoiceGameMode')], (0, 20), (460, 150), fsize=64)
    how = text_button('Tutorial', 'ui/button_blue', 'HOW TO PLAY', [act('Tutorial')], (0, -140), (380, 104), fsize=40)
    buttons1 = node('Buttons1', 'stretch', children=[play, how])

    def minigame(name, op, scene, caption, sprite_icon, x):
        timer = node('Timer', 'mc', (0, -96), (250, 56), [img('ui/badge')], [node('Text', 'stretch', comps=[txt('MINI-GAME', 34, GOLD)])])
        done = icon('Done', 'menu/check', (50, 50), 56, active=False)
        return round_button(name, 'ui/round_orange', sprite_icon, [act(op, scene)], (x, 250), 'bc', 124,
                            extra=[label('Caption', caption, 34, (0, 96), (260, 46)), timer, done])
    row = [round_button('Shop', 'ui/round_blue', 'ui/shop', [act('OpenShop', True)], (-720, 130), 'bc', 124, 'SHOP'),
           round_button('Studio', 'ui/round_purple', 'ui/flag', [act('OpenTARNODialog')], (-450, 130), 'bc', 124, 'STUDIO'),
           round_button('Puzzle', 'ui/round_blue', 'ui/gem', [act('OpenPuzzle', True)], (-180, 130), 'bc', 124, 'PUZZLE'),
           minigame('MiniGameMemory', 'LoadSceneMiniGameMemory', 'Memory', 'MEMORY', 'ui/star', 180),
           minigame('MiniGameDodge', 'LoadSceneMiniGameDodge', '907', 'DODGE', 'ui/sword', 450),
           round_button('FreeCoins', 'ui/round_red', 'ui/coin', [act('OpenDialogGetFreeCoin', True)], (720, 130), 'bc', 124, 'FREE COINS')]
    # The mini-games' captions sit above them, their timers below.
    row[3]['children'][2]['components'][0]['anchoredPosition'][1] = -96
    row[4]['children'][2]['components'][0]['anchoredPosition'][1] = -96
    for b in row[3:5]:
        b['components'][0]['anchoredPosition'][1] = 150
    settings = node('Settings', 'tl', (40, -40), (300, 130), [], [
        round_button('Sound', 'ui/round_blue', 'ui/sound_on', [act('TurnSound')], (65, -65), 'tl', 120),
        round_button('Music', 'ui/round_blue', 'ui/music_on', [act('TurnMusic')], (205, -65), 'tl', 120)], pivot=[0, 1])
    remove_ad = text_button('RemoveAd', 'ui/button_blue', 'NO ADS', [act('OpenDialogRemoveAd', True)], (-260, -270),
                            (260, 96), 'tr', 36, active=False)
    # The cloud copy's state in words, under the sound switches.
    cloud = node('CloudState', 'tl', (40, -224), (900, 48),
                 [txt('', 34, CREAM, bold=False, align='MiddleLeft', wrap=False), {'type': 'CloudStateText'}], pivot=[0, 1])
    buttons2 = node('Buttons2', 'stretch', children=row + [settings, remove_ad, cloud])
    title = node('Title', 'tc', (0, -40), (900, 170), [img('ui/ribbon')],
                 [node('Text', 'mc', (0, 10), (720, 130), [txt('WALLWARD', 84)])], pivot=[.5, 1])
    return node('Main', 'stretch', children=[title, buttons1, buttons2, mode_choice()])

def mode_choice():
    def card(name, big, small, sprite, op, x):
        return node(name, 'mc', (x, 90), (460, 230), [img(sprite, ray=True), btn(act(op, True))], [
            label('Big', big, 84, (0, 30), (420, 110)),
            label('Small', small, 34, (0, -60), (420, 90))], pivot=[.5, .5])

    def mode_button(name, caption, op, x, unlock_text):
        lock = node('Lock', 'mc', (0, -84), (380, 46), [], [icon('Icon', 'menu/lock', (-160, 0), 44),
                                                            label('Text', unlock_text, 34, (24, 0), (330, 46))])
        return text_button(name, 'menu/button_gray', caption, [act(op, True)], (x, -150), (330, 110),
                           fsize=40, interactable=False, extra=[lock])
    challenge = mode_button('Challenge', 'CHALLENGE', 'OpenChallengeMap', -400, 'WIN LEVEL 60')
    challenge['components'][-1]['onClick'].append(act('CloseTutorialChallenge'))
    # Shown once challenges open; filled once the hidden challenge is won.
    challenge['children'].append(icon('Star', 'ui/star_empty', (150, 40), 60))
    challenge['children'][-1]['components'][1]['enabled'] = False
    epic = mode_button('Epic', 'EPIC', 'OpenEpicMap', 0, 'WIN LEVEL 94')
    legendary = mode_button('Legendary', 'LEGENDARY', 'OpenLedengaryMap', 400, 'WIN LEVEL 140')

    def new_badge(name, x):
        return icon(name, 'menu/new_badge', (x + 130, -95), 90, active=False)

    def hand(name, x):
        n = node(name, 'mc', (x + 40, -270), (90, 112), [img('menu/hand')], pivot=[.5, .5], active=False)
        return n
    tutorials = [new_badge('ChallengeNew', -400), hand('ChallengeHand', -400),
                 label('ChallengeHint', 'CHALLENGES ARE OPEN!', 38, (-400, -330), (480, 50), color=GOLD),
                 node('ChallengeGlow', 'mc', (-400, -150), (380, 150), [img(None, '#ffd23f50')], active=False),
                 new_badge('EpicNew', 0), hand('EpicHand', 0),
                 new_badge('LegendaryNew', 400), hand('LegendaryHand', 400),
                 label('LegendaryHint', 'LEGENDARY BATTLES ARE OPEN!', 38, (400, -330), (560, 50), color=GOLD)]
    tutorials[2]['active'] = False
    tutorials[8]['active'] = False
    info = node('TextInfo', 'bc', (0, 30), (1500, 170), [img('ui/badge')],
                [node('Label', 'mc', (0, 0), (1440, 150), [txt('', 34, align='MiddleCenter')])], pivot=[.5, 0], active=False)
    heading = label('Heading', 'HOW DO YOU WANT TO PLAY?', 52, (0, -190), (1200, 80), 'tc')
    back = back_button([act('CloseMapToMainMenu')])
    shop = round_button('Shop', 'ui/round_blue', 'ui/shop', [act('OpenShop', True)], (-400, -96), 'tr', 110)
    kids = [shop, heading, tutorials[3], card('Half', '50%', 'YOU FIRE THE FULL BOOSTERS', 'ui/button_orange', 'GameMode50Idle', -270),
            card('Full', '100%', 'EVERYTHING FIRES BY ITSELF', 'ui/button_green', 'GameMode100Idle', 270),
            challenge, epic, legendary] + [t for i, t in enumerate(tutorials) if i != 3] + [info, back]
    return node('Buttons3', 'stretch', children=kids, active=False)

# ------------------------------------------------------------------ level map
LEVEL_TEMPLATE = '[Menu] Level'

def level_template():
    """One level button; the map places 170 copies and sets each one's world and level."""
    stars = node('StarGroup', 'mc', (0, -112), (200, 60), [], [
        icon('Slot1', 'ui/star_empty', (-62, 0), 56), icon('Slot2', 'ui/star_empty', (0, 8), 56), icon('Slot3', 'ui/star_empty', (62, 0), 56),
        icon('Star1', 'ui/star', (-62, 0), 56), icon('Star2', 'ui/star', (0, 8), 56), icon('Star3', 'ui/star', (62, 0), 56)])
    faces = [node('Lock', 'stretch', comps=[img('menu/tile_lock')], children=[icon('Icon', 'menu/lock', (52, -52), 56)], active=False),
             node('Open', 'stretch', comps=[img('menu/tile_open')], active=False),
             node('Pass', 'stretch', comps=[img('menu/tile_pass')], active=False)]
    number = node('Number', 'mc', (0, 6), (170, 110), [txt('1', 64)])
    t = node(LEVEL_TEMPLATE, 'mc', (0, 0), (180, 180), [
        img(None, '#00000000', ray=True), btn({'target': ref('.'), 'component': 'Level', 'operation': 'Play'}),
        {'type': 'Level', 'numberTxt': ref('./Number', 'Text'), 'imgLock': ref('./Lock'), 'imgOpen': ref('./Open'),
         'imgPass': ref('./Pass'), 'myButton': ref('.', 'Button'), 'starGroup': ref('./StarGroup'),
         'star1': ref('./StarGroup/Star1'), 'star2': ref('./StarGroup/Star2'), 'star3': ref('./StarGroup/Star3'),
         'worldComimgSoon': WORLDS}],
        faces + [number, stars], pivot=[.5, .5])
    return t

def level_button(level, world, x, y):
    return {'template': LEVEL_TEMPLATE, 'name': f'Level {level}', 'override': [
        {'type': 'RectTransform', 'anchoredPosition': [x, y]}, {'type': 'Level', 'world': world, 'level': level}]}

def world_page(world):
    i = world - 1
    page = node(f'World {world}', 'mc', (i * STEP, 0), (STEP, 0), [], background(world), pivot=[.5, .5])
    page['components'][0].update({'anchorMin': [.5, 0], 'anchorMax': [.5, 1]})
    if world == WORLDS:
        page['children'] += [ribbon('COMING SOON', -150),
                             node('Soon', 'mc', (0, 0), (1100, 260), [img('ui/badge')], [
                                 label('Text', 'NEW WORLDS ARE ON THEIR WAY. YOU HAVE WON EVERY BATTLE SO FAR!', 44,
                                       (0, 0), (1040, 220))], pivot=[.5, .5])]
        return page
    levels = []
    for k in range(LEVELS_PER_WORLD):
        level = i * LEVELS_PER_WORLD + k + 1
        levels.append(level_button(level, world, -560 + (k % 5) * 280, 90 if k < 5 else -170))
    info = round_button('Info', 'ui/round_purple', 'menu/lock', [{'target': ref('Canvas/MapUI/Controller'),
                        'component': 'MapControllerUI', 'operation': 'OpenUnlockWorld', 'argument': True}],
                        (430, -235), 'tc', 96)
    page['children'] += [ribbon(f'WORLD {world}', -150), info, node('Levels', 'mc', (0, -20), (1500, 600), [], levels, pivot=[.5, .5])]
    return page

def level_map():
    strip = node('Strip', 'mc', (0, 0), (STEP, 0), [], [world_page(w) for w in range(1, WORLDS + 1)], pivot=[.5, .5])
    strip['components'][0].update({'anchorMin': [.5, 0], 'anchorMax': [.5, 1]})
    dots = node('Dots', 'bc', (0, 46), (18 * 46, 50), [], [
        node(f'Dot {w}', 'mc', (-(WORLDS - 1) * 23 + (w - 1) * 46, 0), (15, 15), [img(None, '#ffffffc0')], pivot=[.5, .5])
        for w in range(1, WORLDS + 1)], pivot=[.5, 0])
    ctl = {'type': 'MapControllerUI', 'swipeSound': 'sfx/swipe', 'BlockLevel': ref('Canvas/MapUI/Strip', 'RectTransform'), 'howManyBlocks': WORLDS,
           'step': STEP, 'Dots': [ref(f'Canvas/MapUI/Dots/Dot {w}', 'Image') for w in range(1, WORLDS + 1)],
           'objMapDialog': ref('Canvas/MapUI/UnlockDialog')}
    def pager(name, op, anchor, x, sprite_icon):
        b = round_button(name, 'ui/round_orange', sprite_icon, [{'target': ref('Canvas/MapUI/Controller'),
                         'component': 'MapControllerUI', 'operation': op}], (x, -20), anchor, 130)
        return b
    prev = pager('Prev', 'Pre', 'ml', 100, 'menu/prev')
    nxt = pager('Next', 'Next', 'mr', -100, 'ui/next')
    mode = node('Mode', 'tl', (190, -54), (220, 84), [img('ui/badge')], [node('Text', 'stretch', comps=[txt('100%', 44, GOLD)])],
                pivot=[0, 1])
    shop = round_button('Shop', 'ui/round_blue', 'ui/shop', [act('OpenShop', True)], (-400, -96), 'tr', 110)
    unlock = dialog('UnlockDialog', 'LOCKED WORLD', 'A NEW WORLD OPENS WHEN YOU WIN THE LAST LEVEL OF THE WORLD BEFORE IT.',
                    [text_button('Close', 'ui/button_green', 'OK', [{'target': ref('Canvas/MapUI/Controller'),
                     'component': 'MapControllerUI', 'operation': 'OpenUnlockWorld', 'argument': False}], (0, -170), (300, 104))])
    controller = node('Controller', 'stretch', comps=[ctl])
    return node('MapUI', 'stretch', comps=[img(None, '#0d1320', ray=True)],
                children=[strip, dots, prev, nxt, back_button([act('newCloseMap')]), mode, shop, unlock, controller],
                active=False)

# ------------------------------------------------------------------ mode maps
def level_tile(name, caption, op, scene, pos, badge=None, size=(230, 200), sprite='ui/button_orange'):
    kids = [label('Caption', caption, 40, (0, -40), (size[0] - 20, 60))]
    if badge:
        kids.insert(0, icon('Badge', badge, (0, 30), 96))
    return node(name, 'mc', pos, size, [img(sprite, ray=True), btn(act(op, scene))], kids, pivot=[.5, .5])

def challenge_map():
    tiles = []
    for i in range(6):
        scene = str(705 + 2 * i)
        tiles.append(level_tile(f'Challenge {i + 1}', f'{i + 1}', 'LoadSceneChallenge', scene,
                                (-600 + (i % 3) * 250, 120 if i < 3 else -120), 'menu/warrior_off'))
    tiles.append(level_tile('Hidden', 'HIDDEN', 'LoadSceneChallengeHiddenLevel', '905', (300, 0), 'ui/skull', (280, 240), 'menu/button_purple'))
    victory = node('AllWon', 'mc', (300, 230), (520, 70), [img('ui/badge')], [label('Text', 'ALL SIX WON!', 40, (0, 0), (500, 60), color=GOLD)],
                   active=False, pivot=[.5, .5])
    crown = icon('Crown', 'ui/crown', (300, -210), 110, active=False)
    buttons = node('Buttons', 'stretch', children=tiles + [victory, crown], active=False)
    specials = node('Specials', 'bc', (0, 40), (1500, 150), [], [
        level_tile('Discovered 1', 'SECRET I', 'LoadSceneDiscoveredLevel1', '701', (-540, 0), 'menu/hidden_off', (330, 140), 'ui/button_blue'),
        level_tile('Discovered 2', 'SECRET II', 'LoadSceneDiscoveredLevel2', '703', (-180, 0), 'menu/hidden_off', (330, 140), 'ui/button_blue'),
        level_tile('Premium', 'PREMIUM', 'LoadSceneLevelPremium', '899', (180, 0), 'ui/gem', (330, 140), 'ui/button_green'),
        level_tile('Switch', 'SWITCH', 'LoadSceneLevelSwitch', '903', (540, 0), 'ui/switch_player', (330, 140), 'ui/button_green')],
        pivot=[.5, 0])
    for t in specials['children']:
        t['children'][0]['components'][0]['anchoredPosition'] = [-100, 0]
        t['children'][0]['components'][0]['sizeDelta'] = [80, 80]
        t['children'][1]['components'][0]['anchoredPosition'] = [40, 0]
        t['children'][1]['components'][0]['sizeDelta'] = [220, 60]
    intro = dialog('Intro', 'CHALLENGES', 'SIX HARD BATTLES AND A HIDDEN ONE. WIN THEM ALL TO EARN EVERY BADGE.',
                   [text_button('Ok', 'ui/button_green', 'OK', [act('CloseDialogChallenge', True)], (0, -170), (300, 104))],
                   active=False)
    return node('ChallengeMap', 'stretch', comps=[], children=background(6) + [
        ribbon('CHALLENGES'), buttons, specials, back_button([act('newCloseMap')]), intro], active=False)

def portal_map(name, title, world, first, count, special, op, portal_sprite, effect_name):
    portals, marks = [], []
    xs = [-640 + k * (1280 // (count - 1)) for k in range(count)]
    for k in range(count):
        scene = str(first + 2 * k)
        portals.append(node(f'Portal {k + 1}', 'mc', (xs[k], 40 if k % 2 == 0 else -40), (200, 240),
                            [img(portal_sprite, ray=True), btn(act(op, scene))],
                            [label('Caption', str(k + 1), 48, (0, 0), (120, 80)),
                             icon('Success', 'menu/check', (70, 90), 70, active=False)], pivot=[.5, .5]))
    special_portal = node('Portal Special', 'mc', (0, -330), (180, 216), [img('menu/portal_special', ray=True), btn(act(op, str(special)))],
                          [label('Caption', 'SPECIAL', 34, (0, -130), (260, 46))], pivot=[.5, .5], active=False)
    done_portal = node('Portal Special Won', 'mc', (0, -330), (180, 216), [img('menu/portal_done', ray=True), btn(act(op, str(special)))],
                       [label('Caption', 'SPECIAL', 34, (0, -130), (260, 46)), icon('Success', 'menu/check', (70, 90), 70)],
                       pivot=[.5, .5], active=False)
    lock = node('Special Lock', 'mc', (0, -330), (520, 90), [img('ui/badge')], [
        icon('Icon', 'menu/lock', (-210, 0), 60),
        label('Text', f'WIN ALL {count} TO OPEN THE SPECIAL', 34, (30, 0), (440, 80))], pivot=[.5, .5])
    special_button = label('Special Label', 'THE SPECIAL PORTAL IS OPEN!', 38, (0, -200), (700, 56), color=GOLD)
    special_button['active'] = False
    effect = node(effect_name, 'mc', (0, 0), (1500, 500), [img(None, '#ffffff18')], pivot=[.5, .5])
    return node(name, 'stretch', children=background(world) + [
        ribbon(title), effect, node('Portals', 'stretch', children=portals + [special_portal, done_portal]),
        lock, special_button, back_button([act('newCloseMap')])], active=False)

# ------------------------------------------------------------------ dialogs, loading, fade
def dialogs():
    quit_ = dialog('QuitDialog', 'LEAVE THE GAME?', 'YOUR PROGRESS IS SAVED.', [
        text_button('Yes', 'menu/button_red', 'YES', [act('QuitYes')], (-190, -170), (300, 104)),
        text_button('No', 'ui/button_green', 'NO', [act('QuitNo')], (190, -170), (300, 104))])
    free1 = dialog('FreeCoinDialog', 'FREE COINS', 'FREE COINS ARE COMING SOON. WIN BATTLES AND PLAY THE MINI-GAMES TO EARN COINS.', [
        text_button('Close', 'ui/button_green', 'OK', [act('OpenDialogGetFreeCoin', False)], (0, -170), (300, 104))])
    free2 = dialog('FreeCoinDialog2', 'MORE COINS', 'MORE WAYS TO EARN COINS ARE COMING SOON.', [
        text_button('Close', 'ui/button_green', 'OK', [act('OpenDialogGetFreeCoin2', False)], (0, -170), (300, 104))])
    remove_ad = dialog('RemoveAdDialog', 'NO ADS', 'THIS GAME SHOWS NO ADS.', [
        text_button('Close', 'ui/button_green', 'OK', [act('OpenDialogRemoveAd', False)], (0, -170), (300, 104))])
    data_load = dialog('DataLoadDialog', 'LOADING YOUR PROGRESS', 'PLEASE WAIT A MOMENT.', [])
    get_coin = dialog('GetCoinDialog', 'NOT ENOUGH COINS', 'WIN MORE BATTLES TO EARN COINS.', [])
    floating = node('TextFloating', 'mc', (0, 200), (900, 80), [txt('', 44, GOLD)], active=False)
    return [quit_, free1, free2, remove_ad, data_load, get_coin, floating]

def top_bar():
    return node('TopBar', 'tr', (-40, -40), (300, 96), [img('ui/badge')], [
        icon('Coin', 'ui/coin', (-110, 0), 70), node('Coins', 'mc', (30, 0), (200, 80), [txt('0', 48, GOLD, align='MiddleRight')])],
        pivot=[1, 1])

def loading():
    bar = node('Progress', 'mc', (0, -20), (900, 48), [img(None, '#2b2233d0'),
               {'type': 'Slider', 'interactable': False, 'fillRect': ref('Loading/Progress/Fill', 'RectTransform'), 'value': 0}], [
        node('Fill', 'stretch', comps=[img(None, '#f0a12c')]), node('Frame', 'stretch', comps=[img('ui/bar_frame')])])
    bar['children'][0]['components'][0]['sizeDelta'] = [-14, -14]
    return {'name': 'Loading', 'layer': 'UI', 'active': False, 'components': [
        {'type': 'Canvas', 'referenceResolution': [1920, 1080], 'screenMatchMode': 'Expand', 'sortingOrder': 50},
        {'type': 'RectTransform'}], 'children': [
        node('Back', 'stretch', comps=[img(None, '#0d1320', ray=True)]),
        label('Title', 'LOADING...', 64, (0, 80), (900, 90)), bar, label('Percent', '0%', 44, (0, -90), (300, 60))]}

def fade():
    return {'name': 'Fade', 'layer': 'UI', 'components': [
        {'type': 'Canvas', 'referenceResolution': [1920, 1080], 'sortingOrder': 100}, {'type': 'RectTransform'},
        {'type': 'CanvasGroup', 'alpha': 0, 'interactable': False, 'blocksRaycasts': False},
        {'type': 'BlackScreenUI', 'canvas': ref('Fade'), 'image': ref('Fade/Black')}],
        'children': [{'name': 'Black', 'layer': 'UI', 'components': [
            {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
            {'type': 'Image', 'color': [0, 0, 0, 1], 'raycastTarget': False}]}]}

# Panels that other parts of the game supply, each a template of its own (see docs/menu.md):
# (object name in the scene, template name, parent: 'Canvas' or None for a canvas of its own).
PANELS = [
    ('Shop', '[Menu] Shop', 'Canvas'),
    ('StudioDialog', 'TarnoDialog', None),      # content/templates/extras/tarno_dialog.json, order 30
    ('CloudDialog', '[Menu] Cloud Dialog', 'Canvas'),
    ('Puzzle', '[Menu] Puzzle', None),
]

# Scene references a panel template needs filled in (a template cannot point outside itself).
PANEL_OVERRIDES = {
    'StudioDialog': [{'type': 'TarnoDialog', 'objBaseMenu': {'ref': 'Canvas/Main'}}],
}

def panel(name, template):
    p = {'template': template, 'name': name, 'active': False}
    if name in PANEL_OVERRIDES: p['override'] = PANEL_OVERRIDES[name]
    return p

def menu_controller():
    C = 'Canvas/'
    M = C + 'Main/'
    B3 = M + 'Buttons3/'
    EP = C + 'EpicMap/Portals/'
    LP = C + 'LegendaryMap/Portals/'
    CM = C + 'ChallengeMap/'
    return {'type': 'MainMenuHomeScene',
            'MapUI': ref(C + 'MapUI'), 'ShopUI': ref(C + 'Shop'), 'Loading': ref('Loading'),
            'coinTxt': [ref(C + 'TopBar/Coins', 'Text')],
            'soundImage': ref(M + 'Buttons2/Settings/Sound/Icon', 'Image'),
            'musicImage': ref(M + 'Buttons2/Settings/Music/Icon', 'Image'),
            'soundImageOn': 'ui/sound_on', 'soundImageOff': 'ui/sound_off',
            'musicImageOn': 'ui/music_on', 'musicImageOff': 'ui/music_off',
            'objTarnoDialog': ref('StudioDialog'), 'objButtonMain': ref(C + 'Main'),
            'objQuitDialog': ref(C + 'QuitDialog'), 'objDataLoadDialog': ref(C + 'DataLoadDialog'),
            'objTextFloating': ref(C + 'TextFloating'),
            'objButtons1': ref(M + 'Buttons1'), 'objButtons2': ref(M + 'Buttons2'), 'objButtons3': ref(M + 'Buttons3'),
            'objDialogRemoveAd': ref(C + 'RemoveAdDialog'), 'objButtonRemoveAd': ref(M + 'Buttons2/RemoveAd'),
            'objDialogGetCoin': ref(C + 'GetCoinDialog'), 'objDialogMap': ref(C + 'MapUI/UnlockDialog'),
            'objDialogFreeGetCoin': ref(C + 'FreeCoinDialog'), 'objDialogFreeGetCoin2': ref(C + 'FreeCoinDialog2'),
            'buttonMiniGameMemory': ref(M + 'Buttons2/MiniGameMemory', 'Button'),
            'textTimeMiniGameMemory': ref(M + 'Buttons2/MiniGameMemory/Timer/Text', 'Text'),
            'buttonMiniGameDodge': ref(M + 'Buttons2/MiniGameDodge', 'Button'),
            'textTimeMiniGameDodge': ref(M + 'Buttons2/MiniGameDodge/Timer/Text', 'Text'),
            'imageButtonOn': 'ui/round_orange', 'imageButtonOff': 'menu/round_gray',
            'imageWarrior': [ref(CM + f'Buttons/Challenge {i}/Badge', 'Image') for i in range(1, 7)],
            'spriteWarriorOn': 'menu/warrior_on',
            'objVictory': ref(CM + 'Buttons/AllWon'), 'objVictory2': ref(CM + 'Buttons/Crown'),
            'imageHiddenLevel1': ref(CM + 'Specials/Discovered 1/Badge', 'Image'),
            'imageHiddenLevel2': ref(CM + 'Specials/Discovered 2/Badge', 'Image'),
            'spriteHiddenLevelCompleted': 'menu/hidden_on',
            'imageFinishMiniGameMemory': ref(M + 'Buttons2/MiniGameMemory/Done'),
            'imageFinishMiniGameDodge': ref(M + 'Buttons2/MiniGameDodge/Done'),
            'TextInfoMode': ref(C + 'MapUI/Mode/Text', 'Text'), 'spriteStar': 'ui/star',
            'objTutorialToShowChallende_1': ref(B3 + 'ChallengeNew'), 'objTutorialToShowChallende_2': ref(B3 + 'ChallengeHand'),
            'objTutorialToShowChallende_3': ref(B3 + 'ChallengeHint'), 'objTutorialToShowChallende_4': ref(B3 + 'ChallengeGlow'),
            'buttonChallenge': ref(B3 + 'Challenge', 'Button'), 'imageButtonChallengeOn': 'menu/button_purple',
            'imageToButtonChallenge': ref(B3 + 'Challenge/Star', 'Image'),
            'objTutorialToShowEpic_1': ref(B3 + 'EpicNew'), 'objTutorialToShowEpic_2': ref(B3 + 'EpicHand'),
            'buttonEpic': ref(B3 + 'Epic', 'Button'),
            'objTutorialToShowLegendary_1': ref(B3 + 'LegendaryNew'), 'objTutorialToShowLegendary_2': ref(B3 + 'LegendaryHand'),
            'objTutorialToShowLegendary_3': ref(B3 + 'LegendaryHint'),
            'buttonLegendary': ref(B3 + 'Legendary', 'Button'),
            'objEffectEpicMap': ref(C + 'EpicMap/Glow'),
            'objPortals': [ref(EP + f'Portal {k}') for k in range(1, 6)] + [ref(EP + 'Portal Special'), ref(EP + 'Portal Special Won')],
            'objImageSuccess': [ref(EP + f'Portal {k}/Success') for k in range(1, 6)],
            'objButtonEpicSpecial': ref(C + 'EpicMap/Special Label'), 'objImageLockEpicSpecial': ref(C + 'EpicMap/Special Lock'),
            'objEffectLegendaryMap': ref(C + 'LegendaryMap/Glow'),
            'objPortalsLegendary': [ref(LP + f'Portal {k}') for k in range(1, 5)] + [ref(LP + 'Portal Special'), ref(LP + 'Portal Special Won')],
            'objImageSuccessLegendary': [ref(LP + f'Portal {k}/Success') for k in range(1, 5)],
            'objButtonLegendarySpecial': ref(C + 'LegendaryMap/Special Label'),
            'objImageLockLegendarySpecial': ref(C + 'LegendaryMap/Special Lock'),
            'objDialogChallenge': ref(CM + 'Intro'), 'objButtonsChallenge': ref(CM + 'Buttons'),
            'objButtonsChallenge2': ref(CM + 'Specials'),
            'objDialogDataExist': ref(C + 'CloudDialog'),
            'buttonDataExistClose': ref(C + 'CloudDialog/Panel/Close', 'Button'),
            'buttonDataExistContinue': ref(C + 'CloudDialog/Panel/Continue', 'Button'),
            'textInfoGameMode': ref(B3 + 'TextInfo/Label', 'Text'),
            'MapLegendaryUI': ref(C + 'LegendaryMap'), 'MapChallendeUI': ref(C + 'ChallengeMap'), 'MapEpicUI': ref(C + 'EpicMap'),
            'objCanvasMenu': ref('Canvas'), 'objCanvasPuzzle': ref('Puzzle'), 'scriptPuzzleDisplay': ref('Puzzle'),
            'objDialog': ref('Puzzle/Puzzle Canvas/Dialog'),
            'objDialogRewardCoin': ref('Puzzle/Puzzle Canvas/Dialog/Panel/Reward'),
            'objTextInfo': ref(B3 + 'TextInfo'),
            'slider': ref('Loading/Progress', 'Slider'), 'progressText': ref('Loading/Percent', 'Text')}

def scene():
    canvas_panels = [panel(n, t) for n, t, parent in PANELS if parent == 'Canvas']
    own_canvas = [panel(n, t) for n, t, parent in PANELS if parent is None]
    home_bg = node('Background', 'stretch', children=background(1) + [
        node('Castle', 'bc', (0, 60), (900, 520), [img('menu/home_castle')], pivot=[.5, 0])])
    # The whole 1920 x 1080 design fits on every shape from 4:3 to 21:9.
    canvas = {'name': 'Canvas', 'layer': 'UI', 'components': [
        {'type': 'Canvas', 'referenceResolution': [1920, 1080], 'screenMatchMode': 'Expand'}, {'type': 'RectTransform'}],
        'children': [home_bg, home(), level_map(), challenge_map(),
                     portal_map('EpicMap', 'EPIC BATTLES', 9, 501, 5, 511, 'LoadSceneEpicMode', 'menu/portal_epic', 'Glow'),
                     portal_map('LegendaryMap', 'LEGENDARY', 15, 513, 4, 521, 'LoadSceneLegendaryMode', 'menu/portal_legendary', 'Glow'),
                     ] + canvas_panels + dialogs() + [top_bar()]}
    # What the player presses keeps to the screen's safe area (notches, rounded corners);
    # backgrounds and the maps' pages still reach the edges.
    def keep_safe(tree, names):
        for child in tree.get('children', []):
            if child['name'] in names:
                child['components'].append({'type': 'SafeArea'})
    keep_safe(canvas, {'TopBar', 'MapUI', 'ChallengeMap', 'EpicMap', 'LegendaryMap'})
    keep_safe(next(c for c in canvas['children'] if c['name'] == 'Main'), {'Title', 'Buttons1', 'Buttons2', 'Buttons3'})
    sound = {'name': 'SoundManager', 'components': [{'type': 'SoundManager', 'musicEnemy1': 'music/menu', 'musicEnemyVolume': 0.45,
             'soundClick': 'sfx/click', 'soundNotEnoughCoin': 'sfx/not_enough_coin', 'soundPurchased': 'sfx/purchased',
             'soundUpgrade': 'sfx/upgrade'}]}
    camera = {'name': 'Main Camera', 'tag': 'MainCamera', 'position': [0, 0, -10],
              'components': [{'type': 'Camera', 'backgroundColor': '#0d1320', 'fixedWidth': True}]}
    return {'comment': 'The main menu. Written by tools/generators/menu_scene.py; panels of their own are templates under content/templates/menu (docs/menu.md).',
            'objects': [camera, sound, {'name': 'Menu', 'components': [menu_controller()]}, canvas] + own_canvas + [loading(), fade()]}

with open(OUT, 'w') as f:
    json.dump(scene(), f, indent=1, ensure_ascii=False)
with open('content/templates/menu/level_button.json', 'w') as f:
    json.dump(level_template(), f, indent=1)
print('ok')
