// The main menu: creation (progress-dependent unlocks and badges, the reset of the
// kind-of-battle keys, the cloud start), the frame (first cloud contact, coins, back
// key, cooldowns, the return-to-map flags) and the registration of fields and buttons.
#include "meta/main_menu_home_scene.h"

#include <string>

#include "core/battle_kind_keys.h"
#include "core/global_value.h"
#include "meta/menu_cloud_service.h"
#include "meta/menu_cooldown.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// Tests the whole hierarchy, so an object that is switched on under a hidden parent does not count
// as showing. A reference that is not set gives false, which lets BackKey and Update test panels
// without a null check of their own.
bool Showing(const ww::Ref<ww::GameObject>& o) { return o && o->activeInHierarchy(); }
// Unset references are skipped, so a scene that leaves out an optional panel still runs the code
// below.
void Show(const ww::Ref<ww::GameObject>& o, bool on = true) {
  if (o) o->SetActive(on);
}
void Hide(const ww::Ref<ww::GameObject>& o) { Show(o, false); }
// A missing key reads as 0, the same as a key created with CreateIfAbsent. Tests for 1 therefore
// give the same answer before and after the key exists.
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
int Pref(const std::string& key) { return ww::prefs().GetInt(key, 0); }
void SetPref(const char* key, int v) { ww::prefs().SetInt(key, v); }
// Stored progress is kept: 0 is written just where no value exists, so running this at every
// creation of the menu resets nothing.
void CreateIfAbsent(const std::string& key) {
  if (!ww::prefs().HasKey(key)) ww::prefs().SetInt(key, 0);
}
// An empty sprite name means "not configured" and keeps the picture the image already has, instead
// of blanking it.
void SetSprite(const ww::Ref<ww::Image>& img, const std::string& sprite) {
  if (img && !sprite.empty()) img->sprite = sprite;
}
// Changes interactable alone. The enabled state of the button component is a separate switch,
// which RefreshModeUnlocks sets as well.
void EnableButton(const ww::Ref<ww::Button>& b, bool on) {
  if (b) b->interactable = on;
}
void EnableAnim(const ww::Ref<ww::Animator>& a, bool on) {
  if (a) a->SetEnabled(on);
}
}  // namespace

