#pragma once
// The switch level: a two-state switch flips at random; a press stops it, and the
// state it shows decides who may attack for the next second, the archers or the enemies.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/ui_widgets.h"

namespace wallward {

class GCSwitch : public ww::Component {
 public:
  // The object showing the switch: a world sprite or an interface image.
  ww::Ref<ww::GameObject> spriteSwitchPlayer;
  std::vector<std::string> spriteSwitchStatus{"", ""};  // [0] the player's turn, [1] the enemies'
  ww::Ref<ww::Button> buttonSwitchPlayer;
  std::string clipLose;
  bool isChangeSwitch = true;
  bool isChangeSwitchRandom = true;
  bool isCanSwitchPlayer = true;
  bool isCanPressSwitch = true;
  bool isStart = false;

  void Awake() override;
  void Update() override;
  void ChangeSwitch();

  int shownState() const { return shown_; }

  ww::Routine StartDelayCo();
  ww::Routine FlipCo();
  ww::Routine ButtonLockCo();
  ww::Routine TurnCo();

 private:
  void ShowState(int state);
  int shown_ = 0;
  bool buttonOffAtEnd_ = false;
};

}  // namespace wallward
