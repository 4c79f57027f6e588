// The battle menu's shops: the potions panel (repairs, life steal) and the two extra
// panels (permanent increases, one-battle elixirs). Potions and elixirs are counted
// in "CoinSpentPotionAndElixir" so that a lost battle gives them back.
#include "arsenal/the_fortrest.h"
#include "battle_ui/menu_manager.h"
#include "battle_ui/ui_show.h"
#include "battle_ui/ui_ui.h"
#include "core/global_value.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

namespace {

// Shared answer to a purchase the balance cannot cover. It only plays a sound, and only on
// Android, so callers must return without touching coins or preferences.
void Refuse(bool android) {
  if (!android) return;
  if (auto* s = SoundManager::Instance.get()) s->NotEnoughCoinSound();
}

void Analytics(bool android, const std::string& event, const std::string& text) {
  if (android) ww::LogAnalyticsEvent(event, "status", text);
}

// Adds to the refundable total. Every potion and elixir purchase must pass through here;
// MyIncreaseInternalShop leaves it out because permanent increases are kept after a defeat.
void AddSpent(int price) {
  ui::SetPref(keys::CoinSpentPotionAndElixir, ww::mathf::SaturatingAdd(ui::Pref(keys::CoinSpentPotionAndElixir), price));
}

// Marks a bought increase: no more presses, the bought picture, "DONE".
void MarkBought(ww::Button* button, ww::Text* caption, const std::string& sprite) {
  // Without a button nothing is changed, not even the caption. An empty sprite name keeps the
  // current picture, and a missing caption is skipped.
  if (!button) return;
  button->SetEnabled(false);
  if (auto* image = button->gameObject()->GetComponent<ww::Image>()) {
    if (!sprite.empty()) image->sprite = sprite;
  }
  if (caption) caption->text = "DONE";
}

// Ties a button and its caption to the getter that tells whether the increase is owned. Member
// pointers let AwakeShop walk one table instead of repeating the test for each increase.
struct Increase {
  ww::Ref<ww::Button> MenuManager::*button;
  ww::Ref<ww::Text> MenuManager::*caption;
  int (*value)();
};

}  // namespace

// Prepares the shops for a new battle: one-battle effects are reset, permanent purchases are shown
// as bought, and shop buttons the player has not reached yet are hidden.
void MenuManager::AwakeShop() {
  isAndroidDevice = ww::platform().isAndroid();
  // For life steal and the three elixirs 1 means "not bought". These values live in the
  // preferences, so without the reset an elixir from the last battle would carry over.
  ui::SetPref(keys::lifeStealX, 1);
  GlobalValue::isIncreasesFireElixir(1);
  GlobalValue::isIncreasesPoisonElixir(1);
  GlobalValue::isIncreasesEletricElixir(1);

  const Increase increases[] = {
      {&MenuManager::buttonIncreaseWeapons, &MenuManager::textIncreaseWeapons, &GlobalValue::isIncreasesWeapons},
      {&MenuManager::buttonIncreaseArchers, &MenuManager::textIncreaseArchers, &GlobalValue::isIncreasesArchers},
      {&MenuManager::buttonIncreaseBomb, &MenuManager::textIncreaseBomb, &GlobalValue::isIncreasesBomb},
      {&MenuManager::buttonIncreaseSpecial, &MenuManager::textIncreaseSpecial, &GlobalValue::isIncreasesSpecial},
      {&MenuManager::buttonIncreaseBoostPoison, &MenuManager::textIncreaseBoostPoison,
       &GlobalValue::isIncreasesBoostPoison},
      {&MenuManager::buttonIncreaseCannon, &MenuManager::textIncreaseCannon, &GlobalValue::isIncreasesCannon},
      {&MenuManager::buttonIncreaseLife, &MenuManager::textIncreaseLife, &GlobalValue::isIncreasesLife},
  };
  // The purchase methods store values from 10 to 3000, so anything above 1 counts as owned.
  for (const Increase& inc : increases)
    if (inc.value() > 1) MarkBought((this->*inc.button).get(), (this->*inc.caption).get(), spriteButtonOrange2);

  // UseSpecialArcher and UseSpecialArow set these to 1 during a battle, so they are cleared for
  // the next one.
  ui::SetPref(keys::isSpecialArcher, 0);
  ui::SetPref(keys::isSpecialArow, 0);
  // Written only when absent: a finished tutorial has stored 1, and overwriting it would show the
  // tutorial again in every battle.
  for (const char* key : {keys::TutoralUseSpecialLife, keys::TutoralUseSpecialArcher, keys::TutoralUseSpecialArow})
    if (!ww::prefs().HasKey(key)) ui::SetPref(key, 0);

  // The limits are inclusive and buttons are only hidden here, never shown. A LevelPass of 46
  // hides all three, 47 leaves potions, and 140 leaves potions and the first extra shop.
  const int pass = GlobalValue::LevelPass();
  if (pass <= 46) ui::Hide(objButtonPotions);
  if (pass <= 136) ui::Hide(objButtonShop1);
  if (pass <= 156) ui::Hide(objButtonShop2);
}

