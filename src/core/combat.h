#pragma once
// How anything damages anything: the two receiver contracts, the hit record that
// turns a plain hit into poison or frost, and the enumerations shared by the enemy
// and defender sides. All enumerations are 32-bit and name their values for data.
#include <cstdint>

#include "core/game_state.h"
#include "platform/component.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace ww {
class GameObject;
}

namespace wallward {

#define WALLWARD_ENUM_NAMES(E, ...)                \
  inline const ww::EnumNames& NamesOf(E) {         \
    static const ww::EnumNames names{__VA_ARGS__}; \
    return names;                                  \
  }

enum class WEAPON_EFFECT : int32_t { NORMAL = 0, POISON = 1, FREEZE = 2, ELECTRIC = 3 };
WALLWARD_ENUM_NAMES(WEAPON_EFFECT, {"NORMAL", 0}, {"POISON", 1}, {"FREEZE", 2}, {"ELECTRIC", 3})

enum class BODYPART : int32_t {
  NONE = 0,
  HEAD = 1,
  BODY = 2,
  LEG_LEFT = 3,
  LEG_RIGHT = 4,
  KNEE_LEFT = 5,
  KNEE_RIGHT = 6
};
WALLWARD_ENUM_NAMES(BODYPART, {"NONE", 0}, {"HEAD", 1}, {"BODY", 2}, {"LEG_LEFT", 3}, {"LEG_RIGHT", 4},
                    {"KNEE_LEFT", 5}, {"KNEE_RIGHT", 6})

enum class ARCHER_ABILITY : int32_t { NONE = 0, POSION = 1, FREEZE = 2 };
WALLWARD_ENUM_NAMES(ARCHER_ABILITY, {"NONE", 0}, {"POSION", 1}, {"FREEZE", 2})

enum class ARCHER_FIRE_ARROWS : int32_t { ONE = 0, DOUBLE = 1, TRIPLE = 2 };
WALLWARD_ENUM_NAMES(ARCHER_FIRE_ARROWS, {"ONE", 0}, {"DOUBLE", 1}, {"TRIPLE", 2})

enum class ATTACKTYPE : int32_t { RANGE = 0, MELEE = 1, THROW = 2, NONE = 3 };
WALLWARD_ENUM_NAMES(ATTACKTYPE, {"RANGE", 0}, {"MELEE", 1}, {"THROW", 2}, {"NONE", 3})

enum class ENEMYSTATE : int32_t { SPAWNING = 0, IDLE = 1, ATTACK = 2, WALK = 3, HIT = 4, DEATH = 5 };
WALLWARD_ENUM_NAMES(ENEMYSTATE, {"SPAWNING", 0}, {"IDLE", 1}, {"ATTACK", 2}, {"WALK", 3}, {"HIT", 4}, {"DEATH", 5})

enum class ENEMYEFFECT : int32_t { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, POISON = 4, EXPLOSION = 5 };
WALLWARD_ENUM_NAMES(ENEMYEFFECT, {"NONE", 0}, {"BURNING", 1}, {"FREEZE", 2}, {"SHOKING", 3}, {"POISON", 4},
                    {"EXPLOSION", 5})

enum class STARTBEHAVIOR : int32_t { NONE = 0, BURROWUP = 1, PARACHUTE = 2, WALK_RIGHT = 3, WALK_LEFT = 4 };
WALLWARD_ENUM_NAMES(STARTBEHAVIOR, {"NONE", 0}, {"BURROWUP", 1}, {"PARACHUTE", 2}, {"WALK_RIGHT", 3}, {"WALK_LEFT", 4})

enum class DIEBEHAVIOR : int32_t { NORMAL = 0, DESTROY = 1, BLOWUP = 2, RAGDOLL = 3 };
WALLWARD_ENUM_NAMES(DIEBEHAVIOR, {"NORMAL", 0}, {"DESTROY", 1}, {"BLOWUP", 2}, {"RAGDOLL", 3})

enum class HITBEHAVIOR : int32_t { NONE = 0, CANKNOCKBACK = 1 };
WALLWARD_ENUM_NAMES(HITBEHAVIOR, {"NONE", 0}, {"CANKNOCKBACK", 1})

enum class ENEMYTYPE : int32_t { ONGROUND = 0, INWATER = 1, FLY = 2 };
WALLWARD_ENUM_NAMES(ENEMYTYPE, {"ONGROUND", 0}, {"INWATER", 1}, {"FLY", 2})

#undef WALLWARD_ENUM_NAMES

// Owned by the weapon that fires it; receivers only read it during the call.
struct WeaponEffect {
  WEAPON_EFFECT effectType = WEAPON_EFFECT::NORMAL;
  float normalDamageMin = 30;
  float normalDamageMax = 50;
  float poisonTime = 5;
  float poisonDamagePerSec = 80;
  float freezeTime = 5;
  float electricTime = 5;
  float electricDamagePerSec = 80;

  static void Describe(ww::RecordBuilder<WeaponEffect>& r) {
    r.Field("effectType", &WeaponEffect::effectType)
        .Field("normalDamageMin", &WeaponEffect::normalDamageMin)
        .Field("normalDamageMax", &WeaponEffect::normalDamageMax)
        .Field("poisonTime", &WeaponEffect::poisonTime)
        .Field("poisonDamagePerSec", &WeaponEffect::poisonDamagePerSec)
        .Field("freezeTime", &WeaponEffect::freezeTime)
        .Field("electricTime", &WeaponEffect::electricTime)
        .Field("electricDamagePerSec", &WeaponEffect::electricDamagePerSec);
  }
};

// A whole object that can be hurt: an enemy, the fortress, a projectile.
class ICanTakeDamage {
 public:
  virtual ~ICanTakeDamage() = default;
  virtual void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPoint, ww::GameObject* instigator,
                          BODYPART bodyPart, const WeaponEffect* weaponEffect) = 0;
};

// One hit zone of an enemy's body; the zone knows which part it is.
class ICanTakeDamageBodyPart {
 public:
  virtual ~ICanTakeDamageBodyPart() = default;
  virtual void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPosition, ww::GameObject* instigator,
                          const WeaponEffect* weaponEffect, float pushBackPercent, float knockDownRagdollPercent,
                          float shockPercent) = 0;
};

// Damages receivers that enter its trigger area.
class GiveDamageToTarget : public ww::Component {
 public:
  int Damage = 20;
  ww::LayerMask targetLayer;
  bool multipleDetect = false;
  bool isHit = false;

  void OnEnable() override;
  void OnTriggerEnter2D(ww::Collider2D* other) override;
  // The contact rule, given the object whose collider entered the trigger area.
  void HandleContact(ww::GameObject* other);
};

// A receiver that swallows every hit and ignores the battle's broadcasts.
class Character : public ww::Component, public ICanTakeDamage, public IListener {
 public:
  void TakeDamage(float, ww::Vec2, ww::Vec2, ww::GameObject*, BODYPART, const WeaponEffect*) override {}
  void IPlay() override {}
  void ISuccess() override {}
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override {}
};

}  // namespace wallward
