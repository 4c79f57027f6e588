# Generates the memory mini-game's scene (content/scenes/memory.json), the sliding
# puzzle's panel and tile templates (content/templates/extras/*.json) and the toy row's
# animation (content/animation/memory_toys.json). Art: extras_art.py.
import json, os

INK = '#2b2233'
CREAM = '#fff3c4'
TOYS = ['bear', 'duck', 'ball', 'drum', 'robot', 'car', 'top', 'boat']

AN = {'tl': ([0, 1], [0, 1]), 'tc': ([.5, 1], [.5, 1]), 'tr': ([1, 1], [1, 1]),
      'ml': ([0, .5], [0, .5]), 'mc': ([.5, .5], [.5, .5]), 'mr': ([1, .5], [1, .5]),
      'bl': ([0, 0], [0, 0]), 'bc': ([.5, 0], [.5, 0]), 'br': ([1, 0], [1, 0])}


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


def img(sprite=None, color=None, ray=False, **kw):
    c = {'type': 'Image', 'raycastTarget': ray}
    if sprite:
        c['sprite'] = sprite
    if color:
        c['color'] = color
    c.update(kw)
    return c


def txt(text, size=30, color=CREAM, bold=True, outline=INK, align='MiddleCenter'):
    c = {'type': 'Text', 'text': text, 'fontSize': size, 'color': color, 'bold': bold, 'alignment': align}
    if outline:
        c['outlineColor'] = outline
    return c


def act(target, comp, op, arg=None):
    a = {'target': {'ref': target}, 'component': comp, 'operation': op}
    if arg is not None:
        a['argument'] = arg
    return a


def label(name, text, size, pos=(0, 0), wh=(400, 60), anchor='mc', **kw):
    return node(name, anchor, pos, wh, [txt(text, size, **kw)])


def icon(name, sprite, pos=(0, 0), size=72, anchor='mc'):
    return node(name, anchor, pos, (size, size), [img(sprite)])


def button(name, sprite, caption, actions, pos, size=(300, 100), anchor='mc', fsize=34):
    return node(name, anchor, pos, size, [img(sprite, ray=True), {'type': 'Button', 'onClick': actions}],
                [node('Label', 'mc', (0, 5), (size[0] - 30, size[1] - 24), [txt(caption, fsize)])])


def round_button(name, sprite, icon_sprite, actions, pos, anchor, size=112, image_name='Icon'):
    return node(name, anchor, pos, (size, size), [img(sprite, ray=True), {'type': 'Button', 'onClick': actions}],
                [icon(image_name, icon_sprite, (0, 4), int(size * 0.58))])


def dim(name='Dim'):
    return node(name, 'stretch', comps=[img(None, '#1a1424b0', ray=True)])


def ribbon(text, sprite='ui/ribbon', y=0, fsize=52):
    return node('Ribbon', 'tc', (0, 60 + y), (640, 126), [img(sprite)],
                [node('Title', 'mc', (0, 8), (520, 90), [txt(text, fsize)])])


# The Portuguese form of every fixed text, put in place on Portuguese devices.
PT = {
    'FIND ONE OF THESE': 'ENCONTRE UM DESTES', 'SCORE': 'PONTOS',
    'Remember where each toy stands!': 'Lembre onde está cada brinquedo!',
    'Tap a box hiding one of the toys above': 'Toque numa caixa que esconde um dos brinquedos acima',
    'PAUSED': 'PAUSA', 'RESUME': 'CONTINUAR', 'YOU WIN!': 'VOCÊ VENCEU!',
    'Seven toys found in a row!': 'Sete brinquedos seguidos!', 'PLAY AGAIN': 'JOGAR DE NOVO',
    'LOADING...': 'CARREGANDO...', 'SLIDING PUZZLE': 'QUEBRA-CABEÇA',
    'Tap a tile next to the gap to slide it': 'Toque numa peça ao lado do espaço para deslizá-la',
    'SOLVED!': 'RESOLVIDO!', 'Every tile is back in place!': 'Todas as peças no lugar!', 'GREAT!': 'ÓTIMO!',
}


def translate(obj):
    comps = obj.get('components', [])
    for c in list(comps):
        if c['type'] == 'Text' and c['text'] in PT:
            comps.append({'type': 'TextTranslation', 'portuguese': PT[c['text']]})
    for child in obj.get('children', []):
        translate(child)


def write(path, data):
    for obj in data.get('objects', [data]):
        translate(obj)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write('\n')


# ------------------------------------------------------------------ memory scene
C = 'Canvas'
GC = 'Game Controller'


def gc(op, arg=None):
    return act(GC, 'PlayerGC', op, arg)


PLACE = 122     # toy place size, canvas units
STEP = 132      # distance between places
ROW_Y = -150    # the toy row below the centre


