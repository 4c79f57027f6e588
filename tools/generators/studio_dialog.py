# Generates content/templates/extras/tarno_dialog.json: the studio dialog of the main
# menu as a self-contained panel (its own canvas, drawn above the menu). Run from the
# project root.
import json, os

OUT = 'content/templates/extras/tarno_dialog.json'
INK = '#2b2233'
CREAM = '#fff3c4'

# Settings the studio may change without touching code.
SETTINGS = {
    'subject': 'Wallward Premium',
    # The language tag (pt-BR or en-US) is appended to this link.
    'storePageUrl': 'https://play.google.com/store/apps/details?id=com.tarnostudio.wallwardtd&hl=',
    'allGamesUrl': 'https://play.google.com/store/apps/developer?id=Tarno+Studio',
    'codeServer': 'https://www.tarnostudio.com',
    'codeTimeout': 10,
    'accessWord': 'TARNO',
    'signInPatience': 15,
    # The hidden command field's words, tested in this order. COINS= and LEVELS= are
    # followed by a number: their lengths (6 and 7) say where the number starts.
    'tfield': 'WIPEALLDATA',
    'tfield2': 'COINS=',
    'tfield3': 'NOADS',
    'tfield4': 'DISCOVERED',
    'tfield5': 'CHALLENGES',
    'tfield6': 'MINIGAMES',
    'tfield7': 'SPECIALS',
    'tfield8': 'LEVELS=',
    'tfield9': 'RESTART',
    'tfield10': 'EPICS',
    'tfield11': 'LEGENDS',
}

STORY_EN = [
 "Far in the northern hills lived a tribe of red-haired folk, distant cousins of the dwarves, proud smiths and fearless fighters. Among them grew up a brave warrior who wore an old amulet of her family around her neck. Its power had slept since a battle fought long before her birth, and no one knew how to wake it.",
 "Endless wars had nearly wiped out the tribe. The few survivors blamed magic for every loss, and the elders banned all spells, charms and relics. When the sleeping amulet began to glow on a winter night, the warrior was accused of black magic and driven out of her home with nothing but her sword and her courage.",
 "Alone in the wild lands, she raised stone upon stone until a great castle stood on the cliffs. Behind its walls she studied the amulet for many years and learned its secret at last: whoever keeps it will never die. The outcast became a queen, and archers from every land came to serve her.",
 "But the secret did not stay hidden. A powerful wizard who can call the strongest warriors of all ages back from their graves now marches on the castle to take the relic for himself. Wave after wave, his armies storm the walls. Stand with the queen, defend the castle and keep the amulet safe!",
]

STORY_PT = [
 "Nas colinas do norte vivia uma tribo de gente ruiva, primos distantes dos anões, ferreiros orgulhosos e lutadores destemidos. Entre eles cresceu uma guerreira muito corajosa que levava no pescoço um velho amuleto da família. O seu poder dormia desde uma batalha travada muito antes do seu nascimento, e ninguém lembrava como despertá-lo.",
 "Guerras longas e sem fim quase destruíram a tribo. Os poucos sobreviventes culparam a magia por cada perda, e os anciões proibiram feitiços, amuletos e relíquias. Quando o amuleto começou a brilhar numa noite de inverno, a guerreira foi acusada de magia negra e expulsa de casa levando apenas a espada e a coragem.",
 "Sozinha nas terras selvagens, ela ergueu pedra sobre pedra até que um grande castelo surgiu sobre os penhascos. Atrás das muralhas estudou o amuleto por muitos anos e descobriu enfim o seu segredo: quem o guarda jamais morrerá. A exilada tornou-se rainha, e arqueiros de todas as terras vieram servi-la em troca de abrigo e de honra.",
 "Mas o segredo não ficou escondido. Um poderoso feiticeiro, capaz de trazer de volta os guerreiros mais fortes de todas as eras, marcha agora contra o castelo para tomar a relíquia. Onda após onda, o seu exército ataca as muralhas. Fique ao lado da rainha, defenda o castelo e proteja o amuleto!",
]

PT = {
    'STORY': 'HISTÓRIA', 'RATE': 'AVALIAR', 'MORE GAMES': 'MAIS JOGOS', 'SHARE': 'COMPARTILHAR',
    'CLOUD SAVE': 'SALVAR NA NUVEM', 'CODE': 'CÓDIGO', 'OK': 'OK', 'BACK': 'VOLTAR', 'INFO': 'INFO',
    'Cloud save is not available on this device.': 'Salvar na nuvem não está disponível neste aparelho.',
    'No internet connection. Please try again later.': 'Sem conexão com a internet. Tente novamente mais tarde.',
    'Signing in is taking a while. Please try again later.': 'O login está demorando. Tente novamente mais tarde.',
    'Made by Tarno Studio. Thank you for playing!': 'Feito pela Tarno Studio. Obrigado por jogar!',
}

