/*
 * Spends arrow boosts from the saved stock and runs a countdown for each. An Active method takes
 * one item, locks the buttons that would clash, sets the archers' mode through ArcherManager,
 * closes the panel and starts a timer routine; when that routine runs out it puts the mode back
 * and unlocks the buttons by the stock left. Double and triple share the arrow count, poison and
 * freeze share the ability, and the two pairs can run side by side. Opening and closing the panel
 * also changes the global time scale, which the timers follow.
 */
#include "battle_ui/boost_item_ui.h"

#include "arsenal/archer_manager.h"
#include "battle_ui/ui_show.h"
#include "core/global_value.h"
#include "platform/animator.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// An unassigned button is skipped, and an empty stock leaves the button locked.
void SetInteractableByStock(const ww::Ref<ww::Button>& button, int stock) {
  if (button) button->SetInteractable(stock > 0);
}
void WriteSeconds(const ww::Ref<ww::Text>& text, float counter) {
  // 24.9 shows as 24, and the last second shows as 0. The final step may take the counter slightly
  // below zero, and -0.01 still prints 0 without a minus sign.
  if (text) text->text = std::to_string(int(counter));  // truncation toward zero
}
void UseBoostSound() {
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
}
}  // namespace

void BoostItemUI::RefreshItem(const ww::Ref<ww::Text>& remain, const ww::Ref<ww::Button>& button, int stock) {
  if (remain) remain->text = std::to_string(stock);
  SetInteractableByStock(button, stock);
}

void BoostItemUI::Start() {
  RefreshItem(DA_remainTxt, DA_Button, GlobalValue::ItemDoubleArrow());
  RefreshItem(TA_remainTxt, TA_Button, GlobalValue::ItemTripleArrow());
  RefreshItem(PA_remainTxt, PA_Button, GlobalValue::ItemPoison());
  RefreshItem(FA_remainTxt, FA_Button, GlobalValue::ItemFreeze());
  ui::Hide(DA_Icon);
  ui::Hide(TA_Icon);
  ui::Hide(PA_Icon);
  ui::Hide(FA_Icon);
  // Brings show_, both animators and the panel object to the same closed state without touching
  // the time scale, which HideBoostPanel would do.
  SetShow(false);
}

void BoostItemUI::Update() {
  // Worked out anew each frame from the four icons, so the timer routines only switch their own
  // icon and the shared holder follows.
  ui::Show(activeIcons,
           ui::ShownSelf(DA_Icon) || ui::ShownSelf(TA_Icon) || ui::ShownSelf(PA_Icon) || ui::ShownSelf(FA_Icon));
}

// The one place that changes the open state, so the flag, the animators and the panel object stay
// in step. show_ is kept even without an animator, because BoostItem falls back on it.
void BoostItemUI::SetShow(bool on) {
  show_ = on;
  if (boostItemAnim) boostItemAnim->SetBool("show", on);
  if (boostButtonAnim) boostButtonAnim->SetBool("on", on);
  ui::Show(objItemPanel, on);
}

void BoostItemUI::BoostItem() {
  // The panel does not toggle while one of these menus is up, so the time scale is left alone as
  // well.
  if (ui::Showing(objMenuPause) || ui::Showing(objMenuPotions) || ui::Showing(objMenuExtra) ||
      ui::Showing(objMenuLegendary))
    return;
  // The animator's own flag decides once it is ready; before that, or with no animator, show_
  // answers.
  const bool showing = boostItemAnim && boostItemAnim->isInitialized() ? boostItemAnim->GetBool("show") : show_;
  if (showing) {
    HideBoostPanel();
    return;
  }
  // The boost timers count scaled time, so a running boost also drains at half speed here: 10
  // seconds on its counter last 20 real seconds while the panel stays open.
  ww::Time::setTimeScale(0.5f);
  if (auto* s = SoundManager::Instance.get()) s->NotEnoughCoinSound();
  SetShow(true);
  MyDisbleButtons(true);
  // The hint goes away the first time the panel is opened; later openings hide it again without
  // effect.
  if (objTuorial) {
    ui::Hide(objTutorialImge);
    ui::Hide(objTuorial);
  }
}