// Sets the menu from stored progress in one pass. Most steps here just switch things on or mark
// them as won, so the scene has to start in its locked, unwon look. Update continues from this
// state, for example by counting down the cooldowns that are only marked as running here.
void MainMenuHomeScene::Awake() {
  Instance = this;
  Hide(Loading);
  Hide(MapUI);
  Hide(ShopUI);

  // The reset comes at creation, before a button can be pressed. The LoadScene... methods then
  // write the keys of the chosen battle kind, so they start from the reset state and not from what
  // the previous battle left.
  ResetBattleKindKeys(ww::prefs());

  for (const char* k : {keys::finishMiniGameMemory, keys::finishMiniGameDodge}) CreateIfAbsent(k);
  // The second argument hides the image as well as showing it: any value other than 1 switches it
  // off, whatever the scene had.
  Show(imageFinishMiniGameMemory, Pref(keys::finishMiniGameMemory) == 1);
  Show(imageFinishMiniGameDodge, Pref(keys::finishMiniGameDodge) == 1);
  for (const char* k : {keys::PassedDiscoveredLevel1, keys::PassedDiscoveredLevel2, keys::isTutorialChallenge})
    CreateIfAbsent(k);
  for (int i = 1; i <= 6; ++i) CreateIfAbsent("Challenge" + std::to_string(i));
  // The test is inverted: the button is offered until the key holds 1, and a stored 1 hides it
  // from the start.
  Show(objButtonRemoveAd, Pref(keys::removeInterstitialAds) != 1);

  struct MiniGame {
    const char* done;
    ww::Ref<ww::Button> button;
    ww::Ref<ww::Animator> anim;
    ww::Ref<ww::Text> text;
  };
  for (const MiniGame& g :
       {MiniGame{keys::miniGameMemoryDone, buttonMiniGameMemory, animMiniGameMemory, textTimeMiniGameMemory},
        MiniGame{keys::miniGameDodgeDone, buttonMiniGameDodge, animMiniGameDodge, textTimeMiniGameDodge}}) {
    // A done value of 1 means the cooldown is still recorded as running. Its end time is not
    // checked here: the button is locked first, and UpdateCooldown frees it again in Update if the
    // time has already passed.
    if (Pref(g.done) != 1) continue;
    EnableButton(g.button, false);
    EnableAnim(g.anim, false);
    if (g.button) {
      if (auto* img = g.button->gameObject()->GetComponent<ww::Image>()) SetSprite(img, imageButtonOff);
      // With the animator switched off nothing animates the button any more, so its scale is set
      // to 1 here and not left at whatever value it had.
      g.button->transform().setLocalScale({1, 1, 1});
    }
    // The real remaining time replaces this on the next frame.
    if (g.text) g.text->text = "12:00:00";
  }

  RefreshBadges();
  RefreshModeUnlocks();
  // This runs before the epic and legendary tutorial keys are created further down. The order does
  // no harm, because a missing key reads as 0 and 0 is also the value it is created with.
  RefreshModeTutorials();

  CreateIfAbsent(keys::ChallengeHiddenLevel);
  if (Pref(keys::ChallengeHiddenLevel) == 1) SetSprite(imageToButtonChallenge, spriteStar);
  CreateIfAbsent(keys::EndlessGoal);

  IMenuCloudService& cloud = MenuCloud();
  // The service is started before any other call to it. Sign-in follows only if the player's
  // automatic login key is 1.
  cloud.StartService();
  CreateIfAbsent(keys::IsFirstLoginInTheCloud);
  CreateIfAbsent(keys::IsLoginAuto);
  if (Pref(keys::IsLoginAuto) == 1) {
    cloud.SignInAuto();
    // The save is requested when two things hold right after the sign-in call: the player is
    // authenticated, and the first-contact key is 1. While that key is 0 the player has not yet
    // answered the dialog about existing data, so nothing is saved from here.
    if (cloud.isAuthenticated() && Pref(keys::IsFirstLoginInTheCloud) == 1) cloud.SaveSavedGameGC();
  }

  CreateIfAbsent(keys::isTutorialEpic);
  for (int i = 1; i <= 5; ++i) CreateIfAbsent("Epic" + std::to_string(i));
  CreateIfAbsent(keys::EpicSpecial);
  // Starts true and is cleared by the first key that is not 1. With Epic1 to Epic4 won and Epic5
  // at 0, four success marks appear and the special level stays locked.
  bool allEpic = true;
  for (int i = 0; i < 5; ++i) {
    const bool won = Pref("Epic" + std::to_string(i + 1)) == 1;
    allEpic = allEpic && won;
    // The keys count from 1 and the list from 0, so Epic1 belongs to entry 0. A list that is too
    // short loses its mark but does not affect allEpic, which depends on the keys alone.
    if (won && size_t(i) < objImageSuccess.size()) Show(objImageSuccess[size_t(i)]);
  }
  if (allEpic) {
    Hide(objImageLockEpicSpecial);
    // Index 5 is the sixth portal, the one after the five that belong to the normal epic levels.
    if (objPortals.size() > 5) Show(objPortals[5]);
    Show(objButtonEpicSpecial);
  }
  if (Pref(keys::EpicSpecial) == 1) {
    // Hide must come before Show. With seven portals, entry 5 gives way to entry 6. With exactly
    // six, both lines mean the same object, and the later Show leaves it visible; the reverse
    // order would hide it.
    if (objPortals.size() > 5) Hide(objPortals[5]);
    if (!objPortals.empty()) Show(objPortals.back());
  }

  CreateIfAbsent(keys::isTutorialLegendary);
  for (int i = 1; i <= 4; ++i) CreateIfAbsent("Legendary" + std::to_string(i));
  CreateIfAbsent(keys::LegendarySpecial);
  bool allLegendary = true;
  // Same scheme as the epic block with one level fewer: four wins open the special level, and its
  // portal is entry 4.
  for (int i = 0; i < 4; ++i) {
    const bool won = Pref("Legendary" + std::to_string(i + 1)) == 1;
    allLegendary = allLegendary && won;
    if (won && size_t(i) < objImageSuccessLegendary.size()) Show(objImageSuccessLegendary[size_t(i)]);
  }
  if (allLegendary) {
    Hide(objImageLockLegendarySpecial);
    if (objPortalsLegendary.size() > 4) Show(objPortalsLegendary[4]);
    Show(objButtonLegendarySpecial);
  }
  if (Pref(keys::LegendarySpecial) == 1) {
    // The order matters here too: in a list of five, entry 4 is also the last entry, and it has to
    // end up shown.
    if (objPortalsLegendary.size() > 4) Hide(objPortalsLegendary[4]);
    if (!objPortalsLegendary.empty()) Show(objPortalsLegendary.back());
  }
}

