/*
 * Sells one item per card against the saved coins. ShopCard carries the shared flow: Refresh loads
 * price and bought count, CurrentStatusUpdate draws the dots or the sold-out face, and Upgrade
 * pays, raises the counter, redraws and saves. The three kinds supply the item-specific parts by
 * switching on itemType, which selects the counter, preference key and price. Upgrade works from
 * the card's own price and counter, so a card has to be refreshed before it sells. The
 * registrations at the end expose the fields and operations by name.
 */
#include "meta/shop_cards.h"

#include <algorithm>

#include "core/game_mode.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "meta/shop_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/platform_info.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
int Stored(const char* key) { return ww::prefs().GetInt(key, 0); }
// Adds to the stored value, not to the card's counter; a count at the int maximum stays there
// instead of wrapping.
void AddOne(const char* key) { ww::prefs().SetInt(key, ww::mathf::SaturatingAdd(Stored(key), 1)); }
void AddFloat(const char* key, float step) { ww::prefs().SetFloat(key, ww::prefs().GetFloat(key, 0) + step); }
}  // namespace

// ---------------------------------------------------------------- shared card

void ShopCard::Awake() { isAndroidDevice = ww::platform().isAndroid(); }

void ShopCard::Refresh() {
  const GameMode* mode = GameMode::Instance.get();
  if (!mode) return;  // no prices: the card keeps its editor face and price
  const bool pt = ww::platform().isPortuguese();
  if (auto* t = nameTxt.get()) t->text = pt && !itemNamePt.empty() ? itemNamePt : itemName;
  if (auto* t = inforTxt.get()) t->text = pt ? inforPt : inforEn;
  coinPrice = PriceFrom(*mode);
  if (auto* t = coinTxt.get()) t->text = std::to_string(coinPrice);
  // Counter() returns a reference to the field that itemType selects, so an Archers card writes
  // archerCurrentUpgrade here.
  Counter() = StoredCount();
  // Runs after the price is written, because at the maximum it replaces that text with the
  // sold-out word.
  CurrentStatusUpdate(Counter());
}

void ShopCard::CurrentStatusUpdate(int currentUpgrade) {
  SetDots(currentUpgrade);
  if (currentUpgrade < maxUpgrade) return;
  if (auto* t = coinTxt.get()) t->text = SoldOutWord();
  if (auto* b = upgradeButton.get()) b->SetEnabled(false);
  // A stored count above the maximum is drawn as the maximum: 7 with maxUpgrade 5 in a row of
  // eight ends with five dots lit.
  SetDots(maxUpgrade);
}

void ShopCard::SetDots(int number) {
  // A stored count below zero lights none; one past the row lights them all.
  const int lit = std::clamp(number, 0, int(upgradeDots.size()));
  for (int i = 0; i < int(upgradeDots.size()); ++i)
    if (auto* dot = upgradeDots[size_t(i)].get()) dot->sprite = i < lit ? dotImageOn : dotImageOff;
}

// The maximum is not tested here; CurrentStatusUpdate keeps it by disabling the button, and
// BuyAffordable by comparing Bought() itself. Coins equal to the price are enough: 200 coins at a
// price of 200 leave 0.
void ShopCard::Upgrade() {
  const int coins = GlobalValue::SavedCoins();
  // A negative price never reaches here from valid data; refusing it keeps the coins whole.
  if (coinPrice < 0 || coins < coinPrice) {
    RefusePurchase(isAndroidDevice);
    return;
  }
  PlaySuccess();
  GlobalValue::SavedCoins(coins - coinPrice);
  Counter() = ww::mathf::SaturatingAdd(Counter(), 1);
  CurrentStatusUpdate(Counter());
  // The stored count is raised by one rather than set from Counter(). The two agree because
  // Refresh loaded the counter from the store: 2 and 2 become 3 and 3.
  WriteKeys();
}

bool ShopCard::BuyButtonLive() const {
  const ww::Button* b = upgradeButton.get();
  // A card without a button counts as not live, so BuyAffordable passes it over.
  return b && b->IsInteractable();
}

