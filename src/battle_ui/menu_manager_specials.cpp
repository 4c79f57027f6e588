// The battle menu's free special boosts of the late story levels: a full repair at
// half health, a special archer and then a special arrow, each introduced by a
// tutorial that stops the battle the first time a player meets it.
#include "arsenal/the_fortrest.h"
#include "battle_ui/boost_item_ui.h"
#include "battle_ui/menu_manager.h"
#include "battle_ui/ui_show.h"
#include "core/global_value.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
bool StoryLike() { return ui::Pref(keys::isLevelHistoryMode) == 1 || ui::Pref(keys::isDiscoveredLevel2) == 1; }
// Each offer brings its own one-time flag and level gate: 130 for the repair, 150 for the archer,
// 160 for the arrow. With LevelPass at 155 the first two can appear and the arrow cannot.
bool OfferAllowed(bool notYet, int fromLevel) {
  return notYet && GlobalValue::LevelPass() >= fromLevel && ui::Pref(keys::isGameEnd) == 0 && StoryLike();
}
}  // namespace

// The two boost keys go back to 0 on each wake, so a boost used earlier does not carry over. The
// tutorial keys are created only when absent, so a finished tutorial keeps its 1.
void SpecialOffers::Awake() const {
  ui::SetPref(keys::isSpecialArcher, 0);
  ui::SetPref(keys::isSpecialArow, 0);
  for (const char* key : {keys::TutoralUseSpecialLife, keys::TutoralUseSpecialArcher, keys::TutoralUseSpecialArow})
    if (!ww::prefs().HasKey(key)) ui::SetPref(key, 0);
}

void SpecialOffers::Update(MenuManager& menu) {
  auto* fortress = TheFortrest::Instance.get();
  // With a maxHealth of 1000 the offer comes at 500 or below. The flag is cleared before the
  // coroutine starts, so a later update does not start it again when health is still low.
  if (OfferAllowed(isEnableSpecialLife, 130) && fortress && fortress->currentHealth <= fortress->maxHealth / 2) {
    isEnableSpecialLife = false;
    ui::Show(objSpecialLife);
    // The repair replaces an archer or arrow offer that is already on screen.
    ui::Hide(objSpecialArcher);
    ui::Hide(objSpecialArow);
    menu.StartCoroutine(SpecialLifeCo(menu));
  }
  if (OfferAllowed(isEnableSpecialArcher, 150)) {
    isEnableSpecialArcher = false;
    menu.StartCoroutine(SpecialArcherCo(menu));
  }
}

void SpecialOffers::SetMainButtonsEnabled(MenuManager& menu, bool on) const {
  const PauseControl& pause = menu.pause;
  for (const ww::Ref<ww::Button>* b : {&pause.buttonPause, &buttonBoost, &buttonPotions, &buttonShop1, &buttonShop2})
    if (*b) (*b)->SetEnabled(on);
}

ww::Routine SpecialOffers::SpecialLifeCo(MenuManager& menu) {
  co_await ww::WaitForSeconds(0);
  // A nonzero key ends the routine here: the offer that Update has already shown stays on screen
  // and the battle runs on.
  if (ui::Pref(keys::TutoralUseSpecialLife) != 0) co_return;
  if (auto* boost = BoostItemUI.get()) boost->HideBoostPanel();
  co_await ww::WaitForSeconds(0.25f);
  ui::Show(objTutoralUseSpecialLife);
  SetMainButtonsEnabled(menu, false);
  ww::Time::setTimeScale(0);
}

ww::Routine SpecialOffers::SpecialArcherCo(MenuManager& menu) {
  co_await ww::WaitForSeconds(3);
  ui::Show(objSpecialArcher);
  // The offer is shown before this test, so a player who has finished the tutorial still gets the
  // archer, without a stop.
  if (ui::Pref(keys::TutoralUseSpecialArcher) != 0) co_return;
  if (auto* boost = BoostItemUI.get()) boost->HideBoostPanel();
  co_await ww::WaitForSeconds(0.25f);
  // A repair offer made during the short wait hides the archer offer, so it is shown again beside
  // its tutorial.
  ui::Show(objSpecialArcher);
  ui::Show(objTutoralUseSpecialArcher);
  SetMainButtonsEnabled(menu, false);
  ww::Time::setTimeScale(0);
}

ww::Routine SpecialOffers::SpecialArowCo(MenuManager& menu) {
  co_await ww::WaitForSeconds(2);
  ui::Show(objSpecialArow);
  if (ui::Pref(keys::TutoralUseSpecialArow) != 0) co_return;
  ui::Show(objTutoralUseSpecialArow);
  SetMainButtonsEnabled(menu, false);
  ww::Time::setTimeScale(0);
}

void SpecialOffers::FinishTutorial(MenuManager& menu, const ww::Ref<ww::GameObject>& tutorial, const char* key) const {
  // Only the first use has a stop to undo. Later uses find the key at 1 and leave the time scale
  // and the buttons as they are.
  if (ui::Pref(key) != 0) return;
  ui::Hide(tutorial);
  ww::Time::setTimeScale(1);
  ui::SetPref(key, 1);
  SetMainButtonsEnabled(menu, true);
}

void SpecialOffers::UseSpecialLife(MenuManager& menu) const {
  ui::Hide(objSpecialLife);
  if (auto* fortress = TheFortrest::Instance.get()) {
    fortress->currentHealth = fortress->maxHealth;
    menu.UpdateHealthbar(fortress->currentHealth, fortress->maxHealth);
  }
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  FinishTutorial(menu, objTutoralUseSpecialLife, keys::TutoralUseSpecialLife);
}

void SpecialOffers::UseSpecialArcher(MenuManager& menu) {
  ui::Hide(objSpecialArcher);
  ui::SetPref(keys::isSpecialArcher, 1);
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  // This sets the time scale back to 1 on a first use, before the arrow routine below begins its
  // wait of two seconds.
  FinishTutorial(menu, objTutoralUseSpecialArcher, keys::TutoralUseSpecialArcher);
  // The special arrow is offered only once the special archer has been used.
  if (OfferAllowed(isEnableSpecialArow, 160)) {
    isEnableSpecialArow = false;
    menu.StartCoroutine(SpecialArowCo(menu));
  }
}

void SpecialOffers::UseSpecialArow(MenuManager& menu) const {
  ui::Hide(objSpecialArow);
  ui::SetPref(keys::isSpecialArow, 1);
  if (auto* s = SoundManager::Instance.get()) s->UseBoost();
  FinishTutorial(menu, objTutoralUseSpecialArow, keys::TutoralUseSpecialArow);
}

}  // namespace wallward
