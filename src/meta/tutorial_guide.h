#pragma once
// The guided first battle of the "Tutorial" scene: one step per control (a full
// booster, the arrow rain, the boost panel, swipe up, swipe down), each with a pointing
// hand and one line of text, each waiting for the player to do it; then back to the
// menu. The battle plays level 1's enemies, several times over so that it outlasts a
// slow learner, and changes no progress.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/ui_widgets.h"

namespace wallward {

class ArrowRainBtn;

class TutorialGuide : public ww::Component {
 public:
  enum class Step { Booster, ArrowRain, BoostPanel, SwipeUp, SwipeDown, Done };

  // The battle's controls the steps point at.
  ww::Ref<ww::GameObject> boosterButton;  // the bomb booster
  ww::Ref<ww::Image> boosterGauge;        // its fill
  ww::Ref<ArrowRainBtn> arrowRain;
  ww::Ref<ww::GameObject> boostButton;     // opens the arrow-boost panel
  ww::Ref<ww::GameObject> boostItems;      // the panel's cards
  ww::Ref<ww::GameObject> boostFirstItem;  // the card the hand points at
  // The battle's own hints, hidden once the player has done what they say.
  ww::Ref<ww::GameObject> hintPartialAuto;
  ww::Ref<ww::GameObject> hintBoost;
  // The guide's own overlay.
  ww::Ref<ww::RectTransform> hand;
  ww::Ref<ww::Text> line;
  ww::Ref<ww::GameObject> linePanel;
  ww::Ref<ww::GameObject> endPanel;
  std::string handUp = "menu/hand", handDown = "menu/hand_down";
  int rounds = 4;  // how many times level 1's waves play

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The end panel's button, and the way out at any time.
  void BackToMenu();
  Step step() const { return step_; }
  // The step's line in the device's language.
  static std::string LineOf(Step s, bool portuguese);

 private:
  void Begin(Step s);
  bool StepDone();
  void PlaceHand();
  int ArrowBoosts() const;
  Step step_ = Step::Booster;
  bool sawReady_ = false;
  int boostsAtStart_ = 0;
  int savedBoosts_[4] = {3, 3, 3, 3};
  int previousLevel_ = 1;
  bool leaving_ = false;
};

}  // namespace wallward
