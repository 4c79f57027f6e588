// The battle menu's shop: the potions panel (repairs, life steal) and the two extra
// panels (permanent increases, one-battle elixirs).
#include "arsenal/the_fortrest.h"
#include "battle_ui/menu_manager.h"
#include "battle_ui/ui_show.h"
#include "core/global_value.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

namespace {

// Purchases call this and return before any coins or saved values change. The refusal sound is
// heard on Android alone; elsewhere the press has no effect.
void Refuse(bool android) {
  if (!android) return;
  if (auto* s = SoundManager::Instance.get()) s->NotEnoughCoinSound();
}

void Analytics(bool android, const std::string& event, const std::string& text) {
  if (android) ww::LogAnalyticsEvent(event, "status", text);
}

// The saturating sum makes a very large total stop at the integer limit instead of wrapping to a
// negative number. BuyIncrease leaves this total alone, because its goods outlast the battle.
void AddSpent(int price) {
  ui::SetPref(keys::CoinSpentPotionAndElixir,
              ww::mathf::SaturatingAdd(ui::Pref(keys::CoinSpentPotionAndElixir), price));
}

void WriteCoins(const ww::Ref<ww::Text>& text) {
  if (text) text->text = std::to_string(GlobalValue::SavedCoins());
}

// Marks a bought increase: no more presses, the bought picture, "DONE".
void MarkBought(ww::Button* button, ww::Text* caption, const std::string& sprite) {
  // Without a button nothing is marked, and the caption keeps its text too.
  if (!button) return;
  button->SetEnabled(false);
  if (auto* image = button->gameObject()->GetComponent<ww::Image>()) {
    // An empty sprite name keeps the picture the button already has.
    if (!sprite.empty()) image->sprite = sprite;
  }
  if (caption) caption->text = "DONE";
}

// The permanent increases, in the order of BattleShop::Increase.
struct IncreaseKind {
  // Pointers to members let one constant table serve whichever BattleShop is at hand; they are
  // resolved with this->* at the time of use.
  ww::Ref<ww::Button> BattleShop::*button;
  ww::Ref<ww::Text> BattleShop::*caption;
  // Awake takes a result above 1 to mean bought, so `bought` has to stay above 1 in each row.
  int (*value)();
  int price;
  const char* key;
  int bought;  // the key's value once bought
  const char* event;
  const char* eventText;
};
// BuyIncrease indexes this table with the enum value, so a new row needs its enumerator at the
// same position. For example, kLife is 6 and picks the seventh row: price 7500, saved value 3000.
const IncreaseKind kIncreases[] = {
    {&BattleShop::buttonIncreaseWeapons, &BattleShop::textIncreaseWeapons, &GlobalValue::isIncreasesWeapons, 3500,
     keys::isIncreasesWeapons, 20, "is_increases_weapons", "is increases weapons bought"},
    {&BattleShop::buttonIncreaseArchers, &BattleShop::textIncreaseArchers, &GlobalValue::isIncreasesArchers, 3500,
     keys::isIncreasesArchers, 10, "is_increases_archers", "is increases archers bought"},
    {&BattleShop::buttonIncreaseBomb, &BattleShop::textIncreaseBomb, &GlobalValue::isIncreasesBomb, 3500,
     keys::isIncreasesBomb, 20, "is_increases_bomb", "is increases bomb bought"},
    {&BattleShop::buttonIncreaseSpecial, &BattleShop::textIncreaseSpecial, &GlobalValue::isIncreasesSpecial, 3500,
     keys::isIncreasesSpecial, 20, "is_increases_special", "is increases special bought"},
    {&BattleShop::buttonIncreaseBoostPoison, &BattleShop::textIncreaseBoostPoison, &GlobalValue::isIncreasesBoostPoison,
     3500, keys::isIncreasesBoostPoison, 15, "is_increases_boost_poison", "is increases boost poison bought"},
    {&BattleShop::buttonIncreaseCannon, &BattleShop::textIncreaseCannon, &GlobalValue::isIncreasesCannon, 3500,
     keys::isIncreasesCannon, 10, "is_increases_cannon", "is increases cannon bought"},
    {&BattleShop::buttonIncreaseLife, &BattleShop::textIncreaseLife, &GlobalValue::isIncreasesLife, 7500,
     keys::isIncreasesLife, 3000, "is_increases_life", "is increases life bought"},
};

// The elixirs, in the order of BattleShop::Elixir.
struct ElixirKind {
  // The panel that sells the elixir and is hidden after the purchase; poison and eletric share the
  // second one.
  ww::Ref<ww::GameObject> BattleShop::*panel;
  const char* key;
  int bought;
  const char* event;
  const char* eventText;
};
const ElixirKind kElixirs[] = {
    {&BattleShop::objExtraPanel1, keys::isIncreasesFireElixir, 5, "is_increases_fire_elixir",
     "is increases fire elixir bought"},
    {&BattleShop::objExtraPanel2, keys::isIncreasesPoisonElixir, 5, "is_increases_poison_elixir",
     "is increases poison elixir bought"},
    {&BattleShop::objExtraPanel2, keys::isIncreasesEletricElixir, 7, "is_increases_eletric_elixir",
     "is increases eletric elixir bought"},
};

// A repair or an increase of the wall: a maximum below the new health follows it.
void AddWallHealth(float amount, MenuManager& menu) {
  if (auto* fortress = TheFortrest::Instance.get()) {
    // The sum is not cut at the old maximum. With 900 of 1000, a repair of 500 gives 1400 of 1400;
    // with 300 of 1000 it gives 800 of 1000.
    fortress->currentHealth += amount;
    if (fortress->currentHealth > fortress->maxHealth) fortress->maxHealth = fortress->currentHealth;
    menu.UpdateHealthbar(fortress->currentHealth, fortress->maxHealth);
  }
}

}  // namespace

