/*
 * Fills the booster gauges, turns a full gauge into a running effect and ends that effect after a
 * fixed time. Fill splits one beat's value among the gauges through FillGauge, which also keeps
 * each menu button in step and may call a use method itself. A use method checks its conditions
 * and empties the gauge; for shield, slow and damage it also raises a preference flag and
 * restartTimer. UpdateTimers needs both of these before it starts the coroutine that clears the
 * flag again. The remaining methods prepare a battle: bought specials, button listeners and the
 * legendary items.
 */
#include "arsenal/archer_boosters.h"

#include "arsenal/archer_manager.h"
#include "arsenal/the_fortrest.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/animator.h"
#include "platform/time.h"
#include "platform/ui_widgets.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// A key that was never stored reads as def, so without a default it counts as 0.
int Pref(const char* key, int def = 0) { return ww::prefs().GetInt(key, def); }
void Set(const char* key, int v) { ww::prefs().SetInt(key, v); }

ww::Image* PictureOf(const ww::GameObject* image) { return image ? image->GetComponent<ww::Image>() : nullptr; }
ww::Button* ButtonOf(const ww::Ref<ww::GameObject>& object) {
  ww::GameObject* go = object.get();
  return go ? go->GetComponent<ww::Button>() : nullptr;
}
bool IsActive(const ww::Ref<ww::GameObject>& object) { return object && object->activeInHierarchy(); }
void Show(const ww::Ref<ww::GameObject>& object, bool on) {
  if (ww::GameObject* go = object.get()) go->SetActive(on);
}
// The legendary choice only ever shows (or only ever hides) what it names.
void ShowIf(bool chosen, const ww::Ref<ww::GameObject>& object) {
  // False leaves the object as it was instead of hiding it, so several choices can add up.
  if (chosen) Show(object, true);
}
void HideIf(bool chosen, const ww::Ref<ww::GameObject>& object) {
  if (chosen) Show(object, false);
}

// Boosters act only in running play: not paused or slowed, not after the end.
bool RunningPlay() { return ww::Time::timeScale() >= 1 && Pref(keys::isGameEnd) == 0; }

void PlayUseBoostSound() {
  if (SoundManager* s = SoundManager::Instance.get()) SoundManager::PlaySfx(s->BTsoundUseBoost, 0.2f);
}

// A used gauge starts again from empty, its ready animation off.
void Empty(BoosterGauge& g) {
  // The picture and the animation are checked separately, so a gauge that lacks one of them still
  // has the other reset.
  if (ww::Image* picture = PictureOf(g.image.get())) picture->fillAmount = 0;
  if (ww::Animator* a = g.readyAnim.get()) a->SetEnabled(false);
}

// A timed booster taking effect: its gauge empties, its effect shows and its flag is raised
// until its timer runs out.
void StartTimed(BoosterGauge& g, const char* enabledKey) {
  // Nothing is timed here: restartTimer only leaves a request, because starting a coroutine needs
  // the host component that UpdateTimers is given.
  Empty(g);
  g.usesItself = true;
  g.restartTimer = true;
  Show(g.effect, true);
  Set(enabledKey, 1);
  PlayUseBoostSound();
}

// A use while the booster runs restarts its timer, so the effect lasts its full time
// from the latest use.
void Restart(ww::Component& host, BoosterGauge& g, ww::Routine routine) {
  // Cleared first, so the next frame does not start the timer again. The old timer has to be
  // stopped too, or it would end the new effect early: a shield used at 0 s and again at 1 s would
  // drop at 2.22 s instead of 3.22 s.
  g.restartTimer = false;
  if (g.timer) host.StopCoroutine(g.timer);
  g.timer = host.StartCoroutine(std::move(routine));
}
}  // namespace

bool ArcherBoosters::Buttons::any() const { return bomb || shield || slow || damage || archer; }

// A gauge without a picture reads as 0, so the use methods, which ask for at least 1, refuse it.
float ArcherBoosters::GaugeFill(const ww::GameObject* image) {
  const ww::Image* picture = PictureOf(image);
  return picture ? picture->fillAmount : 0.f;
}

BoosterGauge& ArcherBoosters::GaugeOf(Kind kind) {
  switch (kind) {
    case Kind::Skill: return skill;
    case Kind::Shield: return shield;
    case Kind::Slow: return slow;
    case Kind::Damage: return damage;
    case Kind::Archer: break;
  }
  return archer;
}

// ---------------------------------------------------------------- gauges