void BoostItemUI::HideBoostPanel() {
  // Sets normal speed whatever ran before the panel opened. The Active methods come through here
  // too, so using an item also ends a faster speed.
  ww::Time::setTimeScale(1);
  // The battle menu sees the change and turns its fast-speed mark off.
  ui::SetPref(keys::isChangeSpeed, 1);
  SetShow(false);
  MyDisbleButtons(false);
}

void BoostItemUI::MyDisbleButtons(bool isDisable) {
  // White is the neutral tint and shows an image in its own colours. Only the colour changes here,
  // not whether a button can be pressed.
  const ww::Color c = isDisable ? myColorDisable : ww::Color{1, 1, 1, 1};
  // The list holds pointers to the members, so no reference is copied, and images not assigned in
  // the scene are skipped.
  for (const ww::Ref<ww::Image>* image : {&imagePause, &imagePotions, &imageShop1, &imageShop2})
    if (*image) (*image)->color = c;
}

void BoostItemUI::ActiveDoubleArror() {
  if (GlobalValue::ItemDoubleArrow() <= 0) return;  // never below an empty stock
  UseBoostSound();
  // The same name reads with no argument and writes with one; this saves the stock less one.
  GlobalValue::ItemDoubleArrow(GlobalValue::ItemDoubleArrow() - 1);
  if (DA_remainTxt) DA_remainTxt->text = std::to_string(GlobalValue::ItemDoubleArrow());
  // Locked even if stock remains, so a second double timer cannot start beside the first. The
  // timer routine unlocks it at the end.
  if (DA_Button) DA_Button->SetInteractable(false);
  if (auto* archers = ArcherManager::Instance.get()) archers->SetNumberArrow(ARCHER_FIRE_ARROWS::DOUBLE);
  HideBoostPanel();
  // Marks that the handle below has been filled, so ActiveTripleArrow only stops a routine that
  // was really started. It is not reset afterwards.
  doubleStarted_ = true;
  DoubleArrowTimerCoDo = StartCoroutine(DoubleArrowTimerCo());
}

void BoostItemUI::ActiveTripleArrow() {
  if (GlobalValue::ItemTripleArrow() <= 0) return;  // never below an empty stock
  UseBoostSound();
  GlobalValue::ItemTripleArrow(GlobalValue::ItemTripleArrow() - 1);
  if (TA_remainTxt) TA_remainTxt->text = std::to_string(GlobalValue::ItemTripleArrow());
  if (TA_Button) TA_Button->SetInteractable(false);
  // Double is locked as well, since both boosts write the same arrow count and the weaker one
  // would replace the triple. The reverse is allowed: triple can be used while double runs.
  if (DA_Button) DA_Button->SetInteractable(false);
  if (auto* archers = ArcherManager::Instance.get()) archers->SetNumberArrow(ARCHER_FIRE_ARROWS::TRIPLE);
  HideBoostPanel();
  // A running double arrow must not fall back to one arrow in the middle of the triple.
  if (doubleStarted_) StopCoroutine(DoubleArrowTimerCoDo);
  StartCoroutine(TripleArrowTimerCo());
}

void BoostItemUI::ActivePoisonArrow() {
  if (GlobalValue::ItemPoison() <= 0) return;  // never below an empty stock
  UseBoostSound();
  GlobalValue::ItemPoison(GlobalValue::ItemPoison() - 1);
  if (PA_remainTxt) PA_remainTxt->text = std::to_string(GlobalValue::ItemPoison());
  if (PA_Button) PA_Button->SetInteractable(false);
  // Archers hold one ability at a time, so poison and freeze lock each other out until the running
  // one ends. Neither routine therefore has to stop the other.
  if (FA_Button) FA_Button->SetInteractable(false);
  if (auto* archers = ArcherManager::Instance.get()) archers->SetAbility(ARCHER_ABILITY::POSION);
  HideBoostPanel();
  StartCoroutine(PoisonArrowTimerCo());
}

