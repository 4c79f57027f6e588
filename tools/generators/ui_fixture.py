import json
def sprite(name, pos, sprite, size=None, layer=0, order=0, **kw):
    c = {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingLayer': layer, 'order': order}
    if size: c['size'] = size
    c.update(kw)
    o = {'name': name, 'position': pos, 'components': [c]}
    return o
scene = {'comment': 'A small battle for the interface tests and screenshots: a wall, an archer command, a long wave without enemy templates (it still counts towards the progress bar) and the battle interface.',
 'fixture': True,
 'objects': [
  {'name': 'Main Camera', 'tag': 'MainCamera', 'position': [0, 0, -10],
   'components': [{'type': 'Camera', 'fixedWidth': True, 'backgroundColor': '#7fb2d9'}]},
  {'name': 'SoundManager', 'components': [{'type': 'SoundManager'}]},
  {'name': 'GameManager', 'components': [{'type': 'GameManager'}]},
  {'name': 'World', 'children': [
    sprite('Sky', [0, 1.2, 0], 'demo/sky', [18, 8], 0, textureOffset=[0.35, 0]),
    sprite('Hills', [0, -2.1, 0], 'demo/hills', [18, 3], 10, textureOffset=[0.2, 0], textureScale=[1.5, 1]),
    sprite('Ground', [0, -4.1, 0], 'demo/ground', [18, 2], 10, 1, textureScale=[9, 1]),
    sprite('Archer 1', [-7.4, 0.3, 0], 'demo/archer', None, 30),
    sprite('Archer 2', [-6.5, 0.3, 0], 'demo/archer', None, 30, 1),
    sprite('Skeleton 1', [1.5, -2.45, 0], 'demo/skeleton', None, 30, flipX=True),
    sprite('Skeleton 2', [3.2, -2.45, 0], 'demo/skeleton', None, 30, flipX=True, color=[0.8, 1, 0.8, 1]),
    sprite('Skeleton 3', [4.6, -2.45, 0], 'demo/skeleton', None, 30, flipX=True),
  ]},
  {'name': 'Fortress', 'position': [-7, -1.55, 0],
   'components': [{'type': 'SpriteRenderer', 'sprite': 'demo/fortress', 'sortingLayer': 20}, {'type': 'TheFortrest'}]},
  {'name': 'ArcherManager', 'components': [{'type': 'ArcherManager',
      'imageBoosterSkill': {'ref': '[UI] Battle Interface/UI/BoosterBomb/Gauge'},
      'imageBoosterShield': {'ref': '[UI] Battle Interface/UI/BoosterShield/Gauge'},
      'imageBoosterSlow': {'ref': '[UI] Battle Interface/UI/BoosterSlow/Gauge'},
      'imageBoosterDamage': {'ref': '[UI] Battle Interface/UI/BoosterDamage/Gauge'},
      'imageBoosterArcher': {'ref': '[UI] Battle Interface/UI/BoosterArcher/Gauge'}}]},
  {'name': 'LevelEnemyManager', 'position': [7, -2, 0],
   'components': [{'type': 'LevelEnemyManager', 'spawnPosition': [7, -3.1],
                   'EnemyWaves': [{'wait': 1, 'enemySpawns': [{'wait': 0, 'numberEnemy': 30, 'rate': 3}]}]}]},
  {'name': 'Fade', 'layer': 'UI', 'components': [
      {'type': 'Canvas', 'referenceResolution': [1920, 1080], 'sortingOrder': 100}, {'type': 'RectTransform'},
      {'type': 'CanvasGroup', 'alpha': 0, 'interactable': False, 'blocksRaycasts': False},
      {'type': 'BlackScreenUI', 'canvas': {'ref': 'Fade'}, 'image': {'ref': 'Fade/Black'}}],
   'children': [{'name': 'Black', 'layer': 'UI', 'components': [
      {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
      {'type': 'Image', 'color': [0, 0, 0, 1], 'raycastTarget': False}]}]},
  {'template': '[UI] Battle Interface'},
 ]}
json.dump(scene, open('content/scenes/ui_fixture.json', 'w'), indent=1)