// Marks wins and does not take marks back, so a key that returns to 0 keeps its badge until the
// scene is created again. The victory objects need all six challenge keys at 1, however many
// warrior images the scene lists.
void MainMenuHomeScene::RefreshBadges() {
  bool all = true;
  for (size_t i = 0; i < 6; ++i) {
    const bool won = Pref("Challenge" + std::to_string(i + 1)) == 1;
    all = all && won;
    if (won && i < imageWarrior.size()) SetSprite(imageWarrior[i], spriteWarriorOn);
  }
  if (all) {
    Show(objVictory);
    Show(objVictory2);
  }
  if (Pref(keys::PassedDiscoveredLevel1) == 1) SetSprite(imageHiddenLevel1, spriteHiddenLevelCompleted);
  if (Pref(keys::PassedDiscoveredLevel2) == 1) SetSprite(imageHiddenLevel2, spriteHiddenLevelCompleted);
}

// Opens modes and does not lock them; the locked look comes from the scene. Each limit is
// exclusive and tested on its own: at 60 the challenge button stays locked, at 61 it opens, and at
// 141 all three modes are open.
void MainMenuHomeScene::RefreshModeUnlocks() {
  const int reached = GlobalValue::LevelPass();
  auto unlock = [this](const ww::Ref<ww::Animator>& anim, const ww::Ref<ww::Button>& button) {
    EnableAnim(anim, true);
    if (button) {
      // Both switches are needed, since a button may be locked by a disabled component, by
      // interactable being false, or by both.
      button->SetEnabled(true);
      button->interactable = true;
      // All three modes use the same "on" picture, imageButtonChallengeOn; there is no separate
      // field for epic or legendary.
      if (auto* img = button->gameObject()->GetComponent<ww::Image>()) SetSprite(img, imageButtonChallengeOn);
      // The "win level N" note under a locked button goes with the lock.
      if (ww::Transform* lock = button->transform().Find("Lock")) lock->gameObject()->SetActive(false);
    }
  };
  if (reached > 60) {
    unlock(animButtonChallenge, buttonChallenge);
    if (imageToButtonChallenge) imageToButtonChallenge->SetEnabled(true);
  }
  if (reached > 94) unlock(animButtonEpic, buttonEpic);
  if (reached > 140) unlock(animButtonLegendary, buttonLegendary);
}

// Each key has three states: 0 hides the tutorial objects, 1 shows them, and any other value
// leaves them alone. A new value for one of these keys therefore falls into the "seen" case unless
// it is handled here.
void MainMenuHomeScene::RefreshModeTutorials() {
  struct Tut {
    const char* key;
    std::vector<ww::Ref<ww::GameObject>> objs;
  };
  for (const Tut& t :
       {Tut{keys::isTutorialChallenge,
            {objTutorialToShowChallende_1, objTutorialToShowChallende_2, objTutorialToShowChallende_3,
             objTutorialToShowChallende_4}},
        Tut{keys::isTutorialEpic, {objTutorialToShowEpic_1, objTutorialToShowEpic_2}},
        Tut{keys::isTutorialLegendary,
            {objTutorialToShowLegendary_1, objTutorialToShowLegendary_2, objTutorialToShowLegendary_3}}}) {
    const int v = Pref(t.key);
    if (v != 0 && v != 1) continue;  // seen: the scene's own state stays
    for (const auto& o : t.objs) Show(o, v == 1);
  }
}

// Applies the three-state rule of RefreshModeTutorials to the challenge objects alone, so the epic
// and legendary tutorials keep their state.
void MainMenuHomeScene::RefreshChallengeTutorial() {
  const int v = Pref(keys::isTutorialChallenge);
  if (v != 0 && v != 1) return;
  for (const auto& o : {objTutorialToShowChallende_1, objTutorialToShowChallende_2, objTutorialToShowChallende_3,
                        objTutorialToShowChallende_4})
    Show(o, v == 1);
}

// Closes the maps before the first frame. ReturnToMap opens a map from Update, so the hiding has
// to be finished by then or it would close the map just opened.
void MainMenuHomeScene::Start() {
  Hide(objChallengeMapButtons);
  Hide(objChallengeMap);
  Hide(MapUI);
  Hide(MapLegendaryUI);
  Hide(MapEpicUI);
  // The time scale is shared by all scenes, so whatever value the last one left is set back to
  // normal speed.
  ww::Time::setTimeScale(1);
  RefreshSoundDisplay();
}