// Puts life steal and the three elixirs back to 1, their unbought value, so that none carries over
// from an earlier battle. The permanent increases are only read, and those already bought get
// their mark.
void BattleShop::Awake() {
  isAndroidDevice = ww::platform().isAndroid();
  ui::SetPref(keys::lifeStealX, 1);
  GlobalValue::isIncreasesFireElixir(1);
  GlobalValue::isIncreasesPoisonElixir(1);
  GlobalValue::isIncreasesEletricElixir(1);
  for (const IncreaseKind& inc : kIncreases)
    if (inc.value() > 1) MarkBought((this->*inc.button).get(), (this->*inc.caption).get(), spriteButtonOrange2);

  // Each button appears once its own threshold is passed: at 46 all three are hidden, at 47
  // potions show, at 137 the first shop joins them and at 157 the second.
  const int pass = GlobalValue::LevelPass();
  if (pass <= 46) ui::Hide(objButtonPotions);
  if (pass <= 136) ui::Hide(objButtonShop1);
  if (pass <= 156) ui::Hide(objButtonShop2);
}

bool BattleShop::AnyPanelShowing() const {
  return ui::Showing(objPotionsPanel) || ui::Showing(objExtraPanel1) || ui::Showing(objExtraPanel2);
}

// Shared gate of the three panels. True means the battle has just been stopped and the caller must
// fill in and show the panel; on false the caller does nothing more, as any closing was done here.
bool BattleShop::OpenPanel(const ww::Ref<ww::GameObject>& panel, bool open, bool needsRunningWaves,
                           const ww::Ref<ww::GameObject>& pauseUI) const {
  // Only one stopping panel at a time, and never over the pause screen.
  for (const ww::Ref<ww::GameObject>* other : {&objPotionsPanel, &objExtraPanel1, &objExtraPanel2, &pauseUI})
    if (other->get() != panel.get() && ui::Showing(*other)) return false;
  // Only the potions panel asks for this: it needs a wave manager whose level is not yet won.
  if (needsRunningWaves) {
    auto* waves = LevelEnemyManager::Instance.get();
    if (!waves || waves->victoryFomrLevel) return false;
  }
  const float scale = ww::Time::timeScale();
  // Fast speed counts as running too, hence at least 1 rather than exactly 1.
  if (open && scale >= 1) {
    if (auto* s = SoundManager::Instance.get()) s->NotEnoughCoinSound();
    ui::SetPref(keys::isLoadAdVideo, 1);
    ww::Time::setTimeScale(0);
    return true;  // the caller marks its bought items and shows the panel
  }
  // Reached by a close request, or by an open request while time is already stopped, so a second
  // press on the opening button closes the panel. While time runs, a close request changes
  // nothing.
  if (scale == 0) {
    PauseControl::SetTimeScale();
    ui::Hide(panel);
  }
  return false;
}

void BattleShop::OpenPotionsPanel(bool open, const ww::Ref<ww::GameObject>& pauseUI) const {
  if (!OpenPanel(objPotionsPanel, open, true, pauseUI)) return;
  // After 2x the 4x button stays usable as a step up; after 4x both are off, so the stronger
  // effect cannot be overwritten by the weaker one.
  const int steal = ui::Pref(keys::lifeStealX);
  if (steal == 2 && buttonLifeSteal2x) buttonLifeSteal2x->SetInteractable(false);
  if (steal == 4) {
    if (buttonLifeSteal2x) buttonLifeSteal2x->SetInteractable(false);
    if (buttonLifeSteal4x) buttonLifeSteal4x->SetInteractable(false);
  }
  WriteCoins(textTotalCoinFromPotions);
  ui::Show(objPotionsPanel);
}

void BattleShop::OpenExtraPanel1(bool open, const ww::Ref<ww::GameObject>& pauseUI) const {
  if (!OpenPanel(objExtraPanel1, open, false, pauseUI)) return;
  // Awake sets the elixir to 1, so anything above that was bought during this battle.
  if (GlobalValue::isIncreasesFireElixir() > 1 && buttonIncreaseToFire) buttonIncreaseToFire->SetInteractable(false);
  WriteCoins(textTotalCoinFromShopExtra1);
  ui::Show(objExtraPanel1);
}