bool MenuManager::AnyShopPanelShowing() const {
  return ui::Showing(objPotionsPanel) || ui::Showing(objExtraPanel1) || ui::Showing(objExtraPanel2);
}

// Opens or closes a panel that stops the battle. True means time has been stopped and the caller
// must fill and show the panel; false covers both a refusal and a finished close, so callers
// simply return.
bool MenuManager::OpenPanel(const ww::Ref<ww::GameObject>& panel, bool open, bool needsRunningWaves) {
  // Only one stopping panel at a time, and never over the pause screen.
  for (const ww::Ref<ww::GameObject>* other : {&objPotionsPanel, &objExtraPanel1, &objExtraPanel2, &PauseUI})
    if (other->get() != panel.get() && ui::Showing(*other)) return false;
  // Only the potions panel asks for this: it stays shut when there is no wave manager or the level
  // is already won.
  if (needsRunningWaves) {
    auto* waves = LevelEnemyManager::Instance.get();
    if (!waves || waves->victoryFomrLevel) return false;
  }
  const float scale = ww::Time::timeScale();
  // Opening needs the battle at normal speed or faster. Once time is stopped even a call with open
  // set to true falls through to the closing branch, so one button can toggle the panel.
  if (open && scale >= 1) {
    if (auto* s = SoundManager::Instance.get()) s->NotEnoughCoinSound();
    ui::SetPref(keys::isLoadAdVideo, 1);
    ww::Time::setTimeScale(0);
    return true;  // the caller marks its bought items and shows the panel
  }
  if (scale == 0) {
    SetTimeScale();
    ui::Hide(panel);
  }
  return false;
}

void MenuManager::OpenPotionsPanel(bool open) {
  if (!OpenPanel(objPotionsPanel, open, true)) return;
  const int steal = ui::Pref(keys::lifeStealX);
  // Owning 2x blocks only the 2x button, so the step up to 4x can still be bought; owning 4x
  // blocks both.
  if (steal == 2 && buttonLifeSteal2x) buttonLifeSteal2x->SetInteractable(false);
  if (steal == 4) {
    if (buttonLifeSteal2x) buttonLifeSteal2x->SetInteractable(false);
    if (buttonLifeSteal4x) buttonLifeSteal4x->SetInteractable(false);
  }
  WriteCoins(textTotalCoinFromPotions);
  ui::Show(objPotionsPanel);
}

void MenuManager::OpenExtraPanel1(bool open) {
  if (!OpenPanel(objExtraPanel1, open, false)) return;
  // The fire elixir stores 5 when bought and AwakeShop puts it back to 1, so the button is blocked
  // for the rest of this battle only.
  if (GlobalValue::isIncreasesFireElixir() > 1 && buttonIncreaseToFire) buttonIncreaseToFire->SetInteractable(false);
  WriteCoins(textTotalCoinFromShopExtra1);
  ui::Show(objExtraPanel1);
}

void MenuManager::OpenExtraPanel2(bool open) {
  if (!OpenPanel(objExtraPanel2, open, false)) return;
  if (GlobalValue::isIncreasesPoisonElixir() > 1 && buttonIncreaseToPoion) buttonIncreaseToPoion->SetInteractable(false);
  if (GlobalValue::isIncreasesEletricElixir() > 1 && buttonIncreaseToEletric)
    buttonIncreaseToEletric->SetInteractable(false);
  WriteCoins(textTotalCoinFromShopExtra2);
  ui::Show(objExtraPanel2);
}

void MenuManager::UpdateShop() {
  // Each coin dialog closes with its owner: the first belongs to the end-screen shop, the second
  // to any of the three battle panels. Otherwise a dialog could stay up over the running battle.
  if (ui::Showing(objDialogGetCoin1) && !ui::Showing(objShop)) ui::Hide(objDialogGetCoin1);
  if (ui::Showing(objDialogGetCoin2) && !AnyShopPanelShowing()) ui::Hide(objDialogGetCoin2);
  UpdateSpecialOffers();
  // A rewarded video can change the balance while a panel is open, so the totals are written again
  // on every such frame.
  if (ui::Pref(keys::isRewardedVideo) == 1 && ww::Time::timeScale() == 0) {
    WriteCoins(textTotalCoinFromPotions);
    WriteCoins(textTotalCoinFromShopExtra1);
    WriteCoins(textTotalCoinFromShopExtra2);
  }
}

