/*
 * Drives the shop panel: page switching, level locks, arrow-boost sales, the missing-coins popup
 * and the coin label. Tab taps and swipes both end in SwichPanel(), which hides the pages, shows
 * the one at indexPanels and repaints the tab faces. A boost card loads its price and stored count
 * in OnEnable, so that must run before UseCoin, which takes the coins and then lets DoReward add
 * the pack to the store. A refused purchase goes through RefusePurchase to the popup registered in
 * NotEnoughCoins::Instance. Coins and boost counts live in saved data; the cards hold only copies
 * for display.
 */
#include "meta/shop_manager.h"

#include "core/game_mode.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/platform_info.h"
#include "platform/reflection.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
void Show(const ww::Ref<ww::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->SetActive(on);
}
void Click() {
  if (auto* s = SoundManager::Instance.get()) s->ClickBut();
}
}  // namespace

// ---------------------------------------------------------------- pages

void ShopManager::Awake() {
  isAndroidDevice = ww::platform().isAndroid();
  indexPanels = 0;
}

// Hides every page first, so whichever pages the scene left active, the panel opens on page 0
// alone with its tab lit.
void ShopManager::Start() {
  DisableObj();
  indexPanels = 0;
  ActivePanel();
  SetActiveBut(0);
}

// Null for an index out of range as well as for an empty slot, so callers test one pointer instead
// of checking bounds.
ww::GameObject* ShopManager::Page(int i) const {
  return i >= 0 && i < int(shopPanels.size()) ? shopPanels[size_t(i)].get() : nullptr;
}

void ShopManager::SetActiveBut(int i) {
  // The faces stand in the page order of shopPanels, because the same index picks both. A missing
  // face is skipped, and an index outside 0 to 4 leaves all tabs inactive.
  ww::Image* faces[] = {upgradeBut.get(), boostBut.get(), buyCoinBut.get(), specialBut.get(), epicBut.get()};
  for (int k = 0; k < 5; ++k)
    if (ww::Image* f = faces[k]) f->sprite = k == i ? buttonActiveImage : buttonInActiveImage;
}

// Reads indexPanels, so callers set it first. Hiding all pages before showing one means the
// previous page need not be known.
void ShopManager::SwichPanel() {
  DisableObj();
  ActivePanel();
  SetActiveBut(indexPanels);
}

// The click sounds for every tap, even when the index has no page or the page is already showing;
// in those cases nothing else changes.
void ShopManager::SwichPanel(int page) {
  if (Page(page) && page != indexPanels) {
    indexPanels = page;
    SwichPanel();
  } else if (Page(page) && !Page(page)->activeSelf()) {
    SwichPanel();  // the current page hidden by someone else: show it again
  }
  Click();
}

void ShopManager::ActivePanel(ww::GameObject* page) {
  if (page) page->SetActive(true);
}

void ShopManager::ActivePanel() { ActivePanel(Page(indexPanels)); }

void ShopManager::DisableObj() {
  for (auto& p : shopPanels) Show(p, false);
}

void ShopManager::OpenGetCoin(int) {
  if (!isAndroidDevice) return;
  ww::prefs().SetInt(keys::isLoadAdVideo, 1);
  if (auto* s = SoundManager::Instance.get()) s->NotEnoughCoinSound();
}

void ShopManager::CloseGetCoin(int page) {
  // indexPanels is left alone. If the closed page was the current one, a later tap on its tab
  // finds it inactive and shows it again through the second branch of SwichPanel(int).
  Show(objShop1, true);
  if (ww::GameObject* p = Page(page)) p->SetActive(false);
  Click();
}

void ShopManager::Update() {
  ww::Input& in = ww::input();
  // The press position is kept in a field because the release usually comes in a later frame; the
  // swipe is judged only on release.
  if (in.GetMouseButtonDown()) firstClickPos = in.mousePosition();
  if (!in.GetMouseButtonUp()) return;
  secondClickPos = in.mousePosition();
  currentSwipe = secondClickPos - firstClickPos;
  // With the default minimum of 50, a drag of length 30 counts as a tap. The empty check also
  // keeps `last` below from becoming -1.
  if (currentSwipe.Length() < minSwipeLength || shopPanels.empty()) return;
  currentSwipe = currentSwipe.Normalized();
  const float x = currentSwipe.x, y = currentSwipe.y;
  const int last = int(shopPanels.size()) - 1;
  // After normalizing, |y| < 0.5 means within 30 degrees of horizontal. A drag of (-80, 30)
  // becomes about (-0.94, 0.35) and goes to the next page; (-60, 60) has y near 0.71 and is
  // ignored. Both directions wrap: with five pages, left from page 4 leads to 0 and right from 0
  // leads to 4.
  if (x < 0 && y > -0.5f && y < 0.5f) indexPanels = indexPanels >= last ? 0 : indexPanels + 1;
  else if (x > 0 && y > -0.5f && y < 0.5f) indexPanels = indexPanels <= 0 ? last : indexPanels - 1;
  else return;
  SwichPanel();
}

// ---------------------------------------------------------------- locks

