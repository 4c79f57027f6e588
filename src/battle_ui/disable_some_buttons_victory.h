#pragma once
// Extra buttons of an end screen that appear only once the player has come far
// enough and finished the tutorial of a game mode.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"

namespace ww {
class Animator;
}

namespace wallward {

class DisableSomeButtonsVictory : public ww::Component {
 public:
  int myCurrentLevel = 0;
  bool isDisabledButtons = false;
  ww::Ref<ww::Animator> animButtonHome;
  ww::Ref<ww::GameObject> button1;
  ww::Ref<ww::GameObject> button2;
  ww::Ref<ww::GameObject> button3;
  std::string tutorialGameMode;

  void Start() override;
};

}  // namespace wallward