// Clears the shared pointer only while it still names this object. If a new menu has already
// registered itself in Awake, the late destruction of the old one must not erase it.
void MainMenuHomeScene::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// Derives icons and volumes from the stored settings, so callers change the setting and then call
// this. Update calls it too, which means a volume set elsewhere is overwritten in the next frame
// while the menu runs.
void MainMenuHomeScene::RefreshSoundDisplay() {
  if (soundImage) soundImage->sprite = GlobalValue::isSound() ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic() ? musicImageOn : musicImageOff;
  SoundManager::SoundVolume(GlobalValue::isSound() ? 1.0f : 0.0f);
  auto* sound = SoundManager::Instance.get();
  // Music that is on takes its level from the sound manager's musicEnemyVolume, or 0.5 when there
  // is no manager. Music that is off is set to 0.
  SoundManager::MusicVolume(GlobalValue::isMusic() ? (sound ? sound->musicEnemyVolume : 0.5f) : 0.0f);
}

// The setting is flipped first and the volume refreshed from it, so the test below sees the new
// state. The click is heard when sound is switched on and stays silent when it is switched off.
void MainMenuHomeScene::TurnSound() {
  GlobalValue::isSound(!GlobalValue::isSound());
  RefreshSoundDisplay();
  if (SoundManager::SoundVolume() == 1)
    if (auto* sound = SoundManager::Instance.get()) sound->ClickBut();
}

void MainMenuHomeScene::TurnMusic() {
  GlobalValue::isMusic(!GlobalValue::isMusic());
  RefreshSoundDisplay();
}

// The order within a frame counts. The back key comes before the two dialog checks, so a shop or
// map it closes takes its dialog along in the same frame. ReturnToMap comes last, after the rows
// of the home screen have been settled.
void MainMenuHomeScene::Update() {
  if (Pref(keys::IsFirstLoginInTheCloud) == 0) FirstCloudContact();

  // The member flag makes this run once per menu, in the first frame that finds the key at 1. That
  // covers a purchase made while the menu is open as well as one stored earlier.
  if (isDisableButtonRemoveAd && Pref(keys::removeInterstitialAds) == 1) {
    isDisableButtonRemoveAd = false;
    Hide(objButtonRemoveAd);
    Hide(objDialogRemoveAd);
    Show(objButtonRemoveAdLevel);
    // Only the home screen shows its rows: a menu opening onto a map keeps them hidden.
    if (!Showing(objButtons3) && !Showing(MapUI) && !Showing(MapEpicUI) && !Showing(MapChallendeUI) &&
        !Showing(MapLegendaryUI)) {
      Show(objButtons1);
      Show(objButtons2);
    }
  }
  RefreshSoundDisplay();
  const std::string coins = std::to_string(GlobalValue::SavedCoins());
  for (auto& t : coinTxt)
    if (t) t->text = coins;

  BackKey();

  if (!Showing(ShopUI)) Hide(objDialogGetCoin);
  if (!Showing(MapUI)) Hide(objDialogMap);

  // The done key guards the call: once UpdateCooldown has set it to 0, the finished cooldown costs
  // nothing more than this test.
  if (Pref(keys::miniGameMemoryDone) == 1)
    UpdateCooldown(keys::miniGameMemoryDate, keys::miniGameMemoryDone, buttonMiniGameMemory, animMiniGameMemory,
                   textTimeMiniGameMemory);
  if (Pref(keys::miniGameDodgeDone) == 1)
    UpdateCooldown(keys::miniGameDodgeDate, keys::miniGameDodgeDone, buttonMiniGameDodge, animMiniGameDodge,
                   textTimeMiniGameDodge);

  ReturnToMap();
}

// Runs each frame until the first-contact key becomes 1, which both answers of the dialog write.
// It has two stages: one load request as soon as the player is authenticated, and later, when the
// service reports existing data, the dialog.
void MainMenuHomeScene::FirstCloudContact() {
  IMenuCloudService& cloud = MenuCloud();
  if (isLoadSavedGameGC && cloud.isAuthenticated()) {
    // Cleared before the call so that the following frames do not ask for the same load again.
    isLoadSavedGameGC = false;
    cloud.LoadSavedGameGC();
  }
  if (cloud.IsFirstCheckDataExist()) {
    // The service's flag is taken down at once; otherwise the panels would be closed and the
    // dialog reopened in every frame.
    cloud.ClearFirstCheckDataExist();
    // The menu canvas is brought back and the other panels are closed first, so the dialog does
    // not share the screen with a map, the shop or the puzzle.
    Show(objCanvasMenu);
    Hide(objCanvasPuzzle);
    Hide(objButtonMain);
    Hide(MapChallendeUI);
    Hide(MapEpicUI);
    Hide(MapLegendaryUI);
    Hide(objTarnoDialog);
    Hide(objQuitDialog);
    Hide(MapUI);
    Hide(ShopUI);
    Show(objDialogDataExist);
  }
}

