/*
 * Keeps the wall's health pool and passes changes of it to the health bar. Start builds the
 * maximum from the upgrade share, the level rules and saved mode flags, and the first Update may
 * raise it once more; from then on TakeDamage and Heal move the current value. A blow that leaves
 * health above zero restarts the shake routine around the position stored in Awake, while one that
 * empties the pool ends the battle through GameManager.
 */
#include "arsenal/the_fortrest.h"

#include <algorithm>
#include <cmath>

#include "arsenal/archer_manager.h"
#include "arsenal/battle_links.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/level_rules.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace wallward {

namespace {
// A flag that was never saved reads as 0, so the tests below take it as off.
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
}  // namespace

void TheFortrest::Awake() {
  Instance = this;
  // Taken before any shake moves the wall; ShakeCo offsets from this point, so repeated hits
  // cannot make the wall drift.
  startingPos = ww::Vec2(transform().position());
}

void TheFortrest::OnDestroy() {
  // Clears the shared reference only if it still points here, so a newer wall that has already
  // registered keeps its place.
  if (Instance.get() == this) Instance = nullptr;
}

void TheFortrest::Start() {
  const float wall = GlobalValue::StrongWallExtra();
  // The upgrade is a share of the base: with maxHealth 1000 and a wall value of 0.2 the extra is
  // 200 and the maximum 1200. The next line adds a flat life bonus to that share, so a bonus of 50
  // would give 1250.
  extraHealth = maxHealth * wall;
  if (Pref(keys::isDiscoveredLevel2) == 1) extraHealth = float(GlobalValue::isIncreasesLife()) + maxHealth * wall;
  maxHealth += extraHealth;

  if (const int extra = RulesOfLevel(LevelOfScene(ww::scenes().activeSceneName())).fortressExtraHealth; extra != 0)
    maxHealth += extra;

  currentHealth = maxHealth;
  if (Pref(keys::isMinigameDodge) == 0) links::UpdateHealthbar(currentHealth, maxHealth);

  // These fixed values come after the sums above and replace them. The order also ranks the flags:
  // with both this one and the next set, the wall ends with 1 health.
  if (Pref(keys::isSwitchLevel) == 1 || Pref(keys::isPremiumLevel) == 1) {
    currentHealth = maxHealth = 1000;
    links::UpdateHealthbar(1000, 1000);
  }
  if (Pref(keys::isDiscoveredLevel1) == 1) {
    currentHealth = maxHealth = 1;
    links::UpdateHealthbar(1, 1);
  }
}

// The history-mode life bonus waits for the first frame: the battle set-up writes
// "isLevelHistoryMode" during its own start, which may come after this one.
void TheFortrest::Update() {
  // One-shot latch: after the first frame this method returns at once, so the bonus cannot be
  // added twice.
  if (!isSetLifeInUpdate) return;
  isSetLifeInUpdate = false;
  if (Pref(keys::isLevelHistoryMode) == 1) {
    maxHealth += float(GlobalValue::isIncreasesLife());
    currentHealth = maxHealth;
    links::UpdateHealthbar(maxHealth, maxHealth);
  }
}

void TheFortrest::TakeDamage(float damage, ww::Vec2, ww::Vec2, ww::GameObject*, BODYPART, const WeaponEffect*) {
  // A blocked blow changes nothing: no health loss, no bar update and no shake.
  if (Pref(keys::isShieldBoosterEnabled) != 0) return;
  currentHealth -= damage;
  links::UpdateHealthbar(currentHealth, maxHealth);
  if (currentHealth <= 0) {
    if (Pref(keys::isPlayEpicGameMode) != 1) {
      if (auto* gm = GameManager::Instance.get()) gm->GameOver();
      return;
    }
    // In an epic battle the player leads the attackers: the wall falling is their win.
    ww::Time::setTimeScale(1);
    if (auto* am = ArcherManager::Instance.get()) am->MyVictoryAnimArchers();
    if (auto* menu = IBattleMenu::Instance.get()) StartCoroutine(menu->VictoryCo());
    if (auto* gm = GameManager::Instance.get()) {
      // Zeroed before Victory runs, so whatever that call reads from CoinBattle is already 0.
      gm->CoinBattle = 0;
      gm->Victory();
    }
    return;
  }
  // Only one shake may write the position at a time; a new hit cuts the old one short and starts
  // the full time again.
  if (ShakeCoDo) StopCoroutine(ShakeCoDo);
  ShakeCoDo = StartCoroutine(ShakeCo(shakeTime));
}

ww::Routine TheFortrest::ShakeCo(float time) {
  float counter = 0;
  while (counter < time) {
    // The sine stays between -1 and 1, so the wall moves at most `amount` from its start on each
    // enabled axis. With both axes off it stays put.
    float w = std::sin(ww::Time::time() * speed);
    transform().setPosition(
        ww::Vec3(startingPos.x + (shakeX ? w * amount : 0.f), startingPos.y + (shakeY ? w * amount : 0.f), 0));
    co_await ww::NextFrame{};
    counter += ww::Time::deltaTime();
  }
  // The loop can end at any point of the swing, so the exact start position is put back.
  transform().setPosition(ww::Vec3(startingPos.x, startingPos.y, 0));
}

void TheFortrest::Heal(float amountToAdd) {
  // With 950 of 1000 left, healing 100 gives 1000, not 1050.
  currentHealth = std::min(currentHealth + amountToAdd, maxHealth);
  links::UpdateHealthbar(currentHealth, maxHealth);
}

// startingPos and ShakeCoDo are not registered; Awake and TakeDamage fill them at run time.
WW_COMPONENT(TheFortrest) {
  t.Field("maxHealth", &TheFortrest::maxHealth, ww::Limits<float>{1, 1e9f})
      .Field("extraHealth", &TheFortrest::extraHealth)
      .Field("currentHealth", &TheFortrest::currentHealth)
      .Field("speed", &TheFortrest::speed)
      .Field("amount", &TheFortrest::amount)
      .Field("shakeTime", &TheFortrest::shakeTime)
      .Field("shakeX", &TheFortrest::shakeX)
      .Field("shakeY", &TheFortrest::shakeY)
      .Field("isSetLifeInUpdate", &TheFortrest::isSetLifeInUpdate);
}

}  // namespace wallward