void ArcherBoosters::Fill(const ArcherManager& command, float value, bool isAutomatic, bool isAutomaticBoostArcher) {
  // These two preferences and a spawner that is absent or idle stop all five gauges at once, and
  // with them the automatic uses, which start from FillGauge.
  if (Pref(keys::isMinigameDodge) != 0 || Pref(keys::isDiscoveredLevel1) != 0) return;
  const IEnemySpawnPoint* spawner = IEnemySpawnPoint::Instance.get();
  if (!spawner || !spawner->IsSpawning()) return;
  const bool a = isAutomatic, b = isAutomaticBoostArcher;
  // The factor sets how quickly a gauge fills, since FillGauge multiplies by a further 0.03. With
  // value 1 the skill gains 0.024 a beat and is full after 42 beats, damage gains 0.015 (67
  // beats), slow 0.012 (84 beats) and archer 0.06 (17 beats).
  FillGauge(command, Kind::Skill, value * 0.8f, a, b);
  // Shield, slow and damage need both the purchase and LoadBoughtSpecials to have run; skill and
  // archer fill without either.
  if (GlobalValue::SpecialShieldUse() == 1 && specialsLoaded) FillGauge(command, Kind::Shield, value * 0.8f, a, b);
  if (GlobalValue::SpecialSlowUse() == 1 && specialsLoaded) FillGauge(command, Kind::Slow, value * 0.4f, a, b);
  if (GlobalValue::SpecialDamageUse() == 1 && specialsLoaded) FillGauge(command, Kind::Damage, value * 0.5f, a, b);
  FillGauge(command, Kind::Archer, value * 2.f, a, b);
}

void ArcherBoosters::FillGauge(const ArcherManager& command, Kind kind, float value, bool isAutomatic,
                               bool isAutomaticBoostArcher) {
  BoosterGauge& g = GaugeOf(kind);
  ww::Image* picture = PictureOf(g.image.get());
  if (!picture) return;
  const bool partial = command.modes.partialAuto;
  // Stays null when there is no menu or this button is unset; the gauge still fills and can still
  // use itself.
  ww::Button* button = nullptr;
  if (buttons.any()) {
    switch (kind) {
      case Kind::Skill: button = ButtonOf(buttons.bomb); break;
      case Kind::Shield: button = ButtonOf(buttons.shield); break;
      case Kind::Slow: button = ButtonOf(buttons.slow); break;
      case Kind::Damage: button = ButtonOf(buttons.damage); break;
      case Kind::Archer: button = ButtonOf(buttons.archer); break;
    }
  }

  // Still filling: in the partial mode the button component stays on but cannot be pressed,
  // otherwise the component is switched off.
  if (picture->fillAmount < 1) {
    picture->fillAmount += value * 0.03f;
    if (button) {
      if (kind == Kind::Archer) {
        // The archer booster is never pressed: it always runs by itself.
        button->interactable = true;
        button->SetEnabled(false);
      } else if (partial) {
        button->interactable = false;
        button->SetEnabled(true);
      } else {
        button->SetEnabled(false);
        button->interactable = true;
      }
    }
  }
  // The beat that fills the gauge goes straight on below, and so does each later beat while it
  // stays full.
  if (picture->fillAmount < 1) return;

  if (button && kind != Kind::Archer) {
    if (partial) button->SetEnabled(true);
    // Worked out again at each beat with a full gauge, so the button follows enemies coming and
    // going. A press between beats may find the answer out of date, which is why the use methods
    // repeat the checks.
    const bool canAct = command.EnemyPresent() && RunningPlay();
    switch (kind) {
      case Kind::Skill: button->interactable = canAct && Pref(keys::BigBallCanExplode) == 1; break;
      case Kind::Damage: button->interactable = canAct; break;
      // Shield ignores canAct here; UseShield still refuses the press when no enemy is present or
      // play is not running.
      case Kind::Shield: button->interactable = partial; break;
      // g.image can be followed without a check, because the picture found above came from it.
      case Kind::Slow: button->interactable = canAct && g.image->activeInHierarchy(); break;
      case Kind::Archer: break;
    }
  }
  // Drops any overshoot: 0.99 plus 0.024 ends at exactly 1.
  picture->fillAmount = 1;
  // Switched on only when off, since this line is reached at each beat while the gauge is full.
  if (ww::Animator* anim = g.readyAnim.get(); anim && !anim->enabled()) anim->SetEnabled(true);

  // Despite its name, isAutomaticBoostArcher gates the automatic use of all five kinds.
  // isAutomatic then decides on the first four, so with it false only the archer booster uses
  // itself.
  if (!g.usesItself || !isAutomaticBoostArcher) return;
  if (isAutomatic) {
    switch (kind) {
      case Kind::Slow: UseSlow(command); break;
      case Kind::Damage: UseDamage(command); break;
      case Kind::Skill: UseSkill(command); break;
      case Kind::Shield:
        // Shield alone also needs this preference before it uses itself; a button press does not.
        if (Pref(keys::useAutoShieldBoost) == 1) UseShield(command);
        break;
      case Kind::Archer: break;
    }
  }
  if (kind == Kind::Archer) UseArcher();
}