void BattleShop::OpenExtraPanel2(bool open, const ww::Ref<ww::GameObject>& pauseUI) const {
  if (!OpenPanel(objExtraPanel2, open, false, pauseUI)) return;
  if (GlobalValue::isIncreasesPoisonElixir() > 1 && buttonIncreaseToPoion)
    buttonIncreaseToPoion->SetInteractable(false);
  if (GlobalValue::isIncreasesEletricElixir() > 1 && buttonIncreaseToEletric)
    buttonIncreaseToEletric->SetInteractable(false);
  WriteCoins(textTotalCoinFromShopExtra2);
  ui::Show(objExtraPanel2);
}

// The dialog may stay up while at least one of the three panels shows, whichever it was opened
// from.
void BattleShop::HideCoinDialog() const {
  if (ui::Showing(objDialogGetCoin2) && !AnyPanelShowing()) ui::Hide(objDialogGetCoin2);
}

void BattleShop::RewriteCoinsAfterVideo() const {
  // The selling panels hold time at 0, so captions are refreshed only while the battle stands
  // still. The flag is not cleared here, so each call rewrites them as long as it stays 1.
  if (ui::Pref(keys::isRewardedVideo) == 1 && ww::Time::timeScale() == 0) {
    WriteCoins(textTotalCoinFromPotions);
    WriteCoins(textTotalCoinFromShopExtra1);
    WriteCoins(textTotalCoinFromShopExtra2);
  }
}

// ---- potions ----

void BattleShop::BuyPotion(int life, MenuManager& menu) const {
  // The price follows the size of the repair: 500 costs 300, 750 costs 400 and 1000 costs 500.
  // Anything above 1000 is dropped without a charge or a sound.
  int price;
  if (life <= 500) price = 300;
  else if (life <= 750) price = 400;
  else if (life <= 1000) price = 500;
  else return;
  CheckCoin(price, life, menu);
}

void BattleShop::CheckCoin(int value, int life, MenuManager& menu) const {
  // Having exactly the price is enough: 300 coins buy the 300 potion and leave 0.
  if (GlobalValue::SavedCoins() < value) {
    Refuse(isAndroidDevice);
    return;
  }
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - value);
  AddSpent(value);
  AddWallHealth(float(life), menu);
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  // Opening the panel set the time scale to 0, so the purchase has to start time again as it
  // closes the panel; otherwise the battle would stay frozen.
  PauseControl::SetTimeScale();
  ui::Hide(objPotionsPanel);
  Analytics(isAndroidDevice, "potion_" + std::to_string(life), "potion " + std::to_string(life) + " bought");
}

void BattleShop::BuyPotionLifeSteal(int times, int price, const char* event, const char* eventText) const {
  if (GlobalValue::SavedCoins() < price) return Refuse(isAndroidDevice);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - price);
  AddSpent(price);
  // The new factor replaces the old one and does not multiply it: buying 4x after 2x gives 4, not
  // 8.
  ui::SetPref(keys::lifeStealX, times);
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  PauseControl::SetTimeScale();
  ui::Hide(objPotionsPanel);
  Analytics(isAndroidDevice, event, eventText);
}

// ---- permanent increases ----

void BattleShop::BuyIncrease(Increase which, ww::GameObject* obj, MenuManager& menu) const {
  const IncreaseKind& inc = kIncreases[which];
  if (GlobalValue::SavedCoins() < inc.price) return Refuse(isAndroidDevice);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - inc.price);
  WriteCoins(textTotalCoinFromShopExtra1);
  WriteCoins(textTotalCoinFromShopExtra2);
  ui::SetPref(inc.key, inc.bought);
  // The life increase also strengthens the wall of the current battle at once, by the same 3000
  // that its table row saves.
  if (which == kLife) AddWallHealth(3000, menu);
  if (auto* s = SoundManager::Instance.get()) s->UpgradeSound();
  // Without a button object the purchase still stands and only the mark is skipped. The caption is
  // looked for on the first child alone.
  if (obj) {
    ww::Text* caption = nullptr;
    if (auto& children = obj->transform().children(); !children.empty())
      caption = children.front()->gameObject()->GetComponent<ww::Text>();
    MarkBought(obj->GetComponent<ww::Button>(), caption, spriteButtonOrange2);
  }
  Analytics(isAndroidDevice, inc.event, inc.eventText);
}

void BattleShop::BuyIncreaseButton(Increase which, MenuManager& menu) const {
  const ww::Ref<ww::Button>& b = this->*kIncreases[which].button;
  BuyIncrease(which, b ? b->gameObject() : nullptr, menu);
}

// ---- elixirs ----

void BattleShop::BuyElixir(Elixir which) const {
  // All elixirs cost the same, so the table carries no price. The saved value, such as 5 for fire,
  // holds until Awake sets it back to 1.
  const ElixirKind& e = kElixirs[which];
  constexpr int kPrice = 1500;
  if (GlobalValue::SavedCoins() < kPrice) return Refuse(isAndroidDevice);
  AddSpent(kPrice);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() - kPrice);
  ui::SetPref(e.key, e.bought);
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  PauseControl::SetTimeScale();
  ui::Hide(this->*e.panel);
  Analytics(isAndroidDevice, e.event, e.eventText);
}

}  // namespace wallward
