#pragma once
// One main-map level on the level map: its face (locked, next to play, passed with its
// stars) and the press that plays it.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/ui_widgets.h"

namespace wallward {

class Level : public ww::Component {
 public:
  std::string levelSceneName;
  int world = 1;
  int level = 1;
  bool isUnlock = false;  // open whatever the progress
  ww::Ref<ww::Text> numberTxt;
  ww::Ref<ww::GameObject> imgLock, imgOpen, imgPass;
  ww::Ref<ww::Button> myButton;
  ww::Ref<ww::GameObject> starGroup;
  ww::Ref<ww::GameObject> star1, star2, star3;
  bool loadSceneManual = false;          // kept for the scene data; nothing reads it
  std::string loadSceneName = "story1";  // likewise
  ww::Ref<ww::GameObject> objParticle1, objParticle2;
  int worldComimgSoon = 18;  // the start page once the whole main map is passed

  void OnEnable() override;
  void Update() override;

  // Recomputes the face from the progress.
  void InitLevel();
  // The button: plays this level.
  void Play();
  // Plays this level in the named scene, leaving the button and the start page alone.
  void Play(const std::string& sceneName);

  bool isOpen() const { return open_; }

 private:
  bool initialised_ = false;
  bool open_ = false;
};

}  // namespace wallward