AN = {'tl': ([0, 1], [0, 1]), 'tc': ([.5, 1], [.5, 1]), 'tr': ([1, 1], [1, 1]),
      'ml': ([0, .5], [0, .5]), 'mc': ([.5, .5], [.5, .5]), 'mr': ([1, .5], [1, .5]),
      'bl': ([0, 0], [0, 0]), 'bc': ([.5, 0], [.5, 0]), 'br': ([1, 0], [1, 0])}


def rt(anchor='mc', pos=(0, 0), size=(100, 100)):
    if anchor == 'stretch':
        return {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]}
    amin, amax = AN[anchor]
    return {'type': 'RectTransform', 'anchorMin': amin, 'anchorMax': amax, 'pivot': [.5, .5],
            'anchoredPosition': list(pos), 'sizeDelta': list(size)}


def node(name, anchor='mc', pos=(0, 0), size=(100, 100), comps=(), children=(), active=True):
    n = {'name': name, 'layer': 'UI', 'components': [rt(anchor, pos, size)] + list(comps)}
    if children: n['children'] = list(children)
    if not active: n['active'] = False
    return n


def img(sprite=None, color=None, ray=False):
    c = {'type': 'Image', 'raycastTarget': ray}
    if sprite: c['sprite'] = 'ui/' + sprite
    if color: c['color'] = color
    return c


def txt(text, size=36, color=CREAM, align='MiddleCenter', bold=True, outline=INK):
    c = {'type': 'Text', 'text': text, 'fontSize': size, 'color': color, 'bold': bold, 'alignment': align}
    if outline: c['outlineColor'] = outline
    return c


def label(name, text, size=36, pos=(0, 0), wh=(600, 60), anchor='mc', active=True, **kw):
    comps = [txt(text, size, **kw)]
    if text in PT: comps.append({'type': 'TextTranslation', 'portuguese': PT[text]})
    return node(name, anchor, pos, wh, comps, active=active)


def act(op, arg=None):
    a = {'target': {'ref': '.'}, 'component': 'TarnoDialog', 'operation': op}
    if arg is not None: a['argument'] = arg
    return a


def button(name, sprite, caption, actions, pos, size=(360, 100), anchor='mc', active=True, fsize=38, extra=()):
    kids = [label('Label', caption, fsize, (0, 4), (size[0] - 30, size[1] - 16))] if caption else []
    return node(name, anchor, pos, size, [img(sprite, ray=True), {'type': 'Button', 'onClick': list(actions)}],
                kids + list(extra), active)


def icon(name, sprite, pos, size=64, active=True):
    return node(name, 'mc', pos, (size, size), [img(sprite)], active=active)


def ref(path, component=None):
    r = {'ref': './' + path}
    if component: r['component'] = component
    return r


def field(name, pos, size, placeholder, on_change=None, on_end=None, limit=20, visible=True, fsize=40):
    f = {'type': 'InputField', 'placeholder': placeholder, 'characterLimit': limit, 'fontSize': fsize}
    if on_change: f['onValueChanged'] = [act(on_change)]
    if on_end: f['onEndEdit'] = [act(on_end)]
    if not visible:
        f['textColor'] = '#00000000'
        f['placeholderColor'] = '#00000000'
        f['normalColor'] = '#ffffff00'
    return node(name, 'mc', pos, size, [img(None, '#fff3c4' if visible else '#ffffff00', ray=True), f])