// ---------------------------------------------------------------- uses

void ArcherBoosters::UseSkill(const ArcherManager& command) {
  // A refused use returns before anything changes, so the gauge stays full and can be tried again
  // at a later beat or press.
  if (!RunningPlay() || !command.EnemyPresent() || Pref(keys::BigBallCanExplode) != 1 ||
      GaugeFill(skill.image.get()) < 1)
    return;
  Empty(skill);
  skill.usesItself = true;
  // Lowering this blocks the next skill use until the preference is 1 again, even if the gauge
  // refills sooner. Skill has no timer, so UpdateTimers takes no part in ending it.
  Set(keys::BigBallCanExplode, 0);
  Show(skill.effect, true);
}

void ArcherBoosters::UseShield(const ArcherManager& command) {
  // The gauge picture must also be active in the scene, so a shield whose panel is hidden cannot
  // be used.
  if (!RunningPlay() || !command.EnemyPresent() || !IsActive(shield.image) || GaugeFill(shield.image.get()) < 1) return;
  StartTimed(shield, keys::isShieldBoosterEnabled);
}

void ArcherBoosters::UseSlow(const ArcherManager& command) {
  if (!RunningPlay() || !command.EnemyPresent() || !IsActive(slow.image) || GaugeFill(slow.image.get()) < 1) return;
  StartTimed(slow, keys::isSlowBoosterEnabled);
  // Raised next to the flag because UpdateTimers heals by this field, not by the preference;
  // EndSlow lowers both.
  slowHealing = true;
}

void ArcherBoosters::UseDamage(const ArcherManager& command) {
  // Unlike shield and slow, this does not ask whether the gauge picture is active.
  if (!RunningPlay() || !command.EnemyPresent() || GaugeFill(damage.image.get()) < 1) return;
  StartTimed(damage, keys::isDamageBoosterEnabled);
}

void ArcherBoosters::UseArcher() {
  // No enemy is needed here, unlike the other four uses.
  if (!RunningPlay() || !IsActive(archer.image) || GaugeFill(archer.image.get()) < 1) return;
  Empty(archer);
  archer.usesItself = true;
  // No flag is stored for this booster. MyMainShootAuto sees a rate below 0.2 and passes 1.8
  // instead of 1 to Fill, so the archer gauge, for one, gains 0.108 a beat rather than 0.06.
  cooldownRate = 0.1f;
  archer.restartTimer = true;
}

// ---------------------------------------------------------------- timers

ww::Routine ArcherBoosters::EndShield(float time) {
  co_await ww::WaitForSeconds(time);
  Set(keys::isShieldBoosterEnabled, 0);
}

ww::Routine ArcherBoosters::EndSlow(float time) {
  co_await ww::WaitForSeconds(time);
  Set(keys::isSlowBoosterEnabled, 0);
  slowHealing = false;
}

ww::Routine ArcherBoosters::EndDamage(float time) {
  co_await ww::WaitForSeconds(time);
  Set(keys::isDamageBoosterEnabled, 0);
}

ww::Routine ArcherBoosters::EndArcher(float time) {
  co_await ww::WaitForSeconds(time);
  // Sets 0.2 whatever the rate was before the booster, which brings MyMainShootAuto back to its
  // value of 1.
  cooldownRate = 0.2f;
}

void ArcherBoosters::UpdateTimers(ww::Component& host) {
  // restartTimer starts out true for shield, slow and damage, so the flag test is what keeps a
  // booster nobody has used from starting a timer.
  if (shield.image && Pref(keys::isShieldBoosterEnabled) == 1 && shield.restartTimer)
    Restart(host, shield, EndShield(2.22f));
  if (slow.image && Pref(keys::isSlowBoosterEnabled) == 1 && slow.restartTimer) Restart(host, slow, EndSlow(3.5f));
  if (damage.image && Pref(keys::isDamageBoosterEnabled) == 1 && damage.restartTimer)
    Restart(host, damage, EndDamage(3.0f));
  // With no flag to test, the archer booster relies on the constructor setting its restartTimer to
  // false.
  if (IsActive(archer.image) && archer.restartTimer) Restart(host, archer, EndArcher(3.0f));
  // Once a frame, as the healing always was: it follows the frame rate.
  if (slowHealing)
    if (TheFortrest* fortress = TheFortrest::Instance.get()) fortress->Heal(3.f * float(Pref(keys::lifeStealX, 1)));
}

// ---------------------------------------------------------------- start of the battle