void LockShopTab::OnEnable() {
  // Read on every enable, so progress made while the shop was closed opens pages the next time it
  // shows. The limits are inclusive: 56 opens only the boosts, 57 the specials too.
  const int reached = GlobalValue::LevelPass();
  auto group = [](const ww::Ref<ww::GameObject>& info, const std::vector<ww::Ref<ww::GameObject>>& buttons, bool open) {
    Show(info, !open);
    for (auto& b : buttons) Show(b, open);
  };
  group(objInfoToLockBoost, objButtonsToHideBoost, reached >= kBoostLevel);
  group(objInfoToLockSpecial, objButtonsToHideSpecial, reached >= kSpecialLevel);
  group(objInfoToLockEpic, objButtonsToHideEpic, reached >= kEpicLevel);
}

// ---------------------------------------------------------------- arrow boosts

namespace {
// All that differs between the boost kinds. The price is a pointer to a GameMode member, so the
// table holds no amounts and the card reads the current one.
struct BoostRow {
  int GameMode::*price;
  const char* key;
  const char* event;
  const char* status;
};
// The rows must follow the numeric order of ItemType, since the enum value is the index: Posion is
// 2 and picks the third row.
const BoostRow& RowOf(ShopItemReward::ItemType t) {
  static const BoostRow rows[] = {
      {&GameMode::doubleArrowPrice, keys::ItemDoubleArrow, "boost_double_arrow", "boost double arrow bought"},
      {&GameMode::tripleArrowPrice, keys::ItemTripleArrow, "boost_triple_arrow", "boost triple arrow bought"},
      {&GameMode::poisonArrowPrice, keys::ItemPoison, "boost_poison", "boost poison bought"},
      {&GameMode::freezeArrowPrice, keys::ItemFreeze, "boost_freeze", "boost freeze bought"},
  };
  // A value outside 0 to 3 falls back to the double arrow, the same choice Count() makes, so
  // price, key and counter still belong together.
  const int i = int(t);
  return rows[i >= 0 && i < 4 ? i : 0];
}
// A new player owns three of each boost; the store reads the same default.
int StoredBoosts(ShopItemReward::ItemType t) { return ww::prefs().GetInt(RowOf(t).key, 3); }
}  // namespace

void ShopItemReward::Awake() { isAndroidDevice = ww::platform().isAndroid(); }

// Returns a reference, so OnEnable and DoReward can assign through it as well as read.
int& ShopItemReward::Count() {
  switch (itemType) {
    case ItemType::TripleArrow: return currentTripleArrows;
    case ItemType::Posion: return currentPoison;
    case ItemType::Freeze: return currentFreeze;
    case ItemType::DoubleArrow: break;
  }
  return currentDoubleArrows;
}

void ShopItemReward::OnEnable() {
  const GameMode* mode = GameMode::Instance.get();
  // Without a GameMode there is no price to read, so the card keeps the texts, price and count it
  // already has.
  if (!mode) return;
  if (auto* t = rewardedAmountTxt.get()) t->text = "x" + std::to_string(rewardedUnit);
  const bool pt = ww::platform().isPortuguese();
  if (auto* t = nameTxt.get()) t->text = pt && !itemNamePt.empty() ? itemNamePt : itemName;
  if (auto* t = inforTxt.get()) t->text = pt ? inforPt : inforEn;
  // Replaces any price set in the editor; UseCoin charges this field.
  coinPrice = mode->*(RowOf(itemType).price);
  if (auto* t = coinTxt.get()) t->text = std::to_string(coinPrice);
  Count() = StoredBoosts(itemType);
  UpdateAmount();
}

void ShopItemReward::UseCoin() {
  const int coins = GlobalValue::SavedCoins();
  // A negative price is refused because subtracting it would add coins. A price of 0 passes, and
  // so does one equal to the balance, which leaves 0.
  if (coinPrice < 0 || coins < coinPrice) {
    RefusePurchase(isAndroidDevice);
    return;
  }
  GlobalValue::SavedCoins(coins - coinPrice);
  if (auto* s = SoundManager::Instance.get()) s->Purchased();
  DoReward();
}

// Grants the pack without charging; payment is UseCoin's part.
void ShopItemReward::DoReward() {
  Count() = ww::mathf::SaturatingAdd(Count(), rewardedUnit);
  UpdateAmount();
  const BoostRow& row = RowOf(itemType);
  // Adds to the stored count rather than writing the card's copy back, so boosts spent since the
  // card loaded are not returned. With 2 stored, a copy of 3 and a pack of 5, the store becomes 7.
  ww::prefs().SetInt(row.key, ww::mathf::SaturatingAdd(StoredBoosts(itemType), rewardedUnit));
  if (isAndroidDevice) ww::LogAnalyticsEvent(row.event, "status", row.status);
}

void ShopItemReward::UpdateAmount() {
  if (auto* t = currentAmountTxt.get()) t->text = "CURRENT: " + std::to_string(Count());
}

// ---------------------------------------------------------------- popup and coin label

void RefusePurchase(bool android) {
  if (android)
    if (auto* s = SoundManager::Instance.get()) s->NotEnoughCoinSound();
  if (auto* popup = NotEnoughCoins::Instance.get()) popup->ShowUp();
}

