#pragma once
// Shows the scene it sits in for a while, then loads the next one in the background.
// Every restart goes through the splash, so this is also the restart entry point.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/scene_manager.h"

namespace wallward {

class FlashScene : public ww::Component {
 public:
  std::string sceneLoad = "scene name";
  float delay = 2;

  void Awake() override;
  // The load in flight, once it has started.
  const std::shared_ptr<ww::AsyncOperation>& loading() const { return loading_; }

 private:
  ww::Routine LoadAfterDelay();
  std::shared_ptr<ww::AsyncOperation> loading_;
};

}  // namespace wallward
