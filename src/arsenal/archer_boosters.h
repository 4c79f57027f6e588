#pragma once
// The archer command's boosters: five gauges that fill at the automatic beats, their use
// (by the battle menu's buttons or by themselves in the full automatic mode), the timers
// that switch their flags off again, the slow booster's healing, the specials bought in
// the shop and the items a legendary battle holds back until they are chosen.
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace ww {
class Animator;
class Component;
}  // namespace ww

namespace wallward {

class ArcherManager;

// One booster's gauge: its picture (a ww::Image on it holds the fill), the animation that
// says it is ready, what a use shows, and the timer that ends the booster's effect.
struct BoosterGauge {
  ww::Ref<ww::GameObject> image;
  ww::Ref<ww::Animator> readyAnim;
  ww::Ref<ww::GameObject> effect;
  // A full gauge may use itself (in the automatic modes); set again at every use.
  bool usesItself = true;
  // A use asks for the effect's timer to start (again) on the next frame.
  bool restartTimer = true;
  ww::RoutineHandle timer;
};

// The specials bought in the shop, switched on at the start of a battle that allows them.
struct BoughtSpecials {
  ww::Ref<ww::GameObject> fireWall;
  ww::Ref<ww::GameObject> shieldPanel;
  ww::Ref<ww::GameObject> slowPanel;
  ww::Ref<ww::GameObject> damagePanel;
  ww::Ref<ww::GameObject> poisonCloud;
  ww::Ref<ww::GameObject> fireGun;
  ww::Ref<ww::GameObject> lightningGun;
};

// What a legendary battle holds back until the player's budget brings it in (with the
// bought poison cloud and guns).
struct LegendaryItems {
  ww::Ref<ww::GameObject> slowPanel;
  ww::Ref<ww::GameObject> shieldPanel;
  ww::Ref<ww::GameObject> archerPanel;
  ww::Ref<ww::GameObject> boostButton;
  ww::Ref<ww::GameObject> lifeButton;
  ww::Ref<ww::GameObject> weapons;
  ww::Ref<ww::GameObject> cannons;
};

class ArcherBoosters {
 public:
  // The battle menu's booster buttons (objects carrying a ww::Button). The menu sets
  // them when it is created; an unset one skips its button steps, and with none set
  // the boosters behave as if there were no menu.
  struct Buttons {
    ww::Ref<ww::GameObject> bomb;
    ww::Ref<ww::GameObject> shield;
    ww::Ref<ww::GameObject> slow;
    ww::Ref<ww::GameObject> damage;
    ww::Ref<ww::GameObject> archer;
    bool any() const;
  };
  static inline Buttons buttons;

  ArcherBoosters() { archer.restartTimer = false; }

  BoosterGauge skill;  // the big ball; its effect is the ball itself
  BoosterGauge shield;
  BoosterGauge slow;
  BoosterGauge damage;
  BoosterGauge archer;  // faster beats; no effect object
  BoughtSpecials bought;
  LegendaryItems legendary;
  // Full gauges use themselves (the full automatic mode); off in the partial one.
  bool useAutomatically = true;
  // 0.2 normally, 0.1 while the archer booster runs: the gauges then fill faster.
  float cooldownRate = 0.2f;
  // The bought specials were switched on, so their gauges fill.
  bool specialsLoaded = false;
  // The slow booster heals the wall while it runs.
  bool slowHealing = false;

  // At an automatic beat: every gauge the battle has fills by its share of `value`.
  void Fill(const ArcherManager& command, float value, bool isAutomatic, bool isAutomaticBoostArcher);
  void UseSkill(const ArcherManager& command);
  void UseShield(const ArcherManager& command);
  void UseSlow(const ArcherManager& command);
  void UseDamage(const ArcherManager& command);
  void UseArcher();
  // Once a running frame: starts the timers of the boosters just used; the slow one heals.
  void UpdateTimers(ww::Component& host);

  // Start of the battle: the bought specials, the menu's buttons, the dodge round's fire.
  void LoadBoughtSpecials();
  void SetupButtons(ArcherManager& command);
  static void StartDodgeFire();

  // Legendary levels: which items the chosen budget brings into the battle.
  void EnableLegendaryItems(bool isBoost, bool isLife, bool isSlow, bool isShield, bool isTmp, bool isPoisonCloud,
                            bool isGunFire, bool isGunEletric, bool isWeapons, bool isCannon);
  void DisableLegendaryItems(bool isBoost, bool isLife, bool isSlow, bool isShield, bool isTmp, bool isPoisonCloud,
                             bool isGunFire, bool isGunEletric, bool isWeapons, bool isCannon);
  void HoldBackLegendaryItems();

  // Fill of a gauge picture (0 when it has none).
  static float GaugeFill(const ww::GameObject* image);

 private:
  enum class Kind { Skill, Shield, Slow, Damage, Archer };
  // One gauge fills; its menu button follows, and a full one may use itself.
  void FillGauge(const ArcherManager& command, Kind kind, float value, bool isAutomatic, bool isAutomaticBoostArcher);
  BoosterGauge& GaugeOf(Kind kind);

  ww::Routine EndShield(float time);
  ww::Routine EndSlow(float time);
  ww::Routine EndDamage(float time);
  ww::Routine EndArcher(float time);
};

}  // namespace wallward