// The answer that takes the cloud data. Both buttons are locked first so that a second press
// cannot start another answer, and the key ends the polling in FirstCloudContact. Authentication
// is checked again because it may have changed while the dialog was open.
void MainMenuHomeScene::MyLoadSavedGameGC() {
  EnableButton(buttonDataExistClose, false);
  EnableButton(buttonDataExistContinue, false);
  SetPref(keys::IsFirstLoginInTheCloud, 1);
  if (MenuCloud().isAuthenticated()) MenuCloud().LoadSavedGameGC();
}

// The answer that leaves the cloud data alone: no load is requested, the key is set just as in
// MyLoadSavedGameGC, and the game goes back to the scene "Logo".
void MainMenuHomeScene::CloseDialogDataExist() {
  EnableButton(buttonDataExistClose, false);
  EnableButton(buttonDataExistContinue, false);
  SetPref(keys::IsFirstLoginInTheCloud, 1);
  ww::scenes().LoadScene("Logo");
}

// One press closes one layer, and the first match wins, so the order of the tests is the order of
// closing. With the shop open over the level map, the first press closes the shop and the second
// the map. A new panel needs a place in this chain, or the press will act on what lies beneath it.
void MainMenuHomeScene::BackKey() {
  auto& in = ww::input();
  if (!in.GetKeyDown(ww::Key::Escape) && !in.GetKeyDown(ww::Key::B)) return;
  if (Showing(objCanvasPuzzle)) OpenPuzzle(false);
  else if (Showing(objTarnoDialog)) CloseTARNODialog();
  else if (Showing(MapEpicUI)) newCloseMap();
  else if (Showing(objDialogFreeGetCoin)) OpenDialogGetFreeCoin(false);
  else if (Showing(objDialogFreeGetCoin2)) OpenDialogGetFreeCoin2(false);
  else if (Showing(objDialogRemoveAd)) OpenDialogRemoveAd(false);
  else if (Showing(ShopUI)) OpenShop(false);
  else if (Showing(MapUI) || Showing(MapChallendeUI) || Showing(MapLegendaryUI)) newCloseMap();
  else if (Showing(objButtons3)) CloseMapToMainMenu();
  else if (Showing(objQuitDialog)) QuitNo();
  else if (!Showing(Loading) && !Showing(objDataLoadDialog) && !Showing(objDialogDataExist)) {
    // Reached when no layer above is open. While the game is loading or a data dialog is up, the
    // press does nothing, so those cannot be left through the quit dialog.
    Click();
    Hide(objButtonMain);
    Show(objQuitDialog);
  }
}

void MainMenuHomeScene::UpdateCooldown(const char* cooldownName, const char* miniGameDone,
                                       const ww::Ref<ww::Button>& button, const ww::Ref<ww::Animator>& anim,
                                       const ww::Ref<ww::Text>& text) {
  const std::string stored = ww::prefs().GetString(cooldownName, "");
  if (stored.empty()) return;
  // A text that is not a decimal count of ticks counts as a cooldown that has run out.
  const auto end = cooldown::ParseTicks(stored);
  // The difference is in ticks. With an end of 5000 and a clock at 5200 it is -200, which counts
  // as run out, and so does exactly 0.
  const int64_t remaining = end ? *end - ww::platform().NowTicks() : 0;
  if (remaining <= 0) {
    // The date and the done flag go together: the flag stops the calls from Update and keeps Awake
    // from locking the button again, and the missing date lets the next round store its own.
    ww::prefs().DeleteKey(cooldownName);
    SetPref(miniGameDone, 0);
    // From here the lock made in Awake is undone piece by piece: button, animator, label and
    // picture. Anything added to the lock there has to be released here too.
    EnableButton(button, true);
    EnableAnim(anim, true);
    if (text) text->text = "MINI-GAME";
    if (button)
      if (auto* img = button->gameObject()->GetComponent<ww::Image>()) SetSprite(img, imageButtonOn);
    return;
  }
  if (text) text->text = cooldown::FormatRemaining(remaining);
}