// ---- potions ----

void MenuManager::BuyPotion(int life) {
  int price;
  // The price goes by bracket, but the repair is the exact amount passed in: 600 health costs 400
  // coins and restores 600. Amounts above 1000 are ignored without a charge.
  if (life <= 500) price = 300;
  else if (life <= 750) price = 400;
  else if (life <= 1000) price = 500;
  else return;
  CheckCoin(price, life);
}

void MenuManager::CheckCoin(int value, int life) {
  // A balance equal to the price is enough and leaves 0 coins.
  if (GlobalValue::SavedCoins() < value) {
    Refuse(isAndroidDevice);
    return;
  }
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - value);
  AddSpent(value);
  if (auto* fortress = TheFortrest::Instance.get()) {
    // A repair may lift the wall above its maximum: the maximum follows.
    fortress->currentHealth += float(life);
    // With 900 of 1000 health, a 500 potion gives 1400 of 1400; with 400 of 1000 it gives 900 and
    // the maximum stays.
    if (fortress->currentHealth > fortress->maxHealth) fortress->maxHealth = fortress->currentHealth;
    UpdateHealthbar(fortress->currentHealth, fortress->maxHealth);
  }
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  // A potion purchase also ends the visit: the battle's speed is handed back through SetTimeScale
  // and the panel that had stopped it is hidden.
  SetTimeScale();
  ui::Hide(objPotionsPanel);
  Analytics(isAndroidDevice, "potion_" + std::to_string(life), "potion " + std::to_string(life) + " bought");
}

void MenuManager::BuyPotionLifeSteal2x() {
  constexpr int kPrice = 1000;
  if (GlobalValue::SavedCoins() < kPrice) return Refuse(isAndroidDevice);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - kPrice);
  AddSpent(kPrice);
  // A plain overwrite. OpenPotionsPanel disables this button while 4x is owned, which is what
  // keeps a 4 from falling back to 2.
  ui::SetPref(keys::lifeStealX, 2);
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  SetTimeScale();
  ui::Hide(objPotionsPanel);
  Analytics(isAndroidDevice, "potion_life_steal_2x", "potion of life steal by 2x bought");
}

void MenuManager::BuyPotionLifeSteal4x() {
  constexpr int kPrice = 2000;
  if (GlobalValue::SavedCoins() < kPrice) return Refuse(isAndroidDevice);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - kPrice);
  AddSpent(kPrice);
  // Replaces a 2x bought earlier instead of multiplying with it. Both prices stay in the
  // refundable total, 3000 coins for the two.
  ui::SetPref(keys::lifeStealX, 4);
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  SetTimeScale();
  ui::Hide(objPotionsPanel);
  Analytics(isAndroidDevice, "potion_life_steal_4x", "potion of life steal by 4x bought");
}

// ---- permanent increases ----

void MenuManager::MyIncreaseInternalShop(ww::GameObject* obj, int price, const char* key, int value,
                                         const char* event, const char* eventText, bool isLife) {
  if (GlobalValue::SavedCoins() < price) return Refuse(isAndroidDevice);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - price);
  // The panel stays open after a permanent purchase, so both extra panels get the new balance at
  // once.
  WriteCoins(textTotalCoinFromShopExtra1);
  WriteCoins(textTotalCoinFromShopExtra2);
  ui::SetPref(key, value);
  // Only the life increase acts on the current battle here: health rises at once and lifts the
  // maximum if it passes it. The amount added must match the 3000 that BuyIncreasesLife stores.
  if (isLife) {
    if (auto* fortress = TheFortrest::Instance.get()) {
      fortress->currentHealth += 3000;
      if (fortress->currentHealth > fortress->maxHealth) fortress->maxHealth = fortress->currentHealth;
      UpdateHealthbar(fortress->currentHealth, fortress->maxHealth);
    }
  }
  if (auto* s = SoundManager::Instance.get()) s->UpgradeSound();
  if (obj) {
    ww::Text* caption = nullptr;
    // The caption is looked for on the first child only, so the order of children in the button
    // object matters. A missing child or text leaves it null, which MarkBought accepts.
    if (auto& children = obj->transform().children(); !children.empty())
      caption = children.front()->gameObject()->GetComponent<ww::Text>();
    MarkBought(obj->GetComponent<ww::Button>(), caption, spriteButtonOrange2);
  }
  Analytics(isAndroidDevice, event, eventText);
}

