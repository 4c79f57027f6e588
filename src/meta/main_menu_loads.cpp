// The main menu's scene loads: each battle kind's keys, then the background load
// behind the loading panel, whose bar follows the load.
#include <algorithm>
#include <cmath>

#include "core/battle_kind_keys.h"
#include "core/pref_keys.h"
#include "meta/main_menu_home_scene.h"
#include "platform/engine.h"

namespace wallward {

namespace {
void Show(const ww::Ref<ww::GameObject>& o, bool on = true) {
  if (o) o->SetActive(on);
}
void Hide(const ww::Ref<ww::GameObject>& o) { Show(o, false); }
}  // namespace

void MainMenuHomeScene::LoadSceneMiniGameDodge(std::string name) {
  WriteDodgeRoundKeys(ww::prefs());
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneMiniGameMemory(std::string name) { LoadScene(name); }

void MainMenuHomeScene::LoadSceneDiscoveredLevel1(std::string name) {
  WriteDiscoveredLevel1Keys(ww::prefs());
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneDiscoveredLevel2(std::string name) {
  WriteDiscoveredLevel2Keys(ww::prefs());
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneChallenge(std::string name) {
  WriteChallengeLevelKeys(ww::prefs());
  Hide(objButtonsChallenge);
  Hide(objButtonsChallenge2);
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneChallengeHiddenLevel(std::string name) {
  Hide(objButtonsChallenge);
  Hide(objButtonsChallenge2);
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneSpecialLevel(std::string name) {
  Hide(particle1);
  Hide(particle2);
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneLevelPremium(std::string name) {
  WritePremiumLevelKeys(ww::prefs());
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneEpicMode(std::string name) {
  WriteEpicLevelKeys(ww::prefs());
  Hide(objEffectEpicMap);
  for (auto& p : objPortals) Hide(p);
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneLegendaryMode(std::string name) {
  WriteLegendaryLevelKeys(ww::prefs());
  Hide(objEffectLegendaryMap);
  for (auto& p : objPortalsLegendary) Hide(p);
  LoadScene(name);
}

void MainMenuHomeScene::LoadSceneLevelSwitch(std::string name) {
  WriteSwitchLevelKeys(ww::prefs());
  LoadScene(name);
}

void MainMenuHomeScene::Tutorial() { ww::scenes().LoadScene("Tutorial"); }

void MainMenuHomeScene::LoadScene(std::string name) {
  // An unknown scene would leave the loading panel up for ever: the menu stays.
  if (loading_ || !ww::scenes().HasScene(name)) return;
  Show(Loading);
  StartCoroutine(LoadAsynchronously(name));
}

void MainMenuHomeScene::LoadSceneFromAnywhere(const std::string& name) {
  if (auto* menu = Instance.get()) menu->LoadScene(name);
  else if (ww::scenes().HasScene(name)) ww::scenes().LoadSceneAsync(name);
}

ww::Routine MainMenuHomeScene::LoadAsynchronously(std::string name) {
  loading_ = ww::scenes().LoadSceneAsync(name);
  if (!loading_) co_return;
  // The switch waits for one frame with a full bar, so the player sees it filled.
  loading_->allowSceneActivation = false;
  bool shownFull = false;
  while (!loading_->isDone()) {
    if (shownFull) loading_->allowSceneActivation = true;
    const float p = loading_->progress() >= 0.9f - 1e-6f ? 1.0f : std::clamp(loading_->progress() / 0.9f, 0.0f, 1.0f);
    if (slider) slider->SetValue(p);
    if (progressText) progressText->text = std::to_string(int(std::floor(p * 100))) + "%";
    shownFull = p >= 1;
    co_await ww::NextFrame{};
  }
}

}  // namespace wallward