void NotEnoughCoins::Awake() { Instance = this; }
void NotEnoughCoins::OnDestroy() {
  // Clears the reference only if it is still this popup, so an old one destroyed after a new one's
  // Awake does not unregister the new one.
  if (Instance.get() == this) Instance = nullptr;
}
void NotEnoughCoins::Start() { Show(Panel, false); }
void NotEnoughCoins::Update() {
  if (ww::input().GetKeyDown(ww::Key::Escape) && Panel && Panel->activeSelf()) Panel->SetActive(false);
}
void NotEnoughCoins::ShowUp() { Show(Panel, true); }
void NotEnoughCoins::Close() {
  if (Panel && Panel->activeSelf()) Panel->SetActive(false);
}

void ShopCoinsText::Redraw() {
  if (auto* t = gameObject()->GetComponent<ww::Text>()) {
    std::string s = std::to_string(GlobalValue::SavedCoins());
    // Runs every frame while enabled, so the text is assigned only when the number has changed.
    if (t->text != s) t->text = std::move(s);
  }
}

// ---------------------------------------------------------------- registration

WW_COMPONENT(ShopManager) {
  // SwichPanel is overloaded, and the cast selects the version that takes a page index, the one
  // the tab buttons need.
  t.Field("shopPanels", &ShopManager::shopPanels)
      .Field("buttonActiveImage", &ShopManager::buttonActiveImage)
      .Field("buttonInActiveImage", &ShopManager::buttonInActiveImage)
      .Field("upgradeBut", &ShopManager::upgradeBut)
      .Field("boostBut", &ShopManager::boostBut)
      .Field("buyCoinBut", &ShopManager::buyCoinBut)
      .Field("specialBut", &ShopManager::specialBut)
      .Field("epicBut", &ShopManager::epicBut)
      .Field("isAndroidDevice", &ShopManager::isAndroidDevice)
      .Field("minSwipeLength", &ShopManager::minSwipeLength, 0.f, 10000.f)
      .Field("indexPanels", &ShopManager::indexPanels)
      .Field("objShop1", &ShopManager::objShop1)
      .Op("SetActiveBut", &ShopManager::SetActiveBut)
      .Op("SwichPanel", static_cast<void (ShopManager::*)(int)>(&ShopManager::SwichPanel))
      .Op("DisableObj", &ShopManager::DisableObj)
      .Op("OpenGetCoin", &ShopManager::OpenGetCoin)
      .Op("CloseGetCoin", &ShopManager::CloseGetCoin);
}

WW_COMPONENT(LockShopTab) {
  t.Field("objInfoToLockSpecial", &LockShopTab::objInfoToLockSpecial)
      .Field("objButtonsToHideSpecial", &LockShopTab::objButtonsToHideSpecial)
      .Field("objInfoToLockEpic", &LockShopTab::objInfoToLockEpic)
      .Field("objButtonsToHideEpic", &LockShopTab::objButtonsToHideEpic)
      .Field("objInfoToLockBoost", &LockShopTab::objInfoToLockBoost)
      .Field("objButtonsToHideBoost", &LockShopTab::objButtonsToHideBoost);
}

WW_COMPONENT(ShopItemReward) {
  // The four current counters are not registered, since OnEnable reloads the one in use from the
  // store.
  t.Field("itemName", &ShopItemReward::itemName)
      .Field("itemNamePt", &ShopItemReward::itemNamePt)
      .Field("inforEn", &ShopItemReward::inforEn)
      .Field("inforPt", &ShopItemReward::inforPt)
      .Field("itemType", &ShopItemReward::itemType)
      .Field("rewardedUnit", &ShopItemReward::rewardedUnit, 1, 1000)
      .Field("nameTxt", &ShopItemReward::nameTxt)
      .Field("inforTxt", &ShopItemReward::inforTxt)
      .Field("rewardedAmountTxt", &ShopItemReward::rewardedAmountTxt)
      .Field("currentAmountTxt", &ShopItemReward::currentAmountTxt)
      .Field("coinPrice", &ShopItemReward::coinPrice, 0, GameMode::kMaxPrice)
      .Field("coinTxt", &ShopItemReward::coinTxt)
      .Field("isAndroidDevice", &ShopItemReward::isAndroidDevice)
      .Op("UseCoin", &ShopItemReward::UseCoin)
      .Op("DoReward", &ShopItemReward::DoReward)
      .Op("UpdateAmount", &ShopItemReward::UpdateAmount);
}

WW_COMPONENT(NotEnoughCoins) {
  t.Field("Panel", &NotEnoughCoins::Panel).Op("ShowUp", &NotEnoughCoins::ShowUp).Op("Close", &NotEnoughCoins::Close);
}

WW_COMPONENT(IAPItem) {
  t.Field("ID", &IAPItem::ID).Field("priceTxt", &IAPItem::priceTxt).Field("rewardedTxt", &IAPItem::rewardedTxt);
}

WW_COMPONENT(ShopCoinsText) {}

}  // namespace wallward
