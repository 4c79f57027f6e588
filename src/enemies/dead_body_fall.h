#pragma once
// For kinds that fly: once the enemy has died its body drops under gravity until it
// lands on the ground (or a ledge), with a puff and a thud, instead of hanging in the
// air while its death plays. The grounded controller no longer moves a dead body.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/object_ref.h"

namespace ww {
class GameObject;
}

namespace wallward {

class Enemy;

class DeadBodyFall : public ww::Component {
 public:
  float gravity = 25;        // units/s²
  ww::LayerMask groundMask;  // what a falling body lands on
  float maxFall = 30;        // a body that falls this far without landing stops there
  ww::Ref<ww::GameObject> landFX;
  std::vector<std::string> soundLand;
  float soundLandVol = 0.5f;

  void OnEnable() override;
  void LateUpdate() override;

  bool falling() const { return started_ && !landed_; }
  bool landed() const { return landed_; }

 private:
  ww::Ref<Enemy> enemy_;
  float velocity_ = 0;
  float fallen_ = 0;
  bool started_ = false;
  bool landed_ = false;
};

}  // namespace wallward
