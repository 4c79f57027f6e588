/*
 * Drives the four timed boosts through one table, so each item follows the same path. Activate
 * spends one from stock, locks the buttons that conflict, sets the archers' arrow count or ability
 * and starts CountDown, which undoes the setting and gives the buttons back when time runs out.
 * Whether the panel is open is kept in show_ and in an animator flag, both written by SetShow.
 * Opening and closing also change the global time scale, which the countdowns run on.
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
// What sets the four items apart. An item's "excludes" cannot run beside it: its button
// is off while this one runs (double and triple share the arrow count, poison and freeze
// the ability). The triple arrow takes over a running double: the double's countdown
// stops and its icon goes, so that its end cannot drop the triple back to one arrow.
struct ItemKind {
  const char* prefix;  // of the item's field names in data
  int (*stock)();
  void (*setStock)(int);
  int excludes;  // an item, or -1
  // May be true only where excludes names an item: Activate and CountDown then index items with it
  // without checking for -1.
  bool takesOver;
  void (*begin)(ArcherManager&);
  // Writes the neutral value without looking at who set it last, so it must not run while another
  // item holds the same setting.
  void (*end)(ArcherManager&);
};

// Indexed by BoostItemUI::Item, so the rows must keep the order of that enum. The exclusions are
// not symmetric: double names nobody, which leaves the triple button usable during a double, while
// poison and freeze block each other.
const ItemKind kKinds[BoostItemUI::kItemCount] = {
    {"DA_", [] { return GlobalValue::ItemDoubleArrow(); }, [](int n) { GlobalValue::ItemDoubleArrow(n); }, -1, false,
     [](ArcherManager& a) { a.SetNumberArrow(ARCHER_FIRE_ARROWS::DOUBLE); },
     [](ArcherManager& a) { a.SetNumberArrow(ARCHER_FIRE_ARROWS::ONE); }},
    {"TA_", [] { return GlobalValue::ItemTripleArrow(); }, [](int n) { GlobalValue::ItemTripleArrow(n); },
     BoostItemUI::kDouble, true, [](ArcherManager& a) { a.SetNumberArrow(ARCHER_FIRE_ARROWS::TRIPLE); },
     [](ArcherManager& a) { a.SetNumberArrow(ARCHER_FIRE_ARROWS::ONE); }},
    {"PA_", [] { return GlobalValue::ItemPoison(); }, [](int n) { GlobalValue::ItemPoison(n); }, BoostItemUI::kFreeze,
     false, [](ArcherManager& a) { a.SetAbility(ARCHER_ABILITY::POSION); },
     [](ArcherManager& a) { a.SetAbility(ARCHER_ABILITY::NONE); }},
    {"FA_", [] { return GlobalValue::ItemFreeze(); }, [](int n) { GlobalValue::ItemFreeze(n); }, BoostItemUI::kPoison,
     false, [](ArcherManager& a) { a.SetAbility(ARCHER_ABILITY::FREEZE); },
     [](ArcherManager& a) { a.SetAbility(ARCHER_ABILITY::NONE); }},
};

void SetInteractableByStock(const ww::Ref<ww::Button>& button, int stock) {
  if (button) button->SetInteractable(stock > 0);
}
void SetInteractable(const ww::Ref<ww::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}
// A counter of 24.98 reads "24", and a small overshoot on the last frame, such as -0.01, reads
// "0".
void WriteSeconds(const ww::Ref<ww::Text>& text, float counter) {
  if (text) text->text = std::to_string(int(counter));  // truncation toward zero
}
void WriteStock(const ww::Ref<ww::Text>& text, int stock) {
  if (text) text->text = std::to_string(stock);
}
}  // namespace

void BoostItemUI::Start() {
  for (int i = 0; i < kItemCount; ++i) {
    WriteStock(items[i].remainTxt, kKinds[i].stock());
    SetInteractableByStock(items[i].button, kKinds[i].stock());
  }
  // Update takes a shown icon to mean a running boost, so none may stay on from the scene.
  for (const ArrowBoostItem& item : items) ui::Hide(item.icon);
  SetShow(false);
}

void BoostItemUI::Update() {
  bool running = false;
  for (const ArrowBoostItem& item : items) running = running || ui::ShownSelf(item.icon);
  ui::Show(activeIcons, running);
}

// Leaves the time scale and the button tint to its callers, so Start can close the panel without
// touching the battle's speed.
void BoostItemUI::SetShow(bool on) {
  show_ = on;
  if (boostItemAnim) boostItemAnim->SetBool("show", on);
  if (boostButtonAnim) boostButtonAnim->SetBool("on", on);
  ui::Show(objItemPanel, on);
}

void BoostItemUI::BoostItem() {
  if (ui::Showing(objMenuPause) || ui::Showing(objMenuPotions) || ui::Showing(objMenuExtra) ||
      ui::Showing(objMenuLegendary))
    return;
  // The animator's flag decides once it can be read; before that, or with no animator, show_
  // stands in.
  const bool showing = boostItemAnim && boostItemAnim->isInitialized() ? boostItemAnim->GetBool("show") : show_;
  if (showing) {
    HideBoostPanel();
    return;
  }
  ww::Time::setTimeScale(0.5f);
  if (auto* s = SoundManager::Instance.get()) s->NotEnoughCoinSound();
  SetShow(true);
  MyDisbleButtons(true);
  if (objTuorial) {
    ui::Hide(objTutorialImge);
    ui::Hide(objTuorial);
  }
}

// Runs on each successful use of an item too, through Activate. The speed goes to 1, not back to
// what it was before the panel opened.
void BoostItemUI::HideBoostPanel() {
  ww::Time::setTimeScale(1);
  // The battle menu sees the change and turns its fast-speed mark off.
  ui::SetPref(keys::isChangeSpeed, 1);
  SetShow(false);
  MyDisbleButtons(false);
}

// Changes only the tint, not whether the buttons can be pressed. The enabled look is plain white,
// not a remembered colour.
void BoostItemUI::MyDisbleButtons(bool isDisable) {
  const ww::Color c = isDisable ? myColorDisable : ww::Color{1, 1, 1, 1};
  for (const ww::Ref<ww::Image>* image : {&imagePause, &imagePotions, &imageShop1, &imageShop2})
    if (*image) (*image)->color = c;
}

void BoostItemUI::Activate(Item i) {
  const ItemKind& kind = kKinds[i];
  ArrowBoostItem& item = items[i];
  if (kind.stock() <= 0) return;  // never below an empty stock
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  kind.setStock(kind.stock() - 1);
  WriteStock(item.remainTxt, kind.stock());
  // Off for the whole run even if stock remains, so a press cannot start a second countdown for
  // the same item.
  SetInteractable(item.button, false);
  if (kind.excludes >= 0) SetInteractable(items[kind.excludes].button, false);
  if (auto* archers = ArcherManager::Instance.get()) kind.begin(*archers);
  HideBoostPanel();
  // A stopped countdown never reaches its closing lines, so the icon and button it would have
  // reset are left to the triple's own CountDown.
  if (kind.takesOver && items[kind.excludes].started) StopCoroutine(items[kind.excludes].countdown);
  item.started = true;
  item.countdown = StartCoroutine(CountDown(i));
}

ww::Routine BoostItemUI::CountDown(Item i) {
  const ItemKind& kind = kKinds[i];
  ArrowBoostItem& item = items[i];
  if (kind.takesOver) ui::Hide(items[kind.excludes].icon);
  ui::Show(item.icon);
  item.timeCounter = float(item.time);
  // This is game time: at half speed a boost of 20 seconds lasts 40 real ones. A time of 0 skips
  // the loop and goes straight to the clean-up.
  while (item.timeCounter > 0) {
    item.timeCounter -= ww::Time::deltaTime();
    WriteSeconds(item.timerTxt, item.timeCounter);
    co_await ww::NextFrame{};
  }
  ui::Hide(item.icon);
  SetInteractableByStock(item.button, kind.stock());
  if (kind.excludes >= 0) SetInteractableByStock(items[kind.excludes].button, kKinds[kind.excludes].stock());
  if (auto* archers = ArcherManager::Instance.get()) kind.end(*archers);
}

WW_COMPONENT(BoostItemUI) {
  for (int i = 0; i < BoostItemUI::kItemCount; ++i) {
    // "TA_" and "Time" give "TA_Time", the name data uses. The getters capture i by value because
    // they outlive this loop.
    const std::string p = kKinds[i].prefix;
    t.FieldAt(
         p + "remainTxt", [i](BoostItemUI & b) -> auto& { return b.items[i].remainTxt; })
        .FieldAt(
            p + "Button", [i](BoostItemUI & b) -> auto& { return b.items[i].button; })
        .FieldAt(
            p + "Icon", [i](BoostItemUI & b) -> auto& { return b.items[i].icon; })
        .FieldAt(
            p + "timerTxt", [i](BoostItemUI & b) -> auto& { return b.items[i].timerTxt; })
        .FieldAt(
            p + "Time", [i](BoostItemUI & b) -> auto& { return b.items[i].time; })
        .FieldAt(
            p + "TimeCounter", [i](BoostItemUI & b) -> auto& { return b.items[i].timeCounter; });
  }
  t.Field("boostItemAnim", &BoostItemUI::boostItemAnim)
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
