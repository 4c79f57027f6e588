#pragma once
// The wall the player defends. Its maximum health comes from the wall upgrade and the
// level; it takes every blow, missile and bomb the enemies deal, shakes when hit, and
// ends the battle when its health runs out (a defeat, or the victory of an epic battle).
#include "core/combat.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/math.h"

namespace wallward {

class TheFortrest : public ww::Component, public ICanTakeDamage {
 public:
  static inline ww::Ref<TheFortrest> Instance;

  float maxHealth = 1000;
  float extraHealth = 0;
  float currentHealth = 0;
  float speed = 30;
  float amount = 0.5f;
  float shakeTime = 0.3f;
  bool shakeX = false;
  bool shakeY = false;
  ww::Vec2 startingPos;
  ww::RoutineHandle ShakeCoDo;
  bool isSetLifeInUpdate = true;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPoint, ww::GameObject* instigator, BODYPART bodyPart,
                  const WeaponEffect* weaponEffect) override;
  ww::Routine ShakeCo(float time);

  // Heals without passing the maximum, and redraws the bar.
  void Heal(float amountToAdd);
};

}  // namespace wallward
