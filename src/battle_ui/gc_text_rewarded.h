#pragma once
// Announces coins granted outside the battle (a watched video, a bought coin pack):
// each raised reward flag is cleared and shown once as a floating text.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui_widgets.h"

namespace ww {
class Animator;
}

namespace wallward {

class GCTextRewarded : public ww::Component {
 public:
  ww::Ref<ww::GameObject> objRewarded;
  ww::Ref<ww::Animator> animTextRewarded;
  ww::Ref<ww::Text> textRewarded;

  void Update() override;
};

}  // namespace wallward
