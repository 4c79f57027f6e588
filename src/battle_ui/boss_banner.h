#pragma once
// A boss is announced: when one comes out of the portal a banner drops in over the
// battle for a moment and fades, once per boss.
#include <cstddef>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace ww {
class CanvasGroup;
class GameObject;
}  // namespace ww

namespace wallward {

class BossBanner : public ww::Component {
 public:
  ww::Ref<ww::GameObject> banner;  // hidden until a boss comes
  float showTime = 2.6f;           // seconds on screen
  float popTime = 0.25f;           // seconds it takes to grow to its size
  float fadeTime = 0.5f;           // the last part of showTime, fading

  void OnEnable() override;
  void Update() override;

  bool showing() const { return left_ > 0; }
  int announced() const { return announced_; }

 private:
  void Place();
  size_t seen_ = 0;
  float left_ = 0;
  int announced_ = 0;
};

}  // namespace wallward