void BoostItemUI::ActiveFrezzeArrow() {
  if (GlobalValue::ItemFreeze() <= 0) return;  // never below an empty stock
  UseBoostSound();
  GlobalValue::ItemFreeze(GlobalValue::ItemFreeze() - 1);
  if (FA_remainTxt) FA_remainTxt->text = std::to_string(GlobalValue::ItemFreeze());
  if (FA_Button) FA_Button->SetInteractable(false);
  // Mirrors ActivePoisonArrow: both buttons stay locked for the whole freeze time.
  if (PA_Button) PA_Button->SetInteractable(false);
  if (auto* archers = ArcherManager::Instance.get()) archers->SetAbility(ARCHER_ABILITY::FREEZE);
  HideBoostPanel();
  StartCoroutine(FrezzeArrowTimerCo());
}

ww::Routine BoostItemUI::DoubleArrowTimerCo() {
  ui::Show(DA_Icon);
  // Each use starts from the full time; nothing is carried over from an earlier run.
  DA_TimeCounter = float(DA_Time);
  while (DA_TimeCounter > 0) {
    DA_TimeCounter -= ww::Time::deltaTime();
    WriteSeconds(DA_timerTxt, DA_TimeCounter);
    co_await ww::NextFrame{};
  }
  ui::Hide(DA_Icon);
  // Reads the stock again at the end: if the boost used the last item, the button stays locked.
  SetInteractableByStock(DA_Button, GlobalValue::ItemDoubleArrow());
  if (auto* archers = ArcherManager::Instance.get()) archers->SetNumberArrow(ARCHER_FIRE_ARROWS::ONE);
}

ww::Routine BoostItemUI::TripleArrowTimerCo() {
  // A double timer stopped by ActiveTripleArrow never reaches its own clean-up, so its icon is
  // hidden here and its button is unlocked at the end of this routine.
  ui::Hide(DA_Icon);
  ui::Show(TA_Icon);
  TA_TimeCounter = float(TA_Time);
  while (TA_TimeCounter > 0) {
    TA_TimeCounter -= ww::Time::deltaTime();
    WriteSeconds(TA_timerTxt, TA_TimeCounter);
    co_await ww::NextFrame{};
  }
  ui::Hide(TA_Icon);
  SetInteractableByStock(TA_Button, GlobalValue::ItemTripleArrow());
  SetInteractableByStock(DA_Button, GlobalValue::ItemDoubleArrow());
  // Falls back to one arrow even if a double was cut short; the seconds it had left are lost.
  if (auto* archers = ArcherManager::Instance.get()) archers->SetNumberArrow(ARCHER_FIRE_ARROWS::ONE);
}

ww::Routine BoostItemUI::PoisonArrowTimerCo() {
  ui::Show(PA_Icon);
  PA_TimeCounter = float(PA_Time);
  while (PA_TimeCounter > 0) {
    PA_TimeCounter -= ww::Time::deltaTime();
    WriteSeconds(PA_timerTxt, PA_TimeCounter);
    co_await ww::NextFrame{};
  }
  ui::Hide(PA_Icon);
  // Both buttons were locked at the start, so both are set again, each by its own stock: with 0
  // poison and 2 freeze left, only freeze opens.
  SetInteractableByStock(PA_Button, GlobalValue::ItemPoison());
  SetInteractableByStock(FA_Button, GlobalValue::ItemFreeze());
  if (auto* archers = ArcherManager::Instance.get()) archers->SetAbility(ARCHER_ABILITY::NONE);
}

ww::Routine BoostItemUI::FrezzeArrowTimerCo() {
  ui::Show(FA_Icon);
  FA_TimeCounter = float(FA_Time);
  while (FA_TimeCounter > 0) {
    FA_TimeCounter -= ww::Time::deltaTime();
    WriteSeconds(FA_timerTxt, FA_TimeCounter);
    co_await ww::NextFrame{};
  }
  ui::Hide(FA_Icon);
  SetInteractableByStock(PA_Button, GlobalValue::ItemPoison());
  SetInteractableByStock(FA_Button, GlobalValue::ItemFreeze());
  // Clearing the ability is right without a check, because the locked buttons kept poison from
  // starting meanwhile.
  if (auto* archers = ArcherManager::Instance.get()) archers->SetAbility(ARCHER_ABILITY::NONE);
}

