// The booster side of the archer command: five gauges that fill at the automatic
// beats, their use (by the battle menu's buttons or by themselves in the full
// automatic mode), the timers that switch their flags off again, the slow booster's
// healing, the bought specials switched on at the start, and the legendary items.
#include <algorithm>

#include "arsenal/archer_manager.h"
#include "arsenal/battle_links.h"
#include "arsenal/the_fortrest.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/animator.h"
#include "platform/time.h"
#include "platform/ui_widgets.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// A key that was never stored reads as `def`, so an unset flag counts as off.
int Pref(const char* key, int def = 0) { return ww::prefs().GetInt(key, def); }
void Set(const char* key, int v) { ww::prefs().SetInt(key, v); }

// Null for a missing object as well as for one without an Image, so callers test this one pointer.
ww::Image* PictureOf(const ww::GameObject* image) { return image ? image->GetComponent<ww::Image>() : nullptr; }
ww::Button* ButtonOf(const ww::Ref<ww::GameObject>& object) {
  ww::GameObject* go = object.get();
  return go ? go->GetComponent<ww::Button>() : nullptr;
}
bool IsActive(const ww::Ref<ww::GameObject>& object) { return object && object->activeInHierarchy(); }
void Show(const ww::Ref<ww::GameObject>& object, bool on) {
  if (ww::GameObject* go = object.get()) go->SetActive(on);
}

// Boosters act only in running play: not paused or slowed, not after the end.
bool RunningPlay() { return ww::Time::timeScale() >= 1 && Pref(keys::isGameEnd) == 0; }

void PlayUseBoostSound() {
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlaySfx(s->BTsoundUseBoost, 0.2f);
}
}  // namespace

// One assigned button is enough to count as a menu; each button is still checked by itself before
// it is touched.
bool ArcherManager::BoosterButtons::any() const {
  return buttonSpecialBoostBomb || buttonSpecialBoostShield || buttonSpecialBoostStun || buttonSpecialBoostDamage ||
         buttonSpecialBoostArcher;
}

// A missing picture counts as empty, so the "below 1" tests in the uses refuse a booster that has
// no gauge.
float ArcherManager::GaugeFill(const ww::GameObject* image) {
  const ww::Image* picture = PictureOf(image);
  return picture ? picture->fillAmount : 0.f;
}

// ---------------------------------------------------------------- gauges

void ArcherManager::FillSpecialBoosters(float value, bool isAutomatic, bool isAutomaticBoostArcher) {
  // This return and the spawner test below also hold back the automatic uses, because those happen
  // inside BoosterSkillFill: a gauge that is already full waits until enemies are spawning again.
  if (Pref(keys::isMinigameDodge) != 0 || Pref(keys::isDiscoveredLevel1) != 0) return;
  const IEnemySpawnPoint* spawner = IEnemySpawnPoint::Instance.get();
  if (!spawner || !spawner->IsSpawning()) return;
  const bool a = isAutomatic, b = isAutomaticBoostArcher;
  // The factors set the charging pace, as each call adds value * factor * 0.03. With value 1 the
  // skill gains 0.024 a call and is full after 42 calls from empty, slow (0.012) after 84, damage
  // (0.015) after 67 and archer (0.06) after 17. Skill and archer charge without a purchase; the
  // other three need theirs and isCanLoadBooster.
  BoosterSkillFill(true, imageBoosterSkill.get(), animBoosterSkill.get(), value * 0.8f, isPlaySpecialBosterSkill, a, b);
  if (GlobalValue::SpecialShieldUse() == 1 && isCanLoadBooster)
    BoosterSkillFill(true, imageBoosterShield.get(), animBoosterShield.get(), value * 0.8f, isPlaySpecialBosterShield,
                     a, b);
  if (GlobalValue::SpecialSlowUse() == 1 && isCanLoadBooster)
    BoosterSkillFill(true, imageBoosterSlow.get(), animBoosterSlow.get(), value * 0.4f, isPlaySpecialBosterSlow, a, b);
  if (GlobalValue::SpecialDamageUse() == 1 && isCanLoadBooster)
    BoosterSkillFill(true, imageBoosterDamage.get(), animBoosterDamage.get(), value * 0.5f, isPlaySpecialBosterDamage,
                     a, b);
  BoosterSkillFill(true, imageBoosterArcher.get(), animBoosterArcher.get(), value * 2.f, isPlaySpecialBosterArcher, a,
                   b);
}