def place_x(i):
    return (i - (len(TOYS) - 1) / 2) * STEP


shown = node('Shown', 'stretch', children=[
    node(f'Place {i}', 'mc', (place_x(i), 0), (PLACE, PLACE), [img('extras/toy_place')],
         [node('Toy', 'mc', (0, 0), (PLACE - 22, PLACE - 22), [img('extras/toys/' + TOYS[i], preserveAspect=True)])])
    for i in range(len(TOYS))])
covers = node('Covers', 'stretch', active=False, children=[
    node(f'Cover {i}', 'mc', (place_x(i), 0), (PLACE, PLACE),
         [img('extras/toy_cover', ray=True), {'type': 'Button', 'onClick': [gc('SelectedToy', i)]}])
    for i in range(len(TOYS))])
toys = node('Toys', 'mc', (0, ROW_Y), (STEP * len(TOYS), PLACE + 20),
            [{'type': 'Animator', 'controller': 'MemoryToyRow'},
             {'type': 'ToyRowOpenLook', 'animator': {'ref': f'{C}/Toys', 'component': 'Animator'}}],
            [shown, covers])

targets = node('Targets', 'tc', (0, -214), (620, 204), [img('ui/panel_small', ray=False)], [
    label('Caption', 'FIND ONE OF THESE', 28, (0, 64), (560, 46), color=INK, outline=None),
    *[node(f'Target {k}', 'mc', (-216 + k * 144, -22), (120, 120), [img('extras/toy_place')],
           [node('Toy', 'mc', (0, 0), (100, 100), [img('extras/toys/' + TOYS[k], preserveAspect=True)])])
      for k in range(4)]])
timer = node('Timer', 'tc', (0, -344), (620, 40), [img(None, '#2b2233d0')], [
    node('Fill', 'mc', (0, 0), (604, 26), [img(None, '#f2b632', fillMethod='Horizontal', fillAmount=0)]),
    node('Frame', 'stretch', comps=[img('ui/bar_frame')])])
score = node('Score', 'tl', (170, -58), (280, 80), [img('ui/badge')], [
    label('Caption', 'SCORE', 26, (-62, 0), (130, 60), color='#ffd23f'),
    label('Value', '0', 42, (66, 0), (130, 70))])
float_text = node('Float Text', 'tl', (370, -58), (140, 70), [txt('+4', 44, '#7bd35a')], active=False)
prize = node('Prize', 'tc', (0, -58), (300, 80), [img('ui/badge')], [
    icon('Coin', 'ui/coin', (-104, 0), 60),
    label('Text', '28 = 2500', 32, (34, 0), (220, 64), color='#ffd23f')])
pause_btn = round_button('Pause Button', 'ui/round_orange', 'ui/pause', [gc('Pause')], (-70, -62), 'tr', 104)
# The score, prize, pause button and clock keep to the screen's safe area (notches).
game_ui = node('Game UI', 'stretch', comps=[{'type': 'SafeArea'}], children=[score, float_text, prize, pause_btn, targets, timer])

hint1 = node('Hint Memorise', 'bc', (0, 70), (980, 80), [img('ui/badge')],
             [label('Text', 'Remember where each toy stands!', 34, (0, 0), (940, 70))])
hint2 = node('Hint Pick', 'bc', (0, 70), (980, 80), [img('ui/badge')],
             [label('Text', 'Tap a box hiding one of the toys above', 34, (0, 0), (940, 70))], active=False)
tutorial_ui = node('Tutorial UI', 'stretch', children=[hint1, hint2])

