#pragma once
// Starts the battle one second after the scene opens when no battle menu is there to
// do it (a scene run on its own, headless tools, tests). With a menu present it does
// nothing: the menu owns the start sequence.
#include "platform/component.h"
#include "platform/coroutine.h"

namespace wallward {

class BattleStarter : public ww::Component {
 public:
  float delay = 1;
  bool started = false;

  void Start() override;

 private:
  ww::Routine StartLater(float after);
};

}  // namespace wallward