def dialog():
    title = label('Title', 'TARNO STUDIO', 64, (0, 388), (900, 100))
    later = label('TextInfoLater', 'Signing in is taking a while. Please try again later.', 36, (0, 388), (1300, 100),
                  active=False)
    version = label('TextVersion', 'Version: ', 34, (-520, -425), (460, 60), align='MiddleLeft', bold=False,
                    color=INK, outline=None)
    close = node('CloseButton', 'mc', (740, 400), (110, 110), [img('round_red', ray=True),
                 {'type': 'Button', 'onClick': [act('CloseTARNODialog')]}], [icon('Icon', 'close', (0, 0), 64)])
    row1 = [button('StoryButton', 'button_blue', 'STORY', [act('showTextPlot', True)], (-570, 220)),
            button('RateButton', 'button_green', 'RATE', [act('myRateUs')], (-190, 220)),
            button('MoreGamesButton', 'button_green', 'MORE GAMES', [act('myMoreGames')], (190, 220)),
            button('ShareButton', 'button_orange', 'SHARE', [act('myShare')], (570, 220))]
    save = button('SaveButton', 'button_blue', 'CLOUD SAVE', [act('MyGCSave')], (-380, 60), (500, 110), extra=[
        icon('ProgressSave', 'clock', (290, 0), 70, active=False),
        icon('WarningSave', 'cloud_off' if False else 'close', (290, 0), 70),
        icon('SuccessSave', 'star', (290, 0), 70, active=False)])
    code = button('CodeToggle', 'button_orange', 'CODE', [act('setShowToolsCode')], (380, 60), (500, 110))
    code_field = field('InputCode', (-120, -110), (720, 100), 'MAGIC WORD...', on_change='OnValueChangedToCode',
                       limit=16)
    code_field['active'] = False
    code_ok = button('CodeButton', 'button_green', 'OK', [act('MyLoadCode'), act('GetText')], (380, -110),
                     (260, 100), active=False)
    info = label('TextInfo', '', 40, (0, -220), (900, 70), active=False, color='#ffd23f')
    more = button('MoreButton', 'button_blue', 'INFO', [act('MyShowMore')], (560, -300), (300, 90))
    less = node('LessPanel', 'mc', (0, -300), (1500, 110), [img('badge')], [
        label('Credits', 'Made by Tarno Studio. Thank you for playing!', 36, (-120, 0), (1150, 90)),
        button('LessButton', 'button_blue', 'OK', [act('MyShowLess')], (600, 0), (220, 90))], active=False)
    save_msg = node('SaveMsg', 'mc', (0, -40), (1300, 420), [img('panel_small', ray=True)], [
        label('TextMsgSupported', 'Cloud save is not available on this device.', 40, (0, 60), (1100, 160)),
        label('TextMsgInternet', 'No internet connection. Please try again later.', 40, (0, 60), (1100, 160),
              active=False),
        button('OkButton', 'button_green', 'OK', [act('MyShowLessSave')], (0, -120), (260, 100))], active=False)
    # A hidden field in the lower right corner: only the studio knows to tap it.
    commands = field('CommandField', (700, -405), (240, 90), '', on_end='toField', limit=32, visible=False)
    # The story page covers the front page (and takes its taps) while it shows.
    story_text = txt('', 34, color=INK, align='UpperLeft', bold=False, outline=None)
    story_text['lineSpacing'] = 0.92
    back = button('BackButton', 'button_blue', 'BACK', [act('showTextPlot', False)], (0, -428), (300, 84),
                  active=False)
    story = node('TextPlot', 'stretch', comps=[img('panel_large', ray=True)], children=[
        node('Story', 'mc', (0, 30), (1500, 820), [story_text])], active=False)
    panel = node('Panel', 'mc', (0, 0), (1640, 960), [img('panel_large', ray=True)],
                 [title, later] + row1 + [save, code, code_field, code_ok, info, more, less, version,
                                          commands, story, back, save_msg, close])

    dialog_fields = dict(SETTINGS)
    dialog_fields.update({
        'type': 'TarnoDialog',
        'storyEnglish': '\n\n'.join(STORY_EN),
        'storyPortuguese': '\n\n'.join(STORY_PT),
        'textVersion': ref('Panel/TextVersion', 'Text'),
        'ifield': ref('Panel/CommandField', 'InputField'),
        'objButtonMore': ref('Panel/MoreButton'), 'objButtonLess': ref('Panel/LessPanel'),
        'objButtonCode': ref('Panel/CodeButton'), 'objInputCode': ref('Panel/InputCode'),
        'textInput': ref('Panel/InputCode', 'InputField'), 'textInfo': ref('Panel/TextInfo', 'Text'),
        'objTittle': ref('Panel/Title'), 'objButtonBack': ref('Panel/BackButton'),
        'objTextPlot': ref('Panel/TextPlot'), 'textPlot': ref('Panel/TextPlot/Story', 'Text'),
        'objSaveMsg': ref('Panel/SaveMsg'), 'objTextMsgSupported': ref('Panel/SaveMsg/TextMsgSupported'),
        'objTextMsgInternet': ref('Panel/SaveMsg/TextMsgInternet'),
        'imgProgressSave': ref('Panel/SaveButton/ProgressSave'),
        'imgWarningSave': ref('Panel/SaveButton/WarningSave'),
        'imgSuccessSave': ref('Panel/SaveButton/SuccessSave'),
        'objTextInfoLater': ref('Panel/TextInfoLater'),
        'buttonSave': ref('Panel/SaveButton', 'Button'),
    })
    return {
        'name': 'TarnoDialog', 'layer': 'UI', 'active': False,
        'components': [
            {'type': 'Canvas', 'referenceResolution': [1920, 1080], 'matchWidthOrHeight': 0.5, 'sortingOrder': 30},
            {'type': 'RectTransform'},
            dialog_fields,
        ],
        'children': [node('Dim', 'stretch', comps=[img(None, '#1a1424c0', ray=True)]), panel],
    }


if __name__ == '__main__':
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, 'w') as fh:
        json.dump(dialog(), fh, indent=1, ensure_ascii=False)
        fh.write('\n')