arrow = node('Help Arrow', 'mc', (place_x(0), ROW_Y + PLACE // 2 + 60), (80, 94), [img('extras/arrow_down')],
             active=False)

pause_panel = node('Pause', 'stretch', active=False, children=[
    dim(),
    node('Panel', 'mc', (0, -20), (760, 440), [img('ui/panel_small', ray=True)], [
        ribbon('PAUSED'),
        button('Resume', 'ui/button_green', 'RESUME', [gc('Pause')], (-170, -20), (300, 100)),
        button('Home', 'ui/button_orange', 'MENU', [gc('LoadScene', 'Menu')], (170, -20), (300, 100)),
        round_button('Sound', 'ui/round_blue', 'ui/sound_on', [gc('TurnSound')], (-80, -150), 'mc', 104),
        round_button('Music', 'ui/round_blue', 'ui/music_on', [gc('TurnMusic')], (80, -150), 'mc', 104)])])

win_dialog = node('Win Dialog', 'stretch', active=False, children=[
    dim(),
    node('Panel', 'mc', (0, -20), (760, 440), [img('ui/panel_small', ray=True)], [
        ribbon('YOU WIN!', 'ui/ribbon_green'),
        label('Text', 'Seven toys found in a row!', 32, (0, 90), (660, 56), color=INK, outline=None),
        icon('Coin', 'ui/coin', (-90, 10), 96),
        label('Coins', '0', 64, (50, 10), (240, 90), color='#ffd23f'),
        button('Again', 'ui/button_green', 'PLAY AGAIN', [gc('ShowDialogWin', False)], (-170, -130), (320, 100), fsize=30),
        button('Home', 'ui/button_orange', 'MENU', [gc('LoadScene', 'Menu')], (170, -130), (320, 100))])])

loading = node('Loading', 'stretch', active=False, children=[
    node('Dim', 'stretch', comps=[img(None, '#1a1424', ray=True)]),
    label('Text', 'LOADING...', 48, (0, 0), (600, 80))])

canvas = {'name': C, 'layer': 'UI',
          'components': [{'type': 'Canvas', 'referenceResolution': [1280, 720]}, {'type': 'RectTransform'}],
          'children': [game_ui, toys, tutorial_ui, arrow, pause_panel, win_dialog, loading]}


def ref(path, comp=None):
    r = {'ref': f'{C}/{path}'}
    if comp:
        r['component'] = comp
    return r


controller = {'name': GC, 'components': [{
    'type': 'PlayerGC',
    'imageTimeTutorial': ref('Game UI/Timer/Fill', 'Image'),
    'objTutorial1': ref('Tutorial UI/Hint Memorise'),
    'objTutorial2': ref('Tutorial UI/Hint Pick'),
    'objToyHide': ref('Toys/Covers'),
    'objToyShow': ref('Toys/Shown'),
    'spritesToy': ['extras/toys/' + t for t in TOYS],
    'ImagesToy': [ref(f'Toys/Shown/Place {i}/Toy', 'Image') for i in range(len(TOYS))],
    'imageToyToFind': [ref(f'Game UI/Targets/Target {k}/Toy', 'Image') for k in range(4)],
    'textScoreGame': ref('Game UI/Score/Value', 'Text'),
    'textCoinGame': ref('Win Dialog/Panel/Coins', 'Text'),
    'objArrowShowToy': ref('Help Arrow'),
    'arrowPos': ref('Help Arrow'),
    'clipWin': 'sfx/coin',
    'clipLose': 'sfx/projectile_blocked',
    'scriptShake': {'ref': 'Main Camera', 'component': 'ShakeCamera'},
    'objPause': ref('Pause'),
    'objFloatText': ref('Game UI/Float Text'),
    'objGameUI': ref('Game UI'),
    'objTutorialUI': ref('Tutorial UI'),
    'objDialog': ref('Win Dialog'),
    'animToy': ref('Toys', 'Animator'),
    'soundImage': ref('Pause/Panel/Sound/Icon', 'Image'),
    'musicImage': ref('Pause/Panel/Music/Icon', 'Image'),
    'soundImageOn': 'ui/sound_on', 'soundImageOff': 'ui/sound_off',
    'musicImageOn': 'ui/music_on', 'musicImageOff': 'ui/music_off',
    'Loading': ref('Loading')}]}

memory = {
    'comment': 'The memory mini-game. Written by tools/generators/extras_content.py.',
    'objects': [
        {'name': 'Main Camera', 'tag': 'MainCamera', 'position': [0, 0, -10],
         'components': [{'type': 'Camera', 'backgroundColor': '#f3e3c3', 'fixedWidth': True},
                        {'type': 'ShakeCamera', 'enabled': False, 'cameraOrigin': [0, 0, -10],
                         'strength': [0.35, 0.25, 0], 'decay': 0.85, 'shakeTime': 0.45}]},
        {'name': 'Sound Manager', 'components': [{
            'type': 'SoundManager', 'musicEnemy1': 'music/menu', 'musicEnemyVolume': 0.45,
            'soundClick': 'sfx/click', 'soundNotEnoughCoin': 'sfx/not_enough_coin',
            'soundVictoryPanel': 'sfx/victory_panel', 'soundVictoryPanel2': 'sfx/victory_panel_2'}]},
        {'name': 'Playroom', 'position': [0, 0, 1],
         'components': [{'type': 'SpriteRenderer', 'sprite': 'extras/playroom', 'sortingLayer': 0}]},
        controller,
        canvas]}
write('content/scenes/memory.json', memory)

write('content/animation/memory_toys.json', {
    'comment': 'The memory game\'s toy row: "Open" pops the new turn\'s toys in. Written by tools/generators/extras_content.py.',
    'clips': [{'name': 'MemoryToys_Rest', 'length': 1, 'loop': True, 'bones': {}},
              {'name': 'MemoryToys_Open', 'length': 0.3, 'loop': False, 'bones': {}}],
    'controllers': [{'name': 'MemoryToyRow',
                     'states': [{'name': 'Rest', 'clip': 'MemoryToys_Rest'}, {'name': 'Open', 'clip': 'MemoryToys_Open'}],
                     'defaultState': 'Rest',
                     'transitions': [{'from': 'Open', 'to': 'Rest', 'atEnd': True}]}]})

# ------------------------------------------------------------------ puzzle
# The puzzle draws above any world art of the scene it is placed in (sorting layers 60-62).
# One tile: a 10 x 10 picture plane that the display scales and textures.
write('content/templates/extras/puzzle_tile.json', {
    'name': 'Puzzle Tile',
    'components': [
        {'type': 'SpriteRenderer', 'size': [10, 10], 'sortingLayer': 62},
        {'type': 'BoxCollider2D', 'size': [10, 10]},
        {'type': 'ST_PuzzleTile', 'myRenderer': {'ref': '.', 'component': 'SpriteRenderer'},
         'myCollider': {'ref': '.', 'component': 'BoxCollider2D'}}]})

def menu_call(node_, path):
    # The close and dialog buttons close the puzzle through the main menu.
    button_ = next(c for c in node_['components'] if c['type'] == 'Button')
    button_['onClick'] = [{'target': {'ref': './Puzzle Canvas/' + path}, 'component': 'MenuCall',
                                          'operation': 'Invoke'}]
    node_['components'].append({'type': 'MenuCall', 'operation': 'OpenPuzzle', 'argument': False})
    return node_


display = {
    'name': 'Puzzle Display',
    'components': [{
        'type': 'ST_PuzzleDisplay',
        **{f'PuzzleImage{i}': f'extras/puzzle/picture_{i}' for i in range(1, 7)},
        'imageBG': {'ref': './Backdrop', 'component': 'SpriteRenderer'},
        **{f'spriteBG{i}': f'extras/puzzle/backdrop_{i}' for i in range(1, 7)},
        'Height': 3, 'Width': 3,
        'PuzzleScale': [0.74, 0.74, 1], 'PuzzlePosition': [0, -0.1, 0],
        'SeperationBetweenTiles': 0.5,
        'Tile': {'template': 'Puzzle Tile'},
        'objDialog': {'ref': './Puzzle Canvas/Dialog'},
        'objDialogRewardCoin': {'ref': './Puzzle Canvas/Dialog/Panel/Reward'}}],
    'children': [{'name': 'Board', 'position': [0, 0, 0.5],
                  'components': [{'type': 'SpriteRenderer', 'sprite': 'extras/puzzle/board', 'sortingLayer': 61}]}]}

def safe(n):
    # Anchored to the screen's safe area (notches, rounded corners) rather than its edges.
    n['components'].append({'type': 'SafeArea'})
    return n


puzzle_canvas = {'name': 'Puzzle Canvas', 'layer': 'UI',
                 'components': [{'type': 'Canvas', 'referenceResolution': [1280, 720], 'sortingOrder': 20},
                                {'type': 'RectTransform'}],
                 'children': [
                     node('Title', 'tc', (0, -58), (640, 100), [img('ui/ribbon')],
                          [node('Text', 'mc', (0, 6), (520, 76), [txt('SLIDING PUZZLE', 44)])]),
                     safe(menu_call(round_button('Close Button', 'ui/round_red', 'ui/close', [], (-78, -70), 'tr', 112), 'Close Button')),
                     safe(node('Hint', 'bc', (0, 48), (900, 66), [img('ui/badge')],
                          [label('Text', 'Tap a tile next to the gap to slide it', 30, (0, 0), (860, 60))])),
                     node('Dialog', 'stretch', active=False, children=[
                         dim(),
                         node('Panel', 'mc', (0, -20), (760, 440), [img('ui/panel_small', ray=True)], [
                             ribbon('SOLVED!', 'ui/ribbon_green'),
                             label('Text', 'Every tile is back in place!', 32, (0, 90), (660, 56), color=INK, outline=None),
                             node('Reward', 'mc', (0, 0), (400, 100), [], [
                                 icon('Coin', 'ui/coin', (-80, 0), 96),
                                 label('Coins', '+500', 64, (60, 0), (240, 90), color='#ffd23f')], active=False),
                             menu_call(button('Ok', 'ui/button_green', 'GREAT!', [], (0, -130), (320, 100)), 'Dialog/Panel/Ok')])])]}

# The panel the main menu opens (placed there as "Puzzle", see docs/menu.md): the backdrop,
# the board with its tiles, the title, the close button and the completion dialog.
write('content/templates/menu/puzzle.json', {
    'name': '[Menu] Puzzle',
    'children': [
        {'name': 'Backdrop', 'position': [0, 0, 1],
         'components': [{'type': 'SpriteRenderer', 'sprite': 'extras/puzzle/backdrop_1', 'sortingLayer': 60}]},
        display,
        puzzle_canvas]})