// The Op entries register the panel's six actions by name. show_, doubleStarted_ and the double
// timer's handle are left out and exist only at run time.
WW_COMPONENT(BoostItemUI) {
  t.Field("DA_remainTxt", &BoostItemUI::DA_remainTxt)
      .Field("DA_Button", &BoostItemUI::DA_Button)
      .Field("DA_Icon", &BoostItemUI::DA_Icon)
      .Field("DA_timerTxt", &BoostItemUI::DA_timerTxt)
      .Field("DA_Time", &BoostItemUI::DA_Time)
      .Field("DA_TimeCounter", &BoostItemUI::DA_TimeCounter)
      .Field("TA_remainTxt", &BoostItemUI::TA_remainTxt)
      .Field("TA_Button", &BoostItemUI::TA_Button)
      .Field("TA_Icon", &BoostItemUI::TA_Icon)
      .Field("TA_timerTxt", &BoostItemUI::TA_timerTxt)
      .Field("TA_Time", &BoostItemUI::TA_Time)
      .Field("TA_TimeCounter", &BoostItemUI::TA_TimeCounter)
      .Field("PA_remainTxt", &BoostItemUI::PA_remainTxt)
      .Field("PA_Button", &BoostItemUI::PA_Button)
      .Field("PA_Icon", &BoostItemUI::PA_Icon)
      .Field("PA_timerTxt", &BoostItemUI::PA_timerTxt)
      .Field("PA_Time", &BoostItemUI::PA_Time)
      .Field("PA_TimeCounter", &BoostItemUI::PA_TimeCounter)
      .Field("FA_remainTxt", &BoostItemUI::FA_remainTxt)
      .Field("FA_Button", &BoostItemUI::FA_Button)
      .Field("FA_Icon", &BoostItemUI::FA_Icon)
      .Field("FA_timerTxt", &BoostItemUI::FA_timerTxt)
      .Field("FA_Time", &BoostItemUI::FA_Time)
      .Field("FA_TimeCounter", &BoostItemUI::FA_TimeCounter)
      .Field("boostItemAnim", &BoostItemUI::boostItemAnim)
      .Field("boostButtonAnim", &BoostItemUI::boostButtonAnim)
      .Field("objItemPanel", &BoostItemUI::objItemPanel)
      .Field("activeIcons", &BoostItemUI::activeIcons)
      .Field("objTuorial", &BoostItemUI::objTuorial)
      .Field("objTutorialImge", &BoostItemUI::objTutorialImge)
      .Field("objMenuPause", &BoostItemUI::objMenuPause)
      .Field("objMenuPotions", &BoostItemUI::objMenuPotions)
      .Field("objMenuExtra", &BoostItemUI::objMenuExtra)
      .Field("objMenuLegendary", &BoostItemUI::objMenuLegendary)
      .Field("imagePause", &BoostItemUI::imagePause)
      .Field("imagePotions", &BoostItemUI::imagePotions)
      .Field("imageShop1", &BoostItemUI::imageShop1)
      .Field("imageShop2", &BoostItemUI::imageShop2)
      .Field("myColorDisable", &BoostItemUI::myColorDisable)
      .Op("BoostItem", &BoostItemUI::BoostItem)
      .Op("HideBoostPanel", &BoostItemUI::HideBoostPanel)
      .Op("ActiveDoubleArror", &BoostItemUI::ActiveDoubleArror)
      .Op("ActiveTripleArrow", &BoostItemUI::ActiveTripleArrow)
      .Op("ActivePoisonArrow", &BoostItemUI::ActivePoisonArrow)
      .Op("ActiveFrezzeArrow", &BoostItemUI::ActiveFrezzeArrow);
}

}  // namespace wallward