// One beat of one gauge: charge it, set its button, then use it if the automatic mode allows. The
// gauge is recognised by comparing `image` with the five gauge objects, so pass one of those.
// `isBooster` carries that gauge's isPlaySpecialBoster flag, which its use method sets.
void ArcherManager::BoosterSkillFill(bool fill, ww::GameObject* image, ww::Animator* anim, float value, bool isBooster,
                                     bool isAutomatic, bool isAutomaticBoostArcher) {
  ww::Image* picture = PictureOf(image);
  if (!picture) return;
  const bool skill = image == imageBoosterSkill.get(), shield = image == imageBoosterShield.get(),
             slow = image == imageBoosterSlow.get(), damage = image == imageBoosterDamage.get(),
             archer = image == imageBoosterArcher.get();
  const bool menu = boosterButtons.any();
  ww::Button* button = skill    ? ButtonOf(boosterButtons.buttonSpecialBoostBomb)
                       : shield ? ButtonOf(boosterButtons.buttonSpecialBoostShield)
                       : slow   ? ButtonOf(boosterButtons.buttonSpecialBoostStun)
                       : damage ? ButtonOf(boosterButtons.buttonSpecialBoostDamage)
                       : archer ? ButtonOf(boosterButtons.buttonSpecialBoostArcher)
                                : nullptr;
  // With no menu buttons the gauge still charges and can still be used automatically; just the
  // button handling drops out.
  if (!menu) button = nullptr;

  // Fullness is tested again after the charge, so the call that fills the gauge goes straight on
  // to the full-gauge steps. From 0.984, a step of 0.024 passes 1 and the fill is then set to
  // exactly 1.
  if (picture->fillAmount < 1) {
    if (fill) picture->fillAmount += value * 0.03f;
    if (button) {
      if (archer) {
        // The archer booster is never pressed: it always runs by itself.
        button->interactable = true;
        button->SetEnabled(false);
      } else if (is50Idle) {
        button->interactable = false;
        button->SetEnabled(true);
      } else {
        button->SetEnabled(false);
        button->interactable = true;
      }
    }
  }
  if (picture->fillAmount < 1) return;

  // The button state is refreshed at each call, not each frame, so it can lag behind the battle.
  // The use methods therefore check their own conditions again when pressed. Only is50Idle
  // switches the button component back on here.
  if (button && !archer) {
    if (is50Idle) button->SetEnabled(true);
    const bool canAct = EnemyPresent() && RunningPlay();
    if (skill) button->interactable = canAct && Pref(keys::BigBallCanExplode) == 1;
    else if (damage) button->interactable = canAct;
    else if (shield) button->interactable = is50Idle;
    else if (slow) button->interactable = canAct && image->activeInHierarchy();
  }
  picture->fillAmount = 1;
  if (anim && !anim->enabled()) anim->SetEnabled(true);

  // Two switches decide the automatic use. isAutomaticBoostArcher is needed for all five boosters,
  // and isAutomatic on top of it for the four besides archer: with false and true only the archer
  // booster runs, with true and false none does. The shield also needs its own useAutoShieldBoost
  // setting.
  if (!isBooster || !isAutomaticBoostArcher) return;
  if (isAutomatic) {
    if (slow) UseBoosterSlow();
    else if (damage) UseBoosterDamage();
    else if (skill) UseBoosterSkill();
    else if (shield && Pref(keys::useAutoShieldBoost) == 1) UseBoosterShield();
  }
  if (archer) UseBoosterArcher();
}

namespace {
// A used gauge starts again from empty, its ready animation off.
void EmptyGauge(const ww::Ref<ww::GameObject>& image, const ww::Ref<ww::Animator>& anim) {
  // Emptying the gauge is also what stops a second use: a repeated call finds the fill below 1 and
  // returns.
  if (ww::Image* picture = PictureOf(image.get())) picture->fillAmount = 0;
  if (ww::Animator* a = anim.get()) a->SetEnabled(false);
}
}  // namespace

// ---------------------------------------------------------------- uses