template <class C>
void ShopCard::DescribeTexts(ww::TypeBuilder<C>& t) {
  // The casts turn pointers to ShopCard members into pointers to members of C, since &C::itemName
  // for an inherited field has type std::string ShopCard::*. itemType needs none because each card
  // class declares its own.
  t.Field("itemName", static_cast<std::string C::*>(&C::itemName))
      .Field("itemNamePt", static_cast<std::string C::*>(&C::itemNamePt))
      .Field("inforEn", static_cast<std::string C::*>(&C::inforEn))
      .Field("inforPt", static_cast<std::string C::*>(&C::inforPt))
      .Field("itemType", &C::itemType)
      .Field("maxUpgrade", static_cast<int C::*>(&C::maxUpgrade), 1, 20)
      .Field("upgradeDots", static_cast<std::vector<ww::Ref<ww::Image>> C::*>(&C::upgradeDots))
      .Field("dotImageOn", static_cast<std::string C::*>(&C::dotImageOn))
      .Field("dotImageOff", static_cast<std::string C::*>(&C::dotImageOff))
      .Field("nameTxt", static_cast<ww::Ref<ww::Text> C::*>(&C::nameTxt))
      .Field("inforTxt", static_cast<ww::Ref<ww::Text> C::*>(&C::inforTxt))
      .Field("coinPrice", static_cast<int C::*>(&C::coinPrice), 0, GameMode::kMaxPrice)
      .Field("coinTxt", static_cast<ww::Ref<ww::Text> C::*>(&C::coinTxt));
}

template <class C>
void ShopCard::DescribeButton(ww::TypeBuilder<C>& t) {
  t.Field("upgradeButton", static_cast<ww::Ref<ww::Button> C::*>(&C::upgradeButton));
}

// ---------------------------------------------------------------- upgrades

int ShopItemUpgrade::Bought() const {
  switch (itemType) {
    case ItemType::LongShoot: return shootCurrentUpgrade;
    case ItemType::Archers: return archerCurrentUpgrade;
    case ItemType::Fortress: return fortressCurrentUpgrade;
    case ItemType::Cannon: return cannonCurrentUpgrade;
  }
  return 0;
}

// A reference has to bind to a real field on every path, so LongShoot leaves the switch for the
// shared final return, which also catches values outside the enum.
int& ShopItemUpgrade::Counter() {
  switch (itemType) {
    case ItemType::Archers: return archerCurrentUpgrade;
    case ItemType::Fortress: return fortressCurrentUpgrade;
    case ItemType::Cannon: return cannonCurrentUpgrade;
    case ItemType::LongShoot: break;
  }
  return shootCurrentUpgrade;
}

// This key ties the card together: StoredCount reads it, WriteKeys raises it and the shop buyer
// ranks cards by it.
std::string ShopItemUpgrade::ItemKey() const {
  switch (itemType) {
    case ItemType::Archers: return keys::UpgradeArcher;
    case ItemType::Fortress: return keys::UpgradeStrongWall;
    case ItemType::Cannon: return keys::UpgradeCannon;
    case ItemType::LongShoot: break;
  }
  return keys::UpgradeLongShoot;
}

int ShopItemUpgrade::PriceFrom(const GameMode& m) const {
  switch (itemType) {
    case ItemType::Archers: return m.upgradeArcherPrice;
    case ItemType::Fortress: return m.upgradeFortressPrice;
    case ItemType::Cannon: return m.upgradeCannonPrice;
    case ItemType::LongShoot: break;
  }
  return m.upgradeLongShootrice;
}

// The temporary string lives until the full expression ends, so the pointer stays valid during the
// call; kept in a variable, it would dangle.
int ShopItemUpgrade::StoredCount() const { return Stored(ItemKey().c_str()); }

void ShopItemUpgrade::WriteKeys() {
  AddOne(ItemKey().c_str());
  // Range and wall also build up a float bonus; archers and cannon save only the count. At the
  // default step of 0.2, five wall purchases add about 1.0 to StrongWallExtra.
  if (itemType == ItemType::LongShoot) AddFloat(keys::LongShootExtra, forcePerUpgrade);
  else if (itemType == ItemType::Fortress) AddFloat(keys::StrongWallExtra, StrongPerUpgrade);
}

void ShopItemUpgrade::PlaySuccess() {
  if (auto* s = SoundManager::Instance.get()) s->UpgradeSound();
}

void Upgrade_Longshoot::UpdateStatus() {
  // The counter follows the store too, so that a purchase here lights the next dot
  // rather than the first.
  const int level = GlobalValue::UpgradeLongShoot();
  shootCurrentUpgrade = level;
  // Below the maximum only the dots change, and the price label keeps its text: level 2 lights two
  // dots, level 5 of 5 goes on to the MAX face.
  if (level < maxUpgrade) {
    SetDots(level);
    return;
  }
  if (auto* t = coinTxt.get()) t->text = "MAX";
  if (auto* b = upgradeButton.get()) b->SetInteractable(false);
  SetDots(maxUpgrade);
}

// ---------------------------------------------------------------- specials