void ArcherBoosters::LoadBoughtSpecials() {
  // Set even when nothing was bought; Fill checks each purchase for itself.
  specialsLoaded = true;
  // Returns true only if the object was really switched on. Just the fire wall uses the answer, so
  // its sound and preference never come without the wall.
  auto load = [](int use, const ww::Ref<ww::GameObject>& object) {
    if (use != 1 || !object) return false;
    object->SetActive(true);
    return true;
  };
  if (load(GlobalValue::SpecialFireUse(), bought.fireWall)) {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayFire();
    Set(keys::objSpecialFire, 1);
  }
  load(GlobalValue::SpecialShieldUse(), bought.shieldPanel);
  load(GlobalValue::SpecialSlowUse(), bought.slowPanel);
  load(GlobalValue::SpecialDamageUse(), bought.damagePanel);
  load(GlobalValue::PoisonCloudUse(), bought.poisonCloud);
  load(GlobalValue::FireSuperWeaponUse(), bought.fireGun);
  load(GlobalValue::LightningSuperWeaponUse(), bought.lightningGun);
}

void ArcherBoosters::SetupButtons(ArcherManager& command) {
  if (buttons.any()) {
    // The command may go before its buttons do: a dead command is not called.
    ww::Ref<ArcherManager> self(&command);
    // attach borrows self only while this method runs; each listener keeps its own copy and may
    // therefore be called long afterwards.
    auto attach = [&self](const ww::Ref<ww::GameObject>& object, void (ArcherManager::*use)()) {
      if (ww::Button* b = ButtonOf(object))
        b->onClick.AddListener([self, use] {
          if (ArcherManager* m = self.get()) (m->*use)();
        });
    };
    // The archer button gets no listener, as that booster runs by itself.
    attach(buttons.bomb, &ArcherManager::UseBoosterSkill);
    attach(buttons.damage, &ArcherManager::UseBoosterDamage);
    attach(buttons.shield, &ArcherManager::UseBoosterShield);
    attach(buttons.slow, &ArcherManager::UseBoosterSlow);
  }
  // Done with or without a menu, so the skill gauge starts the battle empty.
  if (ww::Image* picture = PictureOf(skill.image.get())) picture->fillAmount = 0;
}

void ArcherBoosters::StartDodgeFire() {
  // Plays the fire and sets its preference as LoadBoughtSpecials does, but switches no wall on.
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayFire();
  Set(keys::objSpecialFire, 1);
}

// ---------------------------------------------------------------- legendary items

void ArcherBoosters::HoldBackLegendaryItems() {
  // The boost and life buttons, the weapons and the cannons are not touched here.
  for (auto* o : {&legendary.slowPanel, &legendary.shieldPanel, &legendary.archerPanel, &bought.poisonCloud,
                  &bought.fireGun, &bought.lightningGun})
    Show(*o, false);
  // Drops timer requests still waiting, including the initial true of slow and shield; timers
  // already running go on.
  slow.restartTimer = false;
  shield.restartTimer = false;
  archer.restartTimer = false;
}

void ArcherBoosters::EnableLegendaryItems(bool isBoost, bool isLife, bool isSlow, bool isShield, bool isTmp,
                                          bool isPoisonCloud, bool isGunFire, bool isGunEletric, bool isWeapons,
                                          bool isCannon) {
  if (isSlow) {
    Show(legendary.slowPanel, true);
    // Only a request: the slow timer still waits for its flag, so showing the panel does not start
    // the effect. The same holds for shield.
    slow.restartTimer = true;
  }
  if (isShield) {
    Show(legendary.shieldPanel, true);
    shield.restartTimer = true;
  }
  if (isTmp) {
    Show(legendary.archerPanel, true);
    archer.restartTimer = true;
  }
  ShowIf(isBoost, legendary.boostButton);
  ShowIf(isLife, legendary.lifeButton);
  ShowIf(isPoisonCloud, bought.poisonCloud);
  ShowIf(isGunFire, bought.fireGun);
  ShowIf(isGunEletric, bought.lightningGun);
  ShowIf(isWeapons, legendary.weapons);
  ShowIf(isCannon, legendary.cannons);
}

void ArcherBoosters::DisableLegendaryItems(bool isBoost, bool isLife, bool isSlow, bool isShield, bool isTmp,
                                           bool isPoisonCloud, bool isGunFire, bool isGunEletric, bool isWeapons,
                                           bool isCannon) {
  HideIf(isSlow, legendary.slowPanel);
  HideIf(isShield, legendary.shieldPanel);
  HideIf(isTmp, legendary.archerPanel);
  // Hides the three panels, the poison cloud and both guns whatever the arguments say. Only the
  // boost and life buttons, the weapons and the cannons depend on theirs.
  HoldBackLegendaryItems();
  HideIf(isBoost, legendary.boostButton);
  HideIf(isLife, legendary.lifeButton);
  HideIf(isPoisonCloud, bought.poisonCloud);
  HideIf(isGunFire, bought.fireGun);
  HideIf(isGunEletric, bought.lightningGun);
  HideIf(isWeapons, legendary.weapons);
  HideIf(isCannon, legendary.cannons);
}

}  // namespace wallward
