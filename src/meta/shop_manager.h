#pragma once
// The shop panel: its tab pages (upgrades, arrow boosts, coins, specials, epic items),
// switched by the tab buttons or a sideways swipe; the progress locks of the later
// pages; the arrow-boost cards; the popup that says coins are missing; and the coin
// total the panel shows. The same panel serves the main menu and the battle's end
// screens.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/ui_widgets.h"

namespace wallward {

class ShopManager : public ww::Component {
 public:
  std::vector<ww::Ref<ww::GameObject>> shopPanels;  // the tab pages, in tab order
  std::string buttonActiveImage, buttonInActiveImage;
  ww::Ref<ww::Image> upgradeBut, boostBut, buyCoinBut, specialBut;
  // The epic page's tab face: the fifth page gets a tab like the others.
  ww::Ref<ww::Image> epicBut;
  bool isAndroidDevice = false;
  float minSwipeLength = 50;
  ww::Vec2 firstClickPos{}, secondClickPos{}, currentSwipe{};
  int indexPanels = 0;
  ww::Ref<ww::GameObject> objShop1;  // shown again when the get-coin page closes

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetActiveBut(int i);
  void SwichPanel();
  // Bound to the tab buttons with the page's index.
  void SwichPanel(int page);
  void ActivePanel(ww::GameObject* page);
  void ActivePanel();
  void DisableObj();
  // The coin tab's buy buttons: nothing is sold for money here; the outside component
  // that would offer a video is asked through "isLoadAdVideo".
  void OpenGetCoin(int page);
  void CloseGetCoin(int page);

 private:
  ww::GameObject* Page(int i) const;
};

// Hides the buy buttons of a page until the player has got far enough on the main map
// and shows the page's lock note instead.
class LockShopTab : public ww::Component {
 public:
  ww::Ref<ww::GameObject> objInfoToLockSpecial;
  std::vector<ww::Ref<ww::GameObject>> objButtonsToHideSpecial;
  ww::Ref<ww::GameObject> objInfoToLockEpic;
  std::vector<ww::Ref<ww::GameObject>> objButtonsToHideEpic;
  ww::Ref<ww::GameObject> objInfoToLockBoost;
  std::vector<ww::Ref<ww::GameObject>> objButtonsToHideBoost;

  static constexpr int kBoostLevel = 7, kSpecialLevel = 57, kEpicLevel = 97;

  void OnEnable() override;
};

// One arrow-boost card: a pack of boosts for coins.
class ShopItemReward : public ww::Component {
 public:
  enum class ItemType { DoubleArrow = 0, TripleArrow = 1, Posion = 2, Freeze = 3 };

  std::string itemName = "ITEM NAME";
  std::string itemNamePt;  // the title on a Portuguese device; empty: `itemName`
  std::string inforEn = "information for item";
  std::string inforPt = "information for item";
  ItemType itemType = ItemType::DoubleArrow;
  int rewardedUnit = 1;
  ww::Ref<ww::Text> nameTxt, inforTxt, rewardedAmountTxt, currentAmountTxt;
  int coinPrice = 1;
  ww::Ref<ww::Text> coinTxt;
  int currentDoubleArrows = 0, currentTripleArrows = 0, currentPoison = 0, currentFreeze = 0;
  bool isAndroidDevice = false;

  void Awake() override;
  void OnEnable() override;

  void UseCoin();
  void DoReward();
  void UpdateAmount();

 private:
  int& Count();
};

inline const ww::EnumNames& NamesOf(ShopItemReward::ItemType) {
  static const ww::EnumNames n = {{"DoubleArrow", 0}, {"TripleArrow", 1}, {"Posion", 2}, {"Freeze", 3}};
  return n;
}

// The small "not enough coins" popup.
class NotEnoughCoins : public ww::Component {
 public:
  static inline ww::Ref<NotEnoughCoins> Instance;
  ww::Ref<ww::GameObject> Panel;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ShowUp();
  void Close();
};

// A purchase refused for want of coins: on a phone the refusal sound; the popup, where
// the scene has one, so that the player sees why nothing happened.
void RefusePurchase(bool android);

// A coin pack of the coin page; the build sells none of them.
class IAPItem : public ww::Component {
 public:
  int ID = 1;
  ww::Ref<ww::Text> priceTxt, rewardedTxt;
};

// Keeps a label on the player's saved coins while it shows.
class ShopCoinsText : public ww::Component {
 public:
  void OnEnable() override { Redraw(); }
  void Update() override { Redraw(); }

 private:
  void Redraw();
};

}  // namespace wallward