int ShopItemSpecial::Bought() const {
  switch (itemType) {
    case ItemType::Fire: return fireCurrentUpgrade;
    case ItemType::Shield: return shieldCurrentUpgrade;
    case ItemType::Slow: return slowCurrentUpgrade;
    case ItemType::Damage: return damageCurrentUpgrade;
  }
  return 0;
}

int& ShopItemSpecial::Counter() {
  switch (itemType) {
    case ItemType::Shield: return shieldCurrentUpgrade;
    case ItemType::Slow: return slowCurrentUpgrade;
    case ItemType::Damage: return damageCurrentUpgrade;
    case ItemType::Fire: break;
  }
  return fireCurrentUpgrade;
}

std::string ShopItemSpecial::ItemKey() const {
  switch (itemType) {
    case ItemType::Shield: return keys::SpecialShieldEquipped;
    case ItemType::Slow: return keys::SpecialSlowEquipped;
    case ItemType::Damage: return keys::SpecialDamageEquipped;
    case ItemType::Fire: break;
  }
  return keys::SpecialFireEquipped;
}

int ShopItemSpecial::PriceFrom(const GameMode& m) const {
  switch (itemType) {
    case ItemType::Shield: return m.specialShieldPrice;
    case ItemType::Slow: return m.specialSlowPrice;
    case ItemType::Damage: return m.specialDamagePrice;
    case ItemType::Fire: break;
  }
  return m.specialFirePrice;
}

int ShopItemSpecial::StoredCount() const { return Stored(ItemKey().c_str()); }

void ShopItemSpecial::WriteKeys() {
  AddOne(ItemKey().c_str());
  // Fire is the starting value, so the chain below needs no branch for it.
  const char* use = keys::SpecialFireUse;
  if (itemType == ItemType::Shield) use = keys::SpecialShieldUse;
  else if (itemType == ItemType::Slow) use = keys::SpecialSlowUse;
  else if (itemType == ItemType::Damage) use = keys::SpecialDamageUse;
  // Set to 1, not raised: buying again leaves it at 1 while the count under ItemKey() grows.
  ww::prefs().SetInt(use, 1);
}

void ShopItemSpecial::PlaySuccess() {
  if (auto* s = SoundManager::Instance.get()) s->Purchased();
}

// ---------------------------------------------------------------- epic items

int ShopItemEpic::Bought() const {
  switch (itemType) {
    case ItemType::FireSuperWeapon: return fireSuperWeaponCurrentUpgrade;
    case ItemType::LightningSuperWeapon: return lightningSuperWeaponCurrentUpgrade;
    case ItemType::PoisonCloud: return poisonCloudCurrentUpgrade;
    case ItemType::isIncreasesFirePriceEquipped: return isIncreasesFireCurrentUpgrade;
  }
  return 0;
}

// FireSuperWeapon takes the final return here and in ItemKey() and PriceFrom(), so a change to one
// fall-through has to be matched in the others.
int& ShopItemEpic::Counter() {
  switch (itemType) {
    case ItemType::LightningSuperWeapon: return lightningSuperWeaponCurrentUpgrade;
    case ItemType::PoisonCloud: return poisonCloudCurrentUpgrade;
    case ItemType::isIncreasesFirePriceEquipped: return isIncreasesFireCurrentUpgrade;
    case ItemType::FireSuperWeapon: break;
  }
  return fireSuperWeaponCurrentUpgrade;
}

std::string ShopItemEpic::ItemKey() const {
  switch (itemType) {
    case ItemType::LightningSuperWeapon: return keys::LightningSuperWeaponEquipped;
    case ItemType::PoisonCloud: return keys::PoisonCloudEquipped;
    // The enumerator and the preference key share a name but are separate things: one selects the
    // item, the other stores its count.
    case ItemType::isIncreasesFirePriceEquipped: return keys::isIncreasesFirePriceEquipped;
    case ItemType::FireSuperWeapon: break;
  }
  return keys::FireSuperWeaponEquipped;
}

int ShopItemEpic::PriceFrom(const GameMode& m) const {
  switch (itemType) {
    case ItemType::LightningSuperWeapon: return m.epicLightningWeaponPrice;
    case ItemType::PoisonCloud: return m.epicPoisonCloudPrice;
    case ItemType::isIncreasesFirePriceEquipped: return m.isIncreasesFirePrice;
    case ItemType::FireSuperWeapon: break;
  }
  return m.epicFireWeaponPrice;
}

int ShopItemEpic::StoredCount() const { return Stored(ItemKey().c_str()); }

