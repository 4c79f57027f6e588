// The main menu's scene loads: each battle kind's keys, then the background load
// behind the loading panel, whose bar follows the load while the battle's world is
// decoded.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/battle_kind_keys.h"
#include "core/pref_keys.h"
#include "meta/main_menu_home_scene.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "waves/battle_level_config.h"

namespace wallward {

namespace {
// Skips references that are not set, so the load methods below can hide optional effects without
// checking them.
void Show(const ww::Ref<ww::GameObject>& o, bool on = true) {
  if (o) o->SetActive(on);
}
void Hide(const ww::Ref<ww::GameObject>& o) { Show(o, false); }

// The object a scene description's reference ("Worlds/World 17") names, or null.
const ww::Json* ObjectAt(const ww::Json& description, const std::string& path) {
  const ww::Json* list = description.is_object() && description.contains("objects") ? &description["objects"] : nullptr;
  const ww::Json* found = nullptr;
  std::istringstream parts(path);
  // Each part of the path is looked up in the list the previous part led to. For "Worlds/World
  // 17", "Worlds" is sought among the top objects and "World 17" among its children. A part
  // without a match ends the search with null, and so does an empty path.
  for (std::string name; std::getline(parts, name, '/');) {
    found = nullptr;
    if (!list || !list->is_array()) return nullptr;
    // The loop runs to the end of the list, so of several objects with the same name the last one
    // is taken.
    for (const ww::Json& o : *list)
      if (o.is_object() && o.value("name", "") == name) found = &o;
    if (!found) return nullptr;
    list = found->contains("children") ? &(*found)["children"] : nullptr;
  }
  return found;
}

// Collects the object's own pictures first and then goes down into its children. Names are
// appended to out as they are met, so a picture used twice appears twice.
void PicturesUnder(const ww::Json& object, std::vector<std::string>& out) {
  if (auto c = object.find("components"); c != object.end() && c->is_array())
    for (const ww::Json& comp : *c) {
      const std::string type = comp.is_object() ? comp.value("type", "") : "";
      if ((type == "SpriteRenderer" || type == "Image") && comp.contains("sprite") && comp["sprite"].is_string())
        out.push_back(comp["sprite"].get<std::string>());
    }
  if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
    for (const ww::Json& child : *ch)
      if (child.is_object()) PicturesUnder(child, out);
}

// The pictures of the one world a battle shows, of the many its scene holds.
std::vector<std::string> WorldPictures(const ww::Json& description, int level) {
  std::vector<std::string> out;
  if (!description.is_object() || !description.contains("objects") || !description["objects"].is_array()) return out;
  // Worlds count from 1 and the list from 0. A world number below 1 would wrap to a huge index,
  // which the range test below turns into an empty result.
  const size_t world = size_t(BattleLevelConfig::WorldOfLevel(level) - 1);
  for (const ww::Json& o : description["objects"]) {
    if (!o.is_object() || !o.contains("components") || !o["components"].is_array()) continue;
    for (const ww::Json& c : o["components"]) {
      // Only top-level objects are searched, and the first matching component decides: each path
      // after this test returns, with pictures or without.
      if (!c.is_object() || c.value("type", "") != "BattleLevelConfig") continue;
      auto b = c.find("backgrounds");
      if (b == c.end() || !b->is_array() || world >= b->size()) return out;
      const ww::Json& ref = (*b)[world];
      if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) return out;
      if (const ww::Json* root = ObjectAt(description, ref["ref"].get<std::string>())) PicturesUnder(*root, out);
      return out;
    }
  }
  return out;
}

// A battle's world is decoded while its loading bar runs, not in its first frame.
const bool kPrepareWorld =
    ww::SceneManager::AddLoadPreparer([](ww::Engine& engine, const std::string& scene, const ww::Json& description) {
      // The callback is registered when the constant is initialised and works from the scene name,
      // so it does not depend on which button started the load. Scenes whose name gives no
      // positive level prepare nothing.
      const int level = BattleLevelConfig::LevelOfSceneName(scene);
      ww::Renderer* renderer = engine.service<ww::Renderer>();
      if (level > 0 && renderer) renderer->PreparePictures(WorldPictures(description, level));
    });
}  // namespace

void MainMenuHomeScene::LoadSceneMiniGameDodge(std::string name) {
  // The kind keys are written before the load starts, because the new scene learns from them which
  // battle it is. The other load methods that write keys keep this order.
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

// Hides the same button rows as LoadSceneChallenge but writes no kind keys of its own.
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
  // The portals are objects of their own, so hiding the map effect does not cover them; each is
  // switched off before LoadScene shows the loading panel.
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

// Changes the scene directly, without the loading panel, the progress bar or the loading_ guard.
void MainMenuHomeScene::Tutorial() { ww::scenes().LoadScene("Tutorial"); }

void MainMenuHomeScene::LoadScene(std::string name) {
  // An unknown scene would leave the loading panel up for ever: the menu stays.
  if (loading_ || !ww::scenes().HasScene(name)) return;
  Show(Loading);
  StartCoroutine(LoadAsynchronously(name));
}

// Instance is cleared when the menu is destroyed, so outside the menu this takes the plain path.
// Both paths ignore a scene that does not exist.
void MainMenuHomeScene::LoadSceneFromAnywhere(const std::string& name) {
  if (auto* menu = Instance.get()) menu->LoadScene(name);
  else if (ww::scenes().HasScene(name)) ww::scenes().LoadSceneAsync(name);
}

// The name is a copy because the routine continues after LoadScene has returned. Storing the
// operation in loading_ is what makes isLoading true and blocks a second load.
ww::Routine MainMenuHomeScene::LoadAsynchronously(std::string name) {
  loading_ = ww::scenes().LoadSceneAsync(name);
  if (!loading_) co_return;
  // The switch waits for one frame with a full bar, so the player sees it filled.
  loading_->allowSceneActivation = false;
  bool shownFull = false;
  while (!loading_->isDone()) {
    // This acts on the value from the previous round. The round that fills the bar sets shownFull
    // and waits a frame; the next one releases the switch.
    if (shownFull) loading_->allowSceneActivation = true;
    // While activation is held back, progress stops at 0.9, so that value is stretched to a full
    // bar: 0.45 gives 0.5 and is shown as 50%. The small tolerance lets a rounded 0.9 count as
    // full; without it the bar could stay just below 1 and the switch would not be released.
    const float p = loading_->progress() >= 0.9f - 1e-6f ? 1.0f : std::clamp(loading_->progress() / 0.9f, 0.0f, 1.0f);
    if (slider) slider->SetValue(p);
    // Rounding down keeps 100% for a bar that is really full; 0.999 still reads 99%.
    if (progressText) progressText->text = std::to_string(int(std::floor(p * 100))) + "%";
    shownFull = p >= 1;
    co_await ww::NextFrame{};
  }
}

}  // namespace wallward
