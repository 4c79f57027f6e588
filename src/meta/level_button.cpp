/*
 * Works out how one main-map level looks from the stored progress and starts that level when its
 * button is pressed. InitLevel derives the whole face; OnEnable runs it once per object, and
 * Update repeats it on each frame in which the isUpdateLevelUnlock preference reads 1. Drawing the
 * face and pressing the button can both write the currentWord preference, so the last writer
 * decides its value. The closing block registers the fields and operations by name.
 */
#include "meta/level_button.h"

#include "core/global_value.h"
#include "meta/main_menu_home_scene.h"
#include "platform/reflection.h"

namespace wallward {

namespace {
void Show(const ww::Ref<ww::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void Level::OnEnable() {
  if (initialised_) return;
  initialised_ = true;
  InitLevel();
}

void Level::Update() {
  // The flag is read here and not cleared, so buttons updated later in the same frame see it too;
  // InitLevel repeats for as long as it stays 1.
  if (ww::prefs().GetInt(keys::isUpdateLevelUnlock, 0) == 1) InitLevel();
}

void Level::InitLevel() {
  if (level > GlobalValue::finishGameAtLevel) {
    gameObject()->SetActive(false);
    return;
  }
  const std::string number = std::to_string(level);
  if (numberTxt) numberTxt->text = number;
  levelSceneName = number;
  const int reached = GlobalValue::LevelPass();
  // With LevelPass() at 4, level 5 opens because 4 + 1 >= 5, while level 6 stays locked unless
  // isUnlock is set.
  open_ = isUnlock || reached + 1 >= level;
  const int stars = GlobalValue::LevelStar(level);
  Show(star1, open_ && stars > 0);
  Show(star2, open_ && stars > 1);
  Show(star3, open_ && stars > 2);
  Show(imgLock, false);
  Show(imgOpen, false);
  Show(imgPass, false);
  Show(starGroup, false);
  if (open_) {
    if (reached + 1 == level) {
      Show(imgOpen, true);
      ww::prefs().SetInt(keys::currentWord, world);
    } else {
      Show(imgPass, true);
      Show(starGroup, true);
    }
  } else {
    Show(imgLock, true);
  }
  if (myButton) myButton->interactable = open_;
  if (world == 1 && level == 1) {
    Show(star1, true);
    Show(star2, true);
    Show(star3, true);
  }
  // Once reached equals the last level, reached + 1 is above every level that gets this far, so
  // the branch above writes no currentWord and this line supplies the page.
  if (reached == GlobalValue::finishGameAtLevel) ww::prefs().SetInt(keys::currentWord, worldComimgSoon);
}

void Level::Play() {
  if (myButton) myButton->interactable = false;
  GlobalValue::levelPlaying = level;
  ww::prefs().SetInt(keys::currentWord, world);
  Show(objParticle1, false);
  Show(objParticle2, false);
  MainMenuHomeScene::LoadSceneFromAnywhere(levelSceneName);
}

void Level::Play(const std::string& sceneName) {
  GlobalValue::levelPlaying = level;
  MainMenuHomeScene::LoadSceneFromAnywhere(sceneName);
}

WW_COMPONENT(Level) {
  t.Field("levelSceneName", &Level::levelSceneName)
      .Field("world", &Level::world)
      .Field("level", &Level::level)
      .Field("isUnlock", &Level::isUnlock)
      .Field("numberTxt", &Level::numberTxt)
      .Field("imgLock", &Level::imgLock)
      .Field("imgOpen", &Level::imgOpen)
      .Field("imgPass", &Level::imgPass)
      .Field("myButton", &Level::myButton)
      .Field("starGroup", &Level::starGroup)
      .Field("star1", &Level::star1)
      .Field("star2", &Level::star2)
      .Field("star3", &Level::star3)
      .Field("loadSceneManual", &Level::loadSceneManual)
      .Field("loadSceneName", &Level::loadSceneName)
      .Field("objParticle1", &Level::objParticle1)
      .Field("objParticle2", &Level::objParticle2)
      .Field("worldComimgSoon", &Level::worldComimgSoon)
      .Op("Play", static_cast<void (Level::*)()>(&Level::Play))
      .Op("PlayScene", static_cast<void (Level::*)(const std::string&)>(&Level::Play))
      .Op("InitLevel", &Level::InitLevel);
}

}  // namespace wallward
