# Generates content/scenes/tutorial.json, the "Tutorial" scene: the shared battle
# (content/scenes/battle.json, itself written by tools/battle_content/gen.py) with the
# guide of the first battle in front of it and its overlay on top. Rerun after the
# battle scene changes; a test checks that the battle part is the same.
import json
BATTLE = 'content/scenes/battle.json'
OUT = 'content/scenes/tutorial.json'
INK = '#2b2233'
UI = '[UI] Battle Interface/UI/'

def rt(anchor, pos, size, pivot):
    a = {'tc': [.5, 1], 'mc': [.5, .5], 'bc': [.5, 0]}[anchor]
    return {'type': 'RectTransform', 'anchorMin': a, 'anchorMax': a, 'pivot': pivot, 'anchoredPosition': list(pos), 'sizeDelta': list(size)}

def text(t, size):
    return {'type': 'Text', 'text': t, 'fontSize': size, 'color': '#fff3c4', 'bold': True, 'alignment': 'MiddleCenter',
            'wrap': True, 'outlineColor': INK}

def guide():
    r = lambda p, c=None: dict({'ref': p}, **({'component': c} if c else {}))
    return {'name': 'Tutorial Guide', 'components': [{
        'type': 'TutorialGuide',
        'boosterButton': r(UI + 'BoosterBomb'), 'boosterGauge': r(UI + 'BoosterBomb/Gauge', 'Image'),
        'arrowRain': r(UI + 'ArrowRainButton', 'ArrowRainBtn'), 'boostButton': r(UI + 'Actions/BoostButton'),
        'boostItems': r(UI + 'BoostPanel/Items'), 'boostFirstItem': r(UI + 'BoostPanel/Items/Double'),
        'hintPartialAuto': r(UI + 'Tutorial25Idle'), 'hintBoost': r(UI + 'BoostPanel/BoostHint'),
        'hand': r('Tutorial Overlay/Hand', 'RectTransform'), 'line': r('Tutorial Overlay/Line/Text', 'Text'),
        'linePanel': r('Tutorial Overlay/Line'), 'endPanel': r('Tutorial Overlay/End')}]}

def overlay():
    line = {'name': 'Line', 'layer': 'UI', 'components': [rt('tc', (0, -250), (1300, 100), [.5, 1]),
            {'type': 'Image', 'sprite': 'ui/badge', 'raycastTarget': False}],
            'children': [{'name': 'Text', 'layer': 'UI', 'components': [
                {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [-40, 0]}, text('', 40)]}]}
    hand = {'name': 'Hand', 'layer': 'UI', 'components': [rt('mc', (0, 0), (110, 136), [.55, 0]),
            {'type': 'Image', 'sprite': 'menu/hand', 'raycastTarget': False}]}
    end = {'name': 'End', 'layer': 'UI', 'active': False, 'components': [
        {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
        {'type': 'Image', 'color': '#1a1424b0', 'raycastTarget': True}], 'children': [
        {'name': 'Panel', 'layer': 'UI', 'components': [rt('mc', (0, 0), (1000, 520), [.5, .5]),
         {'type': 'Image', 'sprite': 'ui/panel_small', 'raycastTarget': True}], 'children': [
            {'name': 'Title', 'layer': 'UI', 'components': [rt('mc', (0, 130), (900, 100), [.5, .5]),
             dict(text('WELL DONE! YOU ARE READY.', 52), color=INK, outlineColor=[0, 0, 0, 0])]},
            {'name': 'Body', 'layer': 'UI', 'components': [rt('mc', (0, 20), (880, 110), [.5, .5]),
             dict(text('NOW WIN THE LEVELS OF THE MAP, ONE WORLD AFTER ANOTHER.', 38), color=INK, outlineColor=[0, 0, 0, 0], bold=False)]},
            {'name': 'Menu', 'layer': 'UI', 'components': [rt('mc', (0, -150), (420, 110), [.5, .5]),
             {'type': 'Image', 'sprite': 'ui/button_green', 'raycastTarget': True},
             {'type': 'Button', 'onClick': [{'target': {'ref': 'Tutorial Guide'}, 'component': 'TutorialGuide', 'operation': 'BackToMenu'}]}],
             'children': [{'name': 'Label', 'layer': 'UI', 'components': [
                 {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]}, text('TO THE MENU', 44)]}]}]}]}
    return {'name': 'Tutorial Overlay', 'layer': 'UI', 'components': [
        {'type': 'Canvas', 'referenceResolution': [1920, 1080], 'matchWidthOrHeight': 0.5, 'sortingOrder': 30},
        {'type': 'RectTransform'}], 'children': [line, hand, end]}

battle = json.load(open(BATTLE))
scene = {'comment': 'The guided first battle. Written by tools/generators/tutorial_scene.py from the shared battle scene.',
         'objects': [guide()] + battle['objects'] + [overlay()]}
with open(OUT, 'w') as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
print('ok')
