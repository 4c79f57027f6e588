#pragma once
// The victory panel: one to three stars from what is left of the fortress, one after
// another with a sound each, kept for story levels; then the victory buttons.
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace wallward {

class Menu_Victory : public ww::Component {
 public:
  ww::Ref<ww::GameObject> ObjButtons;
  ww::Ref<ww::GameObject> Star1;
  ww::Ref<ww::GameObject> Star2;
  ww::Ref<ww::GameObject> Star3;
  int starsNumber = 0;

  void Awake() override;
  void Start() override;

  ww::Routine StarsCo();
};

}  // namespace wallward