// Opens the map a finished battle asked for. Each block needs its stored key at 1 and its member
// flag still true. The flag allows one opening per menu, and the key is set back to 0 so that the
// next menu starts on the home screen. The four tests are independent, so several keys at 1 would
// each open their map in turn.
void MainMenuHomeScene::ReturnToMap() {
  if (isFnishAndGoToNextGame && Pref(keys::isFnishAndGoToNextGame) == 1) {
    isFnishAndGoToNextGame = false;
    // The mode choice and the 100% mode are set before the map opens, so the player arrives with a
    // mode already chosen.
    ChoiceGameMode();
    GameMode100Idle(true);
    OpenMap(true);
    SetPref(keys::isFnishAndGoToNextGame, 0);
  }
  if (isFnishAndGoToChallengeMap && Pref(keys::isFnishAndGoToChallengeMap) == 1) {
    isFnishAndGoToChallengeMap = false;
    ChoiceGameMode();
    // The challenge, epic and legendary returns write the partial idle keys, where the level map
    // return selects the 100% mode.
    WritePartialIdleKeys(ww::prefs());
    OpenChallengeMap(true);
    CloseDialogChallenge(true);
    SetPref(keys::isFnishAndGoToChallengeMap, 0);
  }
  if (isFnishAndGoToEpicMap && Pref(keys::isFnishAndGoToEpicMap) == 1) {
    isFnishAndGoToEpicMap = false;
    WritePartialIdleKeys(ww::prefs());
    OpenEpicMap(true);
    SetPref(keys::isFnishAndGoToEpicMap, 0);
  }
  if (isFnishAndGoToLegendaryMap && Pref(keys::isFnishAndGoToLegendaryMap) == 1) {
    isFnishAndGoToLegendaryMap = false;
    WritePartialIdleKeys(ww::prefs());
    OpenLedengaryMap(true);
    SetPref(keys::isFnishAndGoToLegendaryMap, 0);
  }
}

// Both texts are built on first use and live until the program ends, so the returned reference
// stays valid. Any device language other than Portuguese gets the English text.
const std::string& MainMenuHomeScene::ModeExplanation() {
  static const std::string en =
      "IN 50% IDLE MODE, YOU NEED TO CONTROL THE SPECIAL BOOSTS. DURING PLAY YOU CAN SWITCH BETWEEN THE 50% AND "
      "100% MODES WITH ONE COMMAND: SWIPE UP. THERE IS ANOTHER COMMAND: SWIPE DOWN TO MAKE BATTLES FASTER.";
  static const std::string pt =
      "NO MODO 50% IDLE, VOCÊ PRECISA CONTROLAR OS IMPULSOS ESPECIAIS. DURANTE O JOGO VOCÊ PODE TROCAR ENTRE OS "
      "MODOS 50% E 100% COM UM COMANDO: DESLIZE PARA CIMA. HÁ OUTRO COMANDO: DESLIZE PARA BAIXO E MUDE A "
      "VELOCIDADE DO JOGO.";
  return ww::platform().isPortuguese() ? pt : en;
}

// The typing in progress is stopped before a new one starts. Two running at once would both append
// to the label and mix their letters.
void MainMenuHomeScene::EnableTextInfo(ww::Ref<ww::Text> label) {
  Show(objTextInfo);
  StopCoroutine(typing_);
  typing_ = StartCoroutine(TypeText(label));
}

// The label is taken by value because the routine lives on for many frames after its caller has
// returned; a reference to the caller's variable could dangle.
ww::Routine MainMenuHomeScene::TypeText(ww::Ref<ww::Text> label) {
  if (label) label->text.clear();
  const std::string text = ModeExplanation();
  size_t i = 0;
  while (i < text.size()) {
    // One character per frame: a UTF-8 sequence stays whole.
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    // Tested again in every round, since the label may be destroyed between two frames. In "VOCÊ"
    // the last letter takes two bytes, the second of which matches the continuation pattern, so n
    // is 2 and the word's five bytes are typed in four frames.
    if (!label) co_return;
    label->text += text.substr(i, n);
    i += n;
    co_await ww::NextFrame{};
  }
}

