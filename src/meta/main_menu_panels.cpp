// The main menu's panels: the mode choice, the four maps, the shop, the puzzle, the
// studio and coin dialogs, the quit question. Each switch hides behind the black fade.
#include "core/battle_kind_keys.h"
#include "core/global_value.h"
#include "meta/main_menu_home_scene.h"
#include "platform/engine.h"
#include "presentation/fades.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// Panels are swapped by turning scene objects on and off through helpers that skip unset
// references, so a layout lacking one of them still works. No method waits: a switch that fades
// issues the fade to black, the swaps and the fade back within one call. The home buttons are
// usually toggled opposite to the panel being opened, and the two map closers decide which group
// of them returns. What lasts between calls is the objects' active state and the stored
// preferences, some of which also silence the click.
bool Showing(const ww::Ref<ww::GameObject>& o) { return o && o->activeInHierarchy(); }
void Show(const ww::Ref<ww::GameObject>& o, bool on = true) {
  if (o) o->SetActive(on);
}
void Hide(const ww::Ref<ww::GameObject>& o) { Show(o, false); }
// A key that was never written reads as 0, so a flag tested against 1 counts as unset.
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
}  // namespace

// Callers pass the condition for silence, so true means no sound; the default call in the closing
// methods clicks.
void MainMenuHomeScene::Click(bool suppress) {
  if (suppress) return;
  if (auto* sound = SoundManager::Instance.get()) sound->ClickBut();
}

// True brings the black screen up and false takes it away, so a switch calls it with true first.
// Without a black screen the panels simply change at once.
void MainMenuHomeScene::Fade(bool in, float seconds) {
  if (auto* fade = BlackScreenUI::instance.get()) in ? fade->Show(seconds) : fade->Hide(seconds);
}

void MainMenuHomeScene::ChoiceGameMode() {
  Fade(true, 0.3f);
  Show(objButtons3);
  EnableTextInfo(textInfoGameMode);
  RefreshModeUnlocks();
  Fade(false, 0.3f);
  // One of the three flags at 1 is enough to keep this silent.
  Click(Pref(keys::isFnishAndGoToChallengeMap) == 1 || Pref(keys::isFnishAndGoToNextGame) == 1 ||
        Pref(keys::isFnishAndGoToLegendaryMap) == 1);
  Hide(objButtons1);
  Hide(objButtons2);
}

// The play keys are written before the map opens, so a level picked there finds the choice already
// stored. They are written even when `open` is false.
void MainMenuHomeScene::GameMode50Idle(bool open) {
  WritePartialIdleKeys(ww::prefs());
  if (TextInfoMode) TextInfoMode->text = "50%";
  OpenMap(open);
}

void MainMenuHomeScene::GameMode100Idle(bool open) {
  WriteFullIdleKeys(ww::prefs());
  if (TextInfoMode) TextInfoMode->text = "100%";
  OpenMap(open);
}

// The shop and the main buttons are hidden whichever way `open` goes; newCloseMap and
// CloseMapToMainMenu are what bring the main buttons back.
void MainMenuHomeScene::OpenMap(bool open) {
  Fade(true, 0.5f);
  Show(MapUI, open);
  Fade(false, 0.5f);
  Click(Pref(keys::isFnishAndGoToNextGame) == 1);
  Hide(ShopUI);
  Hide(objButtonMain);
}

void MainMenuHomeScene::OpenChallengeMap(bool open) {
  Fade(true, 0.3f);
  Show(objDialogChallenge);
  // The challenge buttons stay hidden under the dialog until CloseDialogChallenge(true) swaps the
  // two.
  Hide(objButtonsChallenge);
  Show(MapChallendeUI, open);
  Click(Pref(keys::isFnishAndGoToChallengeMap) == 1);
  Hide(objButtonMain);
  Fade(false, 0.3f);
}

void MainMenuHomeScene::CloseDialogChallenge(bool close) {
  if (!close) return;
  Hide(objDialogChallenge);
  Show(objButtonsChallenge);
  Click(Pref(keys::isFnishAndGoToChallengeMap) == 1);
}

void MainMenuHomeScene::OpenEpicMap(bool open) {
  Fade(true, 0.3f);
  // The button returns only on closing, and only while ads are not removed: with the key at 1 and
  // `open` false, the test gives false and it stays hidden.
  Show(objButtonRemoveAd, !open && Pref(keys::removeInterstitialAds) != 1);
  Show(objButtons1, !open);
  Show(objButtons2, !open);
  Show(MapEpicUI, open);
  Click(Pref(keys::isFnishAndGoToEpicMap) == 1);
  Fade(false, 0.3f);
}

