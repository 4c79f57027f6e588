#pragma once
// One map panel: pages of worlds side by side on a strip, moved by swipes and by the
// next and previous buttons behind a short black fade, a row of dots for the current
// page, and the ambient effect of the world shown.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/particle_system.h"
#include "platform/ui_widgets.h"

namespace wallward {

class MapControllerUI : public ww::Component {
 public:
  ww::Ref<ww::RectTransform> BlockLevel;
  int howManyBlocks = 3;
  float step = 720;
  std::vector<ww::Ref<ww::Image>> Dots;
  float newPosX = 0;
  int currentPos = 0;
  ww::Ref<ww::ParticleSystem> particleSpirits, particleSnow;
  float minSwipeLength = 25;
  std::string swipeSound;  // heard when a swipe turns the page
  ww::Vec2 firstClickPos{}, secondClickPos{}, currentSwipe{};
  bool allowPressButton = true;
  ww::Ref<ww::GameObject> objMapDialog;

  void OnEnable() override;
  void Update() override;

  void Next();
  void Pre();
  void SetCurrentMap();
  void OpenUnlockWorld(bool open);

  // Moves to world w (1-based) from the first page.
  void SetCurrentWorld(int w);

 private:
  ww::Routine ChangePage(bool next);
  void MoveStrip();
  void RefreshDots();
  void PlayAmbient(int w);
  float MinX() const { return -step * float(howManyBlocks - 1); }
  bool pressSeen_ = false;
};

}  // namespace wallward