void ArcherManager::UseBoosterSkill() {
  // A refused use changes nothing, so the gauge stays full and the next press or beat can try
  // again.
  if (!RunningPlay() || !EnemyPresent() || Pref(keys::BigBallCanExplode) != 1 || GaugeFill(imageBoosterSkill.get()) < 1)
    return;
  EmptyGauge(imageBoosterSkill, animBoosterSkill);
  isPlaySpecialBosterSkill = true;
  // The permission is spent with the shot; the ball's reach sensor has to report an enemy part
  // again before the next one.
  Set(keys::BigBallCanExplode, 0);
  // Activating the ball is what launches it, and it goes inactive again after its explosion, ready
  // for the next activation.
  Show(objBigBallCannon, true);
}

void ArcherManager::UseBoosterShield() {
  // A hidden gauge refuses the use even when it is full, which keeps a shield that is not shown
  // from being triggered.
  if (!RunningPlay() || !EnemyPresent() || !IsActive(imageBoosterShield) || GaugeFill(imageBoosterShield.get()) < 1)
    return;
  EmptyGauge(imageBoosterShield, animBoosterShield);
  isPlaySpecialBosterShield = true;
  // A request for UpdateBoosterTimers, which clears it and starts the countdown. It needs the
  // stored flag set below as well; without the request nothing would switch that flag off again.
  isUseBoostShield = true;
  Show(objShiedlEffect, true);
  Set(keys::isShieldBoosterEnabled, 1);
  PlayUseBoostSound();
}

void ArcherManager::UseBoosterSlow() {
  if (!RunningPlay() || !EnemyPresent() || !IsActive(imageBoosterSlow) || GaugeFill(imageBoosterSlow.get()) < 1) return;
  EmptyGauge(imageBoosterSlow, animBoosterSlow);
  isPlaySpecialBosterSlow = true;
  isUseBoostSlow = true;
  Show(objSlowlEffect, true);
  Set(keys::isSlowBoosterEnabled, 1);
  PlayUseBoostSound();
  // Turns on the healing in UpdateBoosterTimers until WaitToBoosterSlow ends it. With lifeStealX
  // at its default of 1 that is 3 a frame, so 3.5 s at a steady 60 frames a second asks for about
  // 630 health.
  isOtherEffectBoosterSlow = true;
}

void ArcherManager::UseBoosterDamage() {
  // Unlike shield and slow, this use does not ask for the gauge object to be active.
  if (!RunningPlay() || !EnemyPresent() || GaugeFill(imageBoosterDamage.get()) < 1) return;
  EmptyGauge(imageBoosterDamage, animBoosterDamage);
  isPlaySpecialBosterDamage = true;
  isUseBoostDamage = true;
  Show(objDamagelEffect, true);
  Set(keys::isDamageBoosterEnabled, 1);
  PlayUseBoostSound();
}

// Needs no enemy in sight, unlike the other four uses. It stores no flag either: its effect is
// cooldownRate, halved from 0.2 to 0.1 until the timer ends.
void ArcherManager::UseBoosterArcher() {
  if (!RunningPlay() || !IsActive(imageBoosterArcher) || GaugeFill(imageBoosterArcher.get()) < 1) return;
  EmptyGauge(imageBoosterArcher, animBoosterArcher);
  isPlaySpecialBosterArcher = true;
  cooldownRate = 0.1f;
  isUseBoostArcher = true;
}

// ---------------------------------------------------------------- timers

ww::Routine ArcherManager::WaitToBoosterShield(float time) {
  co_await ww::WaitForSeconds(time);
  Set(keys::isShieldBoosterEnabled, 0);
}

// The stored slow flag and the healing end together, so a change of the duration moves both.
ww::Routine ArcherManager::WaitToBoosterSlow(float time) {
  co_await ww::WaitForSeconds(time);
  Set(keys::isSlowBoosterEnabled, 0);
  isOtherEffectBoosterSlow = false;
}

ww::Routine ArcherManager::WaitToBoosterDamage(float time) {
  co_await ww::WaitForSeconds(time);
  Set(keys::isDamageBoosterEnabled, 0);
}

