#pragma once
// The arrow-boost panel: double, triple, poison and freeze arrows from the player's
// stock, each for a fixed stretch of game time. Opening the panel slows the battle to
// half speed; using an item or closing the panel returns it to normal speed.
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui_widgets.h"

namespace ww {
class Animator;
}

namespace wallward {

class BoostItemUI : public ww::Component {
 public:
  ww::Ref<ww::Text> DA_remainTxt;
  ww::Ref<ww::Button> DA_Button;
  ww::Ref<ww::GameObject> DA_Icon;
  ww::Ref<ww::Text> DA_timerTxt;
  int DA_Time = 25;
  float DA_TimeCounter = 0;
  ww::Ref<ww::Text> TA_remainTxt;
  ww::Ref<ww::Button> TA_Button;
  ww::Ref<ww::GameObject> TA_Icon;
  ww::Ref<ww::Text> TA_timerTxt;
  int TA_Time = 20;
  float TA_TimeCounter = 0;
  ww::Ref<ww::Text> PA_remainTxt;
  ww::Ref<ww::Button> PA_Button;
  ww::Ref<ww::GameObject> PA_Icon;
  ww::Ref<ww::Text> PA_timerTxt;
  int PA_Time = 35;
  float PA_TimeCounter = 0;
  ww::Ref<ww::Text> FA_remainTxt;
  ww::Ref<ww::Button> FA_Button;
  ww::Ref<ww::GameObject> FA_Icon;
  ww::Ref<ww::Text> FA_timerTxt;
  int FA_Time = 30;
  float FA_TimeCounter = 0;
  ww::Ref<ww::Animator> boostItemAnim;
  ww::Ref<ww::Animator> boostButtonAnim;
  // The sliding item panel itself, shown while "show" is on (for scenes whose panel
  // has no slide animation).
  ww::Ref<ww::GameObject> objItemPanel;
  ww::Ref<ww::GameObject> activeIcons;
  ww::Ref<ww::GameObject> objTuorial;
  ww::Ref<ww::GameObject> objTutorialImge;
  ww::Ref<ww::GameObject> objMenuPause;
  ww::Ref<ww::GameObject> objMenuPotions;
  ww::Ref<ww::GameObject> objMenuExtra;
  ww::Ref<ww::GameObject> objMenuLegendary;
  ww::Ref<ww::Image> imagePause;
  ww::Ref<ww::Image> imagePotions;
  ww::Ref<ww::Image> imageShop1;
  ww::Ref<ww::Image> imageShop2;
  ww::Color myColorDisable{1, 1, 1, 0.35f};
  ww::RoutineHandle DoubleArrowTimerCoDo;

  void Start() override;
  void Update() override;

  void BoostItem();
  void HideBoostPanel();
  void ActiveDoubleArror();
  void ActiveTripleArrow();
  void ActivePoisonArrow();
  void ActiveFrezzeArrow();
  bool isPanelShowing() const { return show_; }

  void MyDisbleButtons(bool isDisable);
  ww::Routine DoubleArrowTimerCo();
  ww::Routine TripleArrowTimerCo();
  ww::Routine PoisonArrowTimerCo();
  ww::Routine FrezzeArrowTimerCo();

 private:
  void SetShow(bool on);
  void RefreshItem(const ww::Ref<ww::Text>& remain, const ww::Ref<ww::Button>& button, int stock);
  bool show_ = false;
  bool doubleStarted_ = false;
};

}  // namespace wallward