void ShopItemEpic::WriteKeys() {
  AddOne(ItemKey().c_str());
  switch (itemType) {
    case ItemType::FireSuperWeapon: ww::prefs().SetInt(keys::FireSuperWeaponUse, 1); break;
    case ItemType::LightningSuperWeapon: ww::prefs().SetInt(keys::LightningSuperWeaponUse, 1); break;
    case ItemType::PoisonCloud: ww::prefs().SetInt(keys::PoisonCloudUse, 1); break;
    // This item stores 10 where the other three store 1; like them it is set, so a repeat purchase
    // does not add to it.
    case ItemType::isIncreasesFirePriceEquipped: ww::prefs().SetInt(keys::isIncreasesFire, 10); break;
  }
}

void ShopItemEpic::PlaySuccess() {
  if (auto* s = SoundManager::Instance.get()) s->Purchased();
}

// ---------------------------------------------------------------- registration

WW_COMPONENT(ShopItemUpgrade) {
  ShopCard::DescribeTexts(t);
  t.Field("archerCurrentUpgrade", &ShopItemUpgrade::archerCurrentUpgrade)
      .Field("shootCurrentUpgrade", &ShopItemUpgrade::shootCurrentUpgrade)
      .Field("fortressCurrentUpgrade", &ShopItemUpgrade::fortressCurrentUpgrade)
      .Field("cannonCurrentUpgrade", &ShopItemUpgrade::cannonCurrentUpgrade);
  ShopCard::DescribeButton(t);
  t.Field("forcePerUpgrade", &ShopItemUpgrade::forcePerUpgrade, 0.f, 1.f)
      .Field("StrongPerUpgrade", &ShopItemUpgrade::StrongPerUpgrade, 0.f, 2.f)
      .Field("isAndroidDevice", static_cast<bool ShopItemUpgrade::*>(&ShopItemUpgrade::isAndroidDevice))
      .Op("Upgrade", &ShopItemUpgrade::Upgrade)
      .Op("CurrentStatusUpdate", &ShopItemUpgrade::CurrentStatusUpdate)
      .Op("SetDots", &ShopItemUpgrade::SetDots);
}

// Only UpdateStatus is added; the rest of the card's registration is taken from ShopItemUpgrade.
WW_COMPONENT(Upgrade_Longshoot) { t.Inherit<ShopItemUpgrade>().Op("UpdateStatus", &Upgrade_Longshoot::UpdateStatus); }

WW_COMPONENT(ShopItemSpecial) {
  ShopCard::DescribeTexts(t);
  t.Field("fireCurrentUpgrade", &ShopItemSpecial::fireCurrentUpgrade)
      .Field("shieldCurrentUpgrade", &ShopItemSpecial::shieldCurrentUpgrade)
      .Field("slowCurrentUpgrade", &ShopItemSpecial::slowCurrentUpgrade)
      .Field("damageCurrentUpgrade", &ShopItemSpecial::damageCurrentUpgrade);
  ShopCard::DescribeButton(t);
  // isAndroidDevice lives in ShopCard, hence the cast; the counters above are the class's own and
  // need none.
  t.Field("isAndroidDevice", static_cast<bool ShopItemSpecial::*>(&ShopItemSpecial::isAndroidDevice))
      .Op("Upgrade", &ShopItemSpecial::Upgrade)
      .Op("CurrentStatusUpdate", &ShopItemSpecial::CurrentStatusUpdate)
      .Op("SetDots", &ShopItemSpecial::SetDots);
}

WW_COMPONENT(ShopItemEpic) {
  ShopCard::DescribeTexts(t);
  t.Field("fireSuperWeaponCurrentUpgrade", &ShopItemEpic::fireSuperWeaponCurrentUpgrade)
      .Field("lightningSuperWeaponCurrentUpgrade", &ShopItemEpic::lightningSuperWeaponCurrentUpgrade)
      .Field("poisonCloudCurrentUpgrade", &ShopItemEpic::poisonCloudCurrentUpgrade)
      .Field("isIncreasesFireCurrentUpgrade", &ShopItemEpic::isIncreasesFireCurrentUpgrade);
  ShopCard::DescribeButton(t);
  t.Field("isAndroidDevice", static_cast<bool ShopItemEpic::*>(&ShopItemEpic::isAndroidDevice))
      .Op("Upgrade", &ShopItemEpic::Upgrade)
      .Op("CurrentStatusUpdate", &ShopItemEpic::CurrentStatusUpdate)
      .Op("SetDots", &ShopItemEpic::SetDots);
}

}  // namespace wallward