ww::Routine ArcherManager::WaitToBoosterArcher(float time) {
  co_await ww::WaitForSeconds(time);
  // Puts back a fixed 0.2, not the value found before the use; a different base rate has to be
  // changed here too.
  cooldownRate = 0.2f;
}

// A use while the booster runs restarts its timer, so the effect lasts its full
// time from the latest use.
void ArcherManager::UpdateBoosterTimers() {
  // The request and the stored flag must both be set. A request raised without the flag, as
  // EnableItemsToLegendaryMode does, stays pending until the flag becomes 1.
  if (imageBoosterShield && Pref(keys::isShieldBoosterEnabled) == 1 && isUseBoostShield) {
    isUseBoostShield = false;
    if (myWaitToBoosterShield) StopCoroutine(myWaitToBoosterShield);
    myWaitToBoosterShield = StartCoroutine(WaitToBoosterShield(2.22f));
  }
  if (imageBoosterSlow && Pref(keys::isSlowBoosterEnabled) == 1 && isUseBoostSlow) {
    isUseBoostSlow = false;
    // The old countdown has to go first, or it would end the new effect early. With uses at 10 s
    // and 12 s, the first timer would clear the flag at 13.5 s instead of 15.5 s.
    if (myWaitToBoosterSlow) StopCoroutine(myWaitToBoosterSlow);
    myWaitToBoosterSlow = StartCoroutine(WaitToBoosterSlow(3.5f));
  }
  if (imageBoosterDamage && Pref(keys::isDamageBoosterEnabled) == 1 && isUseBoostDamage) {
    isUseBoostDamage = false;
    if (myWaitToBoosterDamage) StopCoroutine(myWaitToBoosterDamage);
    myWaitToBoosterDamage = StartCoroutine(WaitToBoosterDamage(3.0f));
  }
  // No stored flag is involved here: the request alone starts the timer, but it waits while the
  // gauge is hidden.
  if (IsActive(imageBoosterArcher) && isUseBoostArcher) {
    isUseBoostArcher = false;
    if (myWaitToBoosterArcher) StopCoroutine(myWaitToBoosterArcher);
    myWaitToBoosterArcher = StartCoroutine(WaitToBoosterArcher(3.0f));
  }
  // Once a frame, as the healing always was: it follows the frame rate.
  if (isOtherEffectBoosterSlow)
    if (TheFortrest* fortress = TheFortrest::Instance.get()) fortress->Heal(3.f * float(Pref(keys::lifeStealX, 1)));
}

// ---------------------------------------------------------------- start of the battle

void ArcherManager::LoadBoughtSpecials() {
  // FillSpecialBoosters asks for this before it charges the shield, slow and damage gauges.
  isCanLoadBooster = true;
  // Shows the object when its use value is exactly 1, and returns true only if there was an object
  // to show. Only the fire uses the result, so its sound and stored flag never come without the
  // fire object.
  auto bought = [](int use, const ww::Ref<ww::GameObject>& object) {
    if (use != 1 || !object) return false;
    object->SetActive(true);
    return true;
  };
  if (bought(GlobalValue::SpecialFireUse(), objSpecialFire)) {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayFire();
    Set(keys::objSpecialFire, 1);
  }
  bought(GlobalValue::SpecialShieldUse(), objSpecialShield);
  bought(GlobalValue::SpecialSlowUse(), objSpecialSlow);
  bought(GlobalValue::SpecialDamageUse(), objSpecialDamage);
  bought(GlobalValue::PoisonCloudUse(), objPoisonCloud);
  bought(GlobalValue::FireSuperWeaponUse(), objGunFire);
  bought(GlobalValue::LightningSuperWeaponUse(), objGunEletric);
}

