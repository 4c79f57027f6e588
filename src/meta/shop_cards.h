#pragma once
// The shop's purchase cards for things bought once or in steps: upgrades (range,
// archers, wall, cannons), special boosts and epic weapons. Each card sells one item
// for coins, shows how far it has been bought with a row of dots and turns into its
// sold-out face ("MAX", "EQUIPPED") at its maximum. Prices come from GameMode.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/reflection.h"
#include "platform/ui_widgets.h"

namespace wallward {

class GameMode;

// What the three card kinds share: texts, dots, price and the buy button.
class ShopCard : public ww::Component {
 public:
  std::string itemName = "ITEM NAME";
  // The title on a Portuguese device; empty: `itemName` in every language.
  std::string itemNamePt;
  std::string inforEn = "information for item";
  std::string inforPt = "information for item";
  int maxUpgrade = 1;
  std::vector<ww::Ref<ww::Image>> upgradeDots;
  std::string dotImageOn, dotImageOff;
  ww::Ref<ww::Text> nameTxt, inforTxt;
  int coinPrice = 1;
  ww::Ref<ww::Text> coinTxt;
  ww::Ref<ww::Button> upgradeButton;
  bool isAndroidDevice = false;

  void Awake() override;
  void Start() override { Refresh(); }

  // Bound to the buy button: pays and applies one step, or changes nothing when the
  // coins do not reach the price.
  virtual void Upgrade();
  // Redraws the dots and, at the maximum, the sold-out face.
  void CurrentStatusUpdate(int currentUpgrade);
  // The first `number` dots lit, the rest dark.
  void SetDots(int number);

  // The card's start: texts in the device's language, the price of GameMode, the
  // stored bought count and its face. Callers that buy without waiting for a frame
  // (the autoplay player) run it themselves.
  virtual void Refresh();
  // The card's copy of the bought count.
  virtual int Bought() const = 0;
  // A tap on the buy button would reach Upgrade(): the button shows, is enabled and
  // interactable, inside an interactable page.
  bool BuyButtonLive() const;
  // Which item the card sells, for the autoplay player's buying order.
  virtual std::string ItemKey() const = 0;

 protected:
  virtual int PriceFrom(const GameMode& mode) const = 0;
  virtual int StoredCount() const = 0;
  virtual int& Counter() = 0;
  virtual void WriteKeys() = 0;  // the bought count, then the item's other key
  virtual void PlaySuccess() = 0;
  virtual const char* SoldOutWord() const = 0;

 public:
  // Registers the shared fields, in declaration order around the class's own counters.
  template <class C>
  static void DescribeTexts(ww::TypeBuilder<C>& t);
  template <class C>
  static void DescribeButton(ww::TypeBuilder<C>& t);
};

class ShopItemUpgrade : public ShopCard {
 public:
  enum class ItemType { LongShoot = 0, Archers = 1, Fortress = 2, Cannon = 3 };
  ItemType itemType = ItemType::LongShoot;
  int archerCurrentUpgrade = 0, shootCurrentUpgrade = 0, fortressCurrentUpgrade = 0, cannonCurrentUpgrade = 0;
  float forcePerUpgrade = 0.1f;
  float StrongPerUpgrade = 0.2f;

  ShopItemUpgrade() { maxUpgrade = 5; }
  int Bought() const override;
  std::string ItemKey() const override;

 protected:
  int PriceFrom(const GameMode& mode) const override;
  int StoredCount() const override;
  int& Counter() override;
  void WriteKeys() override;
  void PlaySuccess() override;
  const char* SoldOutWord() const override { return "MAX"; }
};

inline const ww::EnumNames& NamesOf(ShopItemUpgrade::ItemType) {
  static const ww::EnumNames n = {{"LongShoot", 0}, {"Archers", 1}, {"Fortress", 2}, {"Cannon", 3}};
  return n;
}

// Shows only the range upgrade's level; buys with its own type and its editor price.
class Upgrade_Longshoot : public ShopItemUpgrade {
 public:
  void Start() override { UpdateStatus(); }
  void UpdateStatus();
  void Refresh() override { UpdateStatus(); }
};

class ShopItemSpecial : public ShopCard {
 public:
  enum class ItemType { Fire = 0, Shield = 1, Slow = 2, Damage = 3 };
  ItemType itemType = ItemType::Fire;
  int fireCurrentUpgrade = 0, shieldCurrentUpgrade = 0, slowCurrentUpgrade = 0, damageCurrentUpgrade = 0;

  int Bought() const override;
  std::string ItemKey() const override;

 protected:
  int PriceFrom(const GameMode& mode) const override;
  int StoredCount() const override;
  int& Counter() override;
  void WriteKeys() override;
  void PlaySuccess() override;
  const char* SoldOutWord() const override { return "EQUIPPED"; }
};

inline const ww::EnumNames& NamesOf(ShopItemSpecial::ItemType) {
  static const ww::EnumNames n = {{"Fire", 0}, {"Shield", 1}, {"Slow", 2}, {"Damage", 3}};
  return n;
}

class ShopItemEpic : public ShopCard {
 public:
  enum class ItemType {
    FireSuperWeapon = 0,
    LightningSuperWeapon = 1,
    PoisonCloud = 2,
    isIncreasesFirePriceEquipped = 3
  };
  ItemType itemType = ItemType::FireSuperWeapon;
  int fireSuperWeaponCurrentUpgrade = 0, lightningSuperWeaponCurrentUpgrade = 0, poisonCloudCurrentUpgrade = 0,
      isIncreasesFireCurrentUpgrade = 0;

  int Bought() const override;
  std::string ItemKey() const override;

 protected:
  int PriceFrom(const GameMode& mode) const override;
  int StoredCount() const override;
  int& Counter() override;
  void WriteKeys() override;
  void PlaySuccess() override;
  const char* SoldOutWord() const override { return "EQUIPPED"; }
};

inline const ww::EnumNames& NamesOf(ShopItemEpic::ItemType) {
  static const ww::EnumNames n = {
      {"FireSuperWeapon", 0}, {"LightningSuperWeapon", 1}, {"PoisonCloud", 2}, {"isIncreasesFirePriceEquipped", 3}};
  return n;
}

}  // namespace wallward
