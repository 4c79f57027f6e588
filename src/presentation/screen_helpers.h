#pragma once
// Hints for early players, the two-language text switch, start-up settings, and the
// bone that aims an archer's bow.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/skeleton_figure.h"
#include "platform/ui_widgets.h"

namespace wallward {

// The first levels' timed hint; showing it stops the game until it is closed.
class Tutorial : public ww::Component {
 public:
  ww::Ref<ww::CanvasGroup> canvasG;
  ww::Ref<ww::Text> textTutorial;
  ww::Ref<ww::GameObject> objTutorial;
  float timeDelay = 12;
  ww::Ref<ww::GameObject> objButtonImpulse;

  void Start() override;
  void ShowTutorial();
};

// Gone once any level has been passed.
class CloseTutorial : public ww::Component {
 public:
  void Start() override;
};

// A dialog shown only to early players, and only for a while.
class DisableDialog : public ww::Component {
 public:
  float timeToDestroy = 7;
  int myCurrentLevel = 0;
  bool isDisabledDialog = false;
  void Start() override;
};

class LanguageController : public ww::Component {
 public:
  std::string PTtext1, PTtext2, ENtext1, ENtext2;
  ww::Ref<ww::Text> text1, text2;
  void Start() override;
};

// Start-up settings: frame rate, and on phones a screen that stays awake.
class Analytics : public ww::Component {
 public:
  void Awake() override;
};

class PlayerSetIKPosition : public ww::Component {
 public:
  std::string boneName;
  int bone = -1;                                  // index in the skeleton, found at start
  ww::Vec3 targetPosition;                        // relative to the object
  ww::Ref<ww::SkeletonFigure> skeletonAnimation;  // unset: the object's own

  void Start() override;
  void OnDestroy() override;
  // Aims the bone at a world point.
  void SetAnimIK(ww::Vec3 pos);

 private:
  int callback_ = -1;
};

}  // namespace wallward