void MainMenuHomeScene::OpenLedengaryMap(bool open) {
  Fade(true, 0.3f);
  Show(MapLegendaryUI, open);
  Click(Pref(keys::isFnishAndGoToLegendaryMap) == 1);
  Hide(objButtonMain);
  Fade(false, 0.3f);
}

// Neither fades nor clicks, because both callers wrap it in their own fade and click.
void MainMenuHomeScene::CloseAllMaps() {
  Hide(MapUI);
  Hide(MapChallendeUI);
  Hide(MapEpicUI);
  Hide(MapLegendaryUI);
}

// Goes back one step, to the mode choice: group 3 is shown and groups 1 and 2 are hidden.
// CloseMapToMainMenu does the reverse and lands on the home screen.
void MainMenuHomeScene::newCloseMap() {
  Fade(true, 0.4f);
  Click();
  CloseAllMaps();
  Hide(objTextInfo);
  Show(objButtonMain);
  RefreshChallengeTutorial();
  Show(objButtons3);
  EnableTextInfo(textInfoGameMode);
  RefreshModeUnlocks();
  Fade(false, 0.4f);
  Hide(objButtons1);
  Hide(objButtons2);
}

void MainMenuHomeScene::CloseMapToMainMenu() {
  Fade(true, 0.4f);
  Click();
  // Every map closes: the legendary one too, so the home screen is never left under it.
  CloseAllMaps();
  Hide(objTextInfo);
  Show(objButtons1);
  Show(objButtons2);
  Show(objButtonMain);
  Hide(objButtons3);
  RefreshChallengeTutorial();
  Fade(false, 0.4f);
}

void MainMenuHomeScene::OpenShop(bool open) {
  Fade(true, 0.3f);
  Show(ShopUI, open);
  Fade(false, 0.3f);
  Click();
  // The map goes away on closing too, so leaving the shop leads to the main buttons and not back
  // to the map.
  Hide(MapUI);
  if (open) {
    Hide(objButtonMain);
    ww::prefs().SetInt(keys::isLoadAdVideo, 1);
  } else {
    if (Showing(objButtons3)) EnableTextInfo(textInfoGameMode);
    Show(objButtonMain);
    Hide(objTextFloating);
  }
}

void MainMenuHomeScene::OpenPuzzle(bool open) {
  Click();
  auto* sound = SoundManager::Instance.get();
  if (open) {
    Show(objCanvasPuzzle);
    Hide(objCanvasMenu);
    // The music is muted here and unmuted only on the closing path below, so each opening needs
    // its matching close.
    if (sound && sound->musicAudio) sound->musicAudio->SetMute(true);
    return;
  }
  Fade(true, 0.4f);
  Show(objCanvasMenu);
  Fade(false, 0.4f);
  // Completion marks are cleared on leaving, so the next opening does not begin with them still
  // set.
  if (scriptPuzzleDisplay)
    for (auto* p : scriptPuzzleDisplay->GetComponentsInChildren<IPuzzleCompletion>(true)) p->ClearComplete();
  Hide(objCanvasPuzzle);
  if (sound && sound->musicAudio) sound->musicAudio->SetMute(false);
  Hide(objDialog);
  Hide(objDialogRewardBoost);
  Hide(objDialogRewardCoin);
}

void MainMenuHomeScene::OpenTARNODialog() {
  Click();
  Show(objTarnoDialog);
  Hide(objButtonMain);
}

void MainMenuHomeScene::CloseTARNODialog() {
  Click();
  Hide(objTarnoDialog);
  Show(objButtonMain);
}

void MainMenuHomeScene::OpenDialogGetFreeCoin(bool open) {
  Show(objDialogFreeGetCoin, open);
  Show(objButtons1, !open);
  Show(objButtons2, !open);
  Click();
}

void MainMenuHomeScene::OpenDialogGetFreeCoin2(bool open) {
  Show(objDialogFreeGetCoin2, open);
  Show(objButtons1, !open);
  Show(objButtons2, !open);
  Click();
}

void MainMenuHomeScene::OpenDialogRemoveAd(bool open) {
  Show(objDialogRemoveAd, open);
  Show(objButtons1, !open);
  Show(objButtons2, !open);
  Show(objButtonRemoveAd, !open && Pref(keys::removeInterstitialAds) != 1);
  Click();
}

// Only raises a flag and returns, so code after the call still runs.
void MainMenuHomeScene::QuitYes() { ww::Engine::current().quitRequested = true; }
void MainMenuHomeScene::ExitGame() { QuitYes(); }

void MainMenuHomeScene::QuitNo() {
  Click();
  Show(objButtonMain);
  Hide(objQuitDialog);
}

// Stores -1 because 0 is what a missing key reads as; a closed tutorial can thus be told from one
// never touched.
void MainMenuHomeScene::CloseTutorialChallenge() { ww::prefs().SetInt(keys::isTutorialChallenge, -1); }

}  // namespace wallward
