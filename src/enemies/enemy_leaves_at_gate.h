#pragma once
// For the one who must be spared: once it reaches the fortress's gate alive it goes
// inside (the object is switched off), so the battle can end without anyone killing it.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"

namespace wallward {

class EnemyLeavesAtGate : public ww::Component {
 public:
  float gateX = -10.5f;
  ww::Ref<ww::GameObject> enterFX;
  bool entered = false;

  void OnEnable() override { entered = false; }
  void Update() override;
};

}  // namespace wallward
