#pragma once
// The arrow-boost panel: double, triple, poison and freeze arrows from the player's
// stock, each for a fixed stretch of game time. Opening the panel slows the battle to
// half speed; using an item or closing the panel returns it to normal speed.
#include <array>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui_widgets.h"

namespace ww {
class Animator;
}

namespace wallward {

// One item on the panel. Data names each item's fields with its prefix: "DA_" double,
// "TA_" triple, "PA_" poison, "FA_" freeze arrow ("DA_remainTxt", "DA_Time", ...).
struct ArrowBoostItem {
  explicit ArrowBoostItem(int seconds = 0) : time(seconds) {}
  ww::Ref<ww::Text> remainTxt;  // the stock left
  ww::Ref<ww::Button> button;
  ww::Ref<ww::GameObject> icon;  // shown while the boost runs
  ww::Ref<ww::Text> timerTxt;    // whole seconds left
  int time = 0;                  // seconds one use lasts
  float timeCounter = 0;         // seconds left of the running use
  ww::RoutineHandle countdown;
  bool started = false;  // a countdown has been started (it may have ended since)
};

class BoostItemUI : public ww::Component {
 public:
  enum Item { kDouble, kTriple, kPoison, kFreeze, kItemCount };
  std::array<ArrowBoostItem, kItemCount> items{ArrowBoostItem(25), ArrowBoostItem(20), ArrowBoostItem(35),
                                               ArrowBoostItem(30)};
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

  void Start() override;
  void Update() override;

  void BoostItem();
  void HideBoostPanel();
  // Uses one of this item from stock (nothing when none is left) for its time.
  void Activate(Item item);
  void ActiveDoubleArror() { Activate(kDouble); }
  void ActiveTripleArrow() { Activate(kTriple); }
  void ActivePoisonArrow() { Activate(kPoison); }
  void ActiveFrezzeArrow() { Activate(kFreeze); }
  bool isPanelShowing() const { return show_; }

  void MyDisbleButtons(bool isDisable);

 private:
  ww::Routine CountDown(Item item);
  void SetShow(bool on);
  bool show_ = false;
};

}  // namespace wallward