// This and the six methods below only supply price, key, stored value and event names. The stored
// value must stay above 1, or AwakeShop would offer the increase again in the next battle.
void MenuManager::BuyIncreasesWeapons(ww::GameObject* obj) {
  MyIncreaseInternalShop(obj, 3500, keys::isIncreasesWeapons, 20, "is_increases_weapons", "is increases weapons bought", false);
}
void MenuManager::BuyIncreasesArchers(ww::GameObject* obj) {
  MyIncreaseInternalShop(obj, 3500, keys::isIncreasesArchers, 10, "is_increases_archers", "is increases archers bought", false);
}
void MenuManager::BuyIncreasesBomb(ww::GameObject* obj) {
  MyIncreaseInternalShop(obj, 3500, keys::isIncreasesBomb, 20, "is_increases_bomb", "is increases bomb bought", false);
}
void MenuManager::BuyIncreasesSpecial(ww::GameObject* obj) {
  MyIncreaseInternalShop(obj, 3500, keys::isIncreasesSpecial, 20, "is_increases_special", "is increases special bought", false);
}
void MenuManager::BuyIncreasesBoostPoison(ww::GameObject* obj) {
  MyIncreaseInternalShop(obj, 3500, keys::isIncreasesBoostPoison, 15, "is_increases_boost_poison",
                         "is increases boost poison bought", false);
}
void MenuManager::BuyIncreasesCannon(ww::GameObject* obj) {
  MyIncreaseInternalShop(obj, 3500, keys::isIncreasesCannon, 10, "is_increases_cannon", "is increases cannon bought", false);
}
void MenuManager::BuyIncreasesLife(ww::GameObject* obj) {
  MyIncreaseInternalShop(obj, 7500, keys::isIncreasesLife, 3000, "is_increases_life", "is increases life bought", true);
}

namespace {
// Turns an unset button into a null object, which MyIncreaseInternalShop accepts by skipping the
// bought mark.
ww::GameObject* ObjectOf(const ww::Ref<ww::Button>& b) { return b ? b->gameObject() : nullptr; }
}  // namespace
// The variants without an argument pass the menu's own button object, so the purchase marks the
// same button that AwakeShop marks at the next start.
void MenuManager::BuyIncreasesWeaponsButton() { BuyIncreasesWeapons(ObjectOf(buttonIncreaseWeapons)); }
void MenuManager::BuyIncreasesArchersButton() { BuyIncreasesArchers(ObjectOf(buttonIncreaseArchers)); }
void MenuManager::BuyIncreasesBombButton() { BuyIncreasesBomb(ObjectOf(buttonIncreaseBomb)); }
void MenuManager::BuyIncreasesSpecialButton() { BuyIncreasesSpecial(ObjectOf(buttonIncreaseSpecial)); }
void MenuManager::BuyIncreasesBoostPoisonButton() { BuyIncreasesBoostPoison(ObjectOf(buttonIncreaseBoostPoison)); }
void MenuManager::BuyIncreasesCannonButton() { BuyIncreasesCannon(ObjectOf(buttonIncreaseCannon)); }
void MenuManager::BuyIncreasesLifeButton() { BuyIncreasesLife(ObjectOf(buttonIncreaseLife)); }

// ---- elixirs ----

void MenuManager::MyPotionIncreasesInternalShop(const ww::Ref<ww::GameObject>& panel, int price, const char* key,
                                                int value, const char* event, const char* eventText) {
  // Unlike a permanent increase, an elixir is added to the refundable total, and buying it closes
  // the panel and lets the battle go on.
  if (GlobalValue::SavedCoins() < price) return Refuse(isAndroidDevice);
  AddSpent(price);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - price);
  ui::SetPref(key, value);
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  SetTimeScale();
  ui::Hide(panel);
  Analytics(isAndroidDevice, event, eventText);
}

// The panel passed must be the one this elixir is sold in, because it is the one hidden
// afterwards; the fire elixir is in the first panel, poison and electric in the second.
void MenuManager::BuyPotionToFire() {
  MyPotionIncreasesInternalShop(objExtraPanel1, 1500, keys::isIncreasesFireElixir, 5, "is_increases_fire_elixir",
                                "is increases fire elixir bought");
}
void MenuManager::BuyPotionToPoison() {
  MyPotionIncreasesInternalShop(objExtraPanel2, 1500, keys::isIncreasesPoisonElixir, 5, "is_increases_poison_elixir",
                                "is increases poison elixir bought");
}
void MenuManager::BuyPotionToEletric() {
  MyPotionIncreasesInternalShop(objExtraPanel2, 1500, keys::isIncreasesEletricElixir, 7, "is_increases_eletric_elixir",
                                "is increases eletric elixir bought");
}

}  // namespace wallward