void ArcherManager::SetupBoosterButtons() {
  if (boosterButtons.any()) {
    // The command may go before its buttons do: a dead command is not called.
    ww::Ref<ArcherManager> self(this);
    // The listener outlives this function, so it copies `self` and `use`; `attach` itself runs at
    // once and can borrow `self`. Unassigned buttons are skipped.
    auto attach = [&self](const ww::Ref<ww::GameObject>& object, void (ArcherManager::*use)()) {
      if (ww::Button* b = ButtonOf(object))
        b->onClick.AddListener([self, use] {
          if (ArcherManager* m = self.get()) (m->*use)();
        });
    };
    // Four buttons get a handler; the archer's gets none.
    attach(boosterButtons.buttonSpecialBoostBomb, &ArcherManager::UseBoosterSkill);
    attach(boosterButtons.buttonSpecialBoostDamage, &ArcherManager::UseBoosterDamage);
    attach(boosterButtons.buttonSpecialBoostShield, &ArcherManager::UseBoosterShield);
    attach(boosterButtons.buttonSpecialBoostStun, &ArcherManager::UseBoosterSlow);
  }
  // Only the skill gauge is emptied here; the others keep the fill they have.
  if (ww::Image* picture = PictureOf(imageBoosterSkill.get())) picture->fillAmount = 0;
}

// Same sound and stored flag as the bought fire, but without looking at the purchase or showing
// objSpecialFire.
void ArcherManager::StartDodgeFire() {
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayFire();
  Set(keys::objSpecialFire, 1);
}

// ---------------------------------------------------------------- legendary items

void ArcherManager::DisabelIniToLegendaryMode() {
  // The list holds pointers to the members, so the references are not copied. Clearing the three
  // requests below keeps new timers from starting, while countdowns already running go on to their
  // end.
  for (auto* o : {&objImageSlow, &objImageShield, &objImageTpm, &objPoisonCloud, &objGunFire, &objGunEletric})
    Show(*o, false);
  isUseBoostSlow = false;
  isUseBoostShield = false;
  isUseBoostArcher = false;
}

// A false argument leaves its item as it is; it does not hide it. To go from one set of items to
// another, hide the old set first.
void ArcherManager::EnableItemsToLegendaryMode(bool isBoost, bool isLife, bool isSlow, bool isShield, bool isTmp,
                                               bool isPoisonCloud, bool isGunFire, bool isGunEletric, bool isWeapons,
                                               bool isCannon) {
  if (isSlow) {
    Show(objImageSlow, true);
    isUseBoostSlow = true;
  }
  if (isShield) {
    Show(objImageShield, true);
    isUseBoostShield = true;
  }
  if (isTmp) {
    Show(objImageTpm, true);
    // The slow and shield requests above wait for their stored flags, but this one starts the
    // archer timer as soon as the gauge is active, and that timer ends by setting cooldownRate to
    // 0.2.
    isUseBoostArcher = true;
  }
  EnableItem(isBoost, objButtonBoost.get());
  EnableItem(isLife, objButtonLife.get());
  EnableItem(isPoisonCloud, objPoisonCloud.get());
  EnableItem(isGunFire, objGunFire.get());
  EnableItem(isGunEletric, objGunEletric.get());
  EnableItem(isWeapons, objWeapons.get());
  EnableItem(isCannon, objCannons.get());
}

void ArcherManager::DisableItemsToLegendaryMode(bool isBoost, bool isLife, bool isSlow, bool isShield, bool isTmp,
                                                bool isPoisonCloud, bool isGunFire, bool isGunEletric, bool isWeapons,
                                                bool isCannon) {
  DsableItems(isSlow, objImageSlow.get());
  DsableItems(isShield, objImageShield.get());
  DsableItems(isTmp, objImageTpm.get());
  // This call hides the slow, shield, tpm, poison cloud and both gun objects whatever the
  // arguments say. Only boost, life, weapons and cannons really depend on theirs: with all ten
  // false, those four stay as they are and the six are hidden.
  DisabelIniToLegendaryMode();
  DsableItems(isBoost, objButtonBoost.get());
  DsableItems(isLife, objButtonLife.get());
  DsableItems(isPoisonCloud, objPoisonCloud.get());
  DsableItems(isGunFire, objGunFire.get());
  DsableItems(isGunEletric, objGunEletric.get());
  DsableItems(isWeapons, objWeapons.get());
  DsableItems(isCannon, objCannons.get());
}

void ArcherManager::EnableItem(bool isEnable, ww::GameObject* objItem) {
  if (isEnable && objItem) objItem->SetActive(true);
}

// Works one way only: false never shows the item again.
void ArcherManager::DsableItems(bool isDisable, ww::GameObject* objItem) {
  if (isDisable && objItem) objItem->SetActive(false);
}

}  // namespace wallward