WW_COMPONENT(MainMenuHomeScene) {
  using M = MainMenuHomeScene;
  // Each quoted name is the key under which a field is registered, and it is independent of the
  // C++ identifier. Names spelled like "Challende" have to stay as they are wherever scene data
  // refers to them.
  t.Field("MapUI", &M::MapUI)
      .Field("ShopUI", &M::ShopUI)
      .Field("Loading", &M::Loading)
      .Field("coinTxt", &M::coinTxt)
      .Field("soundImage", &M::soundImage)
      .Field("musicImage", &M::musicImage)
      .Field("soundImageOn", &M::soundImageOn)
      .Field("soundImageOff", &M::soundImageOff)
      .Field("musicImageOn", &M::musicImageOn)
      .Field("musicImageOff", &M::musicImageOff)
      .Field("objTarnoDialog", &M::objTarnoDialog)
      .Field("objButtonMain", &M::objButtonMain)
      .Field("objQuitDialog", &M::objQuitDialog)
      .Field("objDataLoadDialog", &M::objDataLoadDialog)
      .Field("objTextFloating", &M::objTextFloating)
      .Field("objButtons1", &M::objButtons1)
      .Field("objButtons2", &M::objButtons2)
      .Field("objButtons3", &M::objButtons3)
      .Field("objDialogRemoveAd", &M::objDialogRemoveAd)
      .Field("objButtonRemoveAd", &M::objButtonRemoveAd)
      .Field("isDisableButtonRemoveAd", &M::isDisableButtonRemoveAd)
      .Field("objDialogGetCoin", &M::objDialogGetCoin)
      .Field("objDialogMap", &M::objDialogMap)
      .Field("objDialogFreeGetCoin", &M::objDialogFreeGetCoin)
      .Field("objDialogFreeGetCoin2", &M::objDialogFreeGetCoin2)
      .Field("buttonMiniGameMemory", &M::buttonMiniGameMemory)
      .Field("animMiniGameMemory", &M::animMiniGameMemory)
      .Field("textTimeMiniGameMemory", &M::textTimeMiniGameMemory)
      .Field("buttonMiniGameDodge", &M::buttonMiniGameDodge)
      .Field("animMiniGameDodge", &M::animMiniGameDodge)
      .Field("textTimeMiniGameDodge", &M::textTimeMiniGameDodge)
      .Field("imageButtonOn", &M::imageButtonOn)
      .Field("imageButtonOff", &M::imageButtonOff)
      .Field("imageWarrior", &M::imageWarrior)
      .Field("spriteWarriorOn", &M::spriteWarriorOn)
      .Field("objVictory", &M::objVictory)
      .Field("objVictory2", &M::objVictory2)
      .Field("imageHiddenLevel1", &M::imageHiddenLevel1)
      .Field("imageHiddenLevel2", &M::imageHiddenLevel2)
      .Field("spriteHiddenLevelCompleted", &M::spriteHiddenLevelCompleted)
      .Field("imageFinishMiniGameMemory", &M::imageFinishMiniGameMemory)
      .Field("imageFinishMiniGameDodge", &M::imageFinishMiniGameDodge)
      .Field("TextInfoMode", &M::TextInfoMode)
      .Field("spriteStar", &M::spriteStar)
      .Field("objTutorialToShowChallende_1", &M::objTutorialToShowChallende_1)
      .Field("objTutorialToShowChallende_2", &M::objTutorialToShowChallende_2)
      .Field("objTutorialToShowChallende_3", &M::objTutorialToShowChallende_3)
      .Field("objTutorialToShowChallende_4", &M::objTutorialToShowChallende_4)
      .Field("animButtonChallenge", &M::animButtonChallenge)
      .Field("buttonChallenge", &M::buttonChallenge)
      .Field("imageButtonChallengeOn", &M::imageButtonChallengeOn)
      .Field("imageToButtonChallenge", &M::imageToButtonChallenge)
      .Field("objTutorialToShowEpic_1", &M::objTutorialToShowEpic_1)
      .Field("objTutorialToShowEpic_2", &M::objTutorialToShowEpic_2)
      .Field("animButtonEpic", &M::animButtonEpic)
      .Field("buttonEpic", &M::buttonEpic)
      .Field("objTutorialToShowLegendary_1", &M::objTutorialToShowLegendary_1)
      .Field("objTutorialToShowLegendary_2", &M::objTutorialToShowLegendary_2)
      .Field("objTutorialToShowLegendary_3", &M::objTutorialToShowLegendary_3)
      .Field("animButtonLegendary", &M::animButtonLegendary)
      .Field("buttonLegendary", &M::buttonLegendary)
      .Field("particle1", &M::particle1)
      .Field("particle2", &M::particle2)
      .Field("objEffectEpicMap", &M::objEffectEpicMap)
      .Field("objPortals", &M::objPortals)
      .Field("objImageSuccess", &M::objImageSuccess)
      .Field("objButtonEpicSpecial", &M::objButtonEpicSpecial)
      .Field("objImageLockEpicSpecial", &M::objImageLockEpicSpecial)
      .Field("objEffectLegendaryMap", &M::objEffectLegendaryMap)
      .Field("objPortalsLegendary", &M::objPortalsLegendary)
      .Field("objImageSuccessLegendary", &M::objImageSuccessLegendary)
      .Field("objButtonLegendarySpecial", &M::objButtonLegendarySpecial)
      .Field("objImageLockLegendarySpecial", &M::objImageLockLegendarySpecial)
      .Field("isFnishAndGoToNextGame", &M::isFnishAndGoToNextGame)
      .Field("isFnishAndGoToChallengeMap", &M::isFnishAndGoToChallengeMap)
      .Field("isFnishAndGoToEpicMap", &M::isFnishAndGoToEpicMap)
      .Field("isFnishAndGoToLegendaryMap", &M::isFnishAndGoToLegendaryMap)
      .Field("objChallengeMap", &M::objChallengeMap)
      .Field("objChallengeMapButtons", &M::objChallengeMapButtons)
      .Field("objDialogChallenge", &M::objDialogChallenge)
      .Field("objButtonsChallenge", &M::objButtonsChallenge)
      .Field("objButtonsChallenge2", &M::objButtonsChallenge2)
      .Field("objButtonRemoveAdLevel", &M::objButtonRemoveAdLevel)
      .Field("objDialogDataExist", &M::objDialogDataExist)
      .Field("isLoadSavedGameGC", &M::isLoadSavedGameGC)
      .Field("buttonDataExistClose", &M::buttonDataExistClose)
      .Field("buttonDataExistContinue", &M::buttonDataExistContinue)
      .Field("textInfoGameMode", &M::textInfoGameMode)
      .Field("MapLegendaryUI", &M::MapLegendaryUI)
      .Field("MapChallendeUI", &M::MapChallendeUI)
      .Field("MapEpicUI", &M::MapEpicUI)
      .Field("objCanvasMenu", &M::objCanvasMenu)
      .Field("objCanvasPuzzle", &M::objCanvasPuzzle)
      .Field("objDialog", &M::objDialog)
      .Field("objDialogRewardBoost", &M::objDialogRewardBoost)
      .Field("objDialogRewardCoin", &M::objDialogRewardCoin)
      .Field("scriptPuzzleDisplay", &M::scriptPuzzleDisplay)
      .Field("objTextInfo", &M::objTextInfo)
      .Field("slider", &M::slider)
      .Field("progressText", &M::progressText);
  // The operations listed here take no argument, one bool or one string. Methods that need object
  // references, such as UpdateCooldown and EnableTextInfo, are called from code and are not
  // registered.
  t.Op("ChoiceGameMode", &M::ChoiceGameMode)
      .Op("GameMode50Idle", &M::GameMode50Idle)
      .Op("GameMode100Idle", &M::GameMode100Idle)
      .Op("OpenMap", &M::OpenMap)
      .Op("OpenChallengeMap", &M::OpenChallengeMap)
      .Op("CloseDialogChallenge", &M::CloseDialogChallenge)
      .Op("OpenEpicMap", &M::OpenEpicMap)
      .Op("OpenLedengaryMap", &M::OpenLedengaryMap)
      .Op("newCloseMap", &M::newCloseMap)
      .Op("CloseMapToMainMenu", &M::CloseMapToMainMenu)
      .Op("OpenShop", &M::OpenShop)
      .Op("OpenPuzzle", &M::OpenPuzzle)
      .Op("OpenTARNODialog", &M::OpenTARNODialog)
      .Op("CloseTARNODialog", &M::CloseTARNODialog)
      .Op("OpenDialogGetFreeCoin", &M::OpenDialogGetFreeCoin)
      .Op("OpenDialogGetFreeCoin2", &M::OpenDialogGetFreeCoin2)
      .Op("OpenDialogRemoveAd", &M::OpenDialogRemoveAd)
      .Op("TurnSound", &M::TurnSound)
      .Op("TurnMusic", &M::TurnMusic)
      .Op("QuitYes", &M::QuitYes)
      .Op("ExitGame", &M::ExitGame)
      .Op("QuitNo", &M::QuitNo)
      .Op("Tutorial", &M::Tutorial)
      .Op("MyLoadSavedGameGC", &M::MyLoadSavedGameGC)
      .Op("CloseDialogDataExist", &M::CloseDialogDataExist)
      .Op("CloseTutorialChallenge", &M::CloseTutorialChallenge)
      .Op("LoadSceneMiniGameDodge", &M::LoadSceneMiniGameDodge)
      .Op("LoadSceneMiniGameMemory", &M::LoadSceneMiniGameMemory)
      .Op("LoadSceneDiscoveredLevel1", &M::LoadSceneDiscoveredLevel1)
      .Op("LoadSceneDiscoveredLevel2", &M::LoadSceneDiscoveredLevel2)
      .Op("LoadSceneChallenge", &M::LoadSceneChallenge)
      .Op("LoadSceneChallengeHiddenLevel", &M::LoadSceneChallengeHiddenLevel)
      .Op("LoadSceneSpecialLevel", &M::LoadSceneSpecialLevel)
      .Op("LoadSceneLevelPremium", &M::LoadSceneLevelPremium)
      .Op("LoadSceneEpicMode", &M::LoadSceneEpicMode)
      .Op("LoadSceneLegendaryMode", &M::LoadSceneLegendaryMode)
      .Op("LoadSceneLevelSwitch", &M::LoadSceneLevelSwitch)
      .Op("LoadScene", &M::LoadScene);
}

}  // namespace wallward
