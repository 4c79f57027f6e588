#pragma once
// Routes the primary pointer to the widgets at the start of each frame, before the
// other services and the game's hooks run, and marks presses that hit the interface.
#include "platform/engine_service.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {

class Selectable;

class UIRouter : public EngineService {
 public:
  const char* serviceName() const override { return "ui"; }
  void OnInput() override;
  // Runs the routing for one frame's pointer state (OnInput calls it).
  void Route(bool down, bool held, bool up, Vec2 screen, bool cancelled = false);

 private:
  Ref<Selectable> pressed_;
  Ref<Selectable> hover_;
  Vec2 lastPointer_;
  bool pointerSeen_ = false;
  bool pressOnUI_ = false;
};

}  // namespace ww
