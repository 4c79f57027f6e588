#pragma once
// A battle field for the defender tests: physics, a ground line, a fixture enemy with a
// body zone, templates for arrows and flasks, and a recording battle menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arsenal/battle_links.h"
#include "core/battle_contracts.h"
#include "core/combat.h"
#include "core/game_manager.h"
#include "platform/analytics.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

namespace arsenal_test {

// An enemy as the arsenal sees it: health, name, speed, and a record of every hit.
class FixtureEnemy : public ww::Component, public wallward::ICanTakeDamage, public wallward::IArsenalTarget {
 public:
  int health = 100;
  int currentHealth = 100;
  ww::Vec2 healthBarOffset{0, 1.5f};
  float targetVelocityX = 0;
  float multipleSpeed = 1;
  std::vector<std::string> soundHit{"hit1"};
  float soundHitVol = 0.5f;

  struct Hit {
    float damage;
    wallward::BODYPART part;
    wallward::WEAPON_EFFECT effect;
    bool hadEffect;
  };
  std::vector<Hit> hits;
  std::vector<float> directDamage;

  void Start() override { currentHealth = health; }
  void TakeDamage(float damage, ww::Vec2, ww::Vec2, ww::GameObject*, wallward::BODYPART bodyPart,
                  const wallward::WeaponEffect* e) override {
    hits.push_back({damage, bodyPart, e ? e->effectType : wallward::WEAPON_EFFECT::NORMAL, e != nullptr});
    currentHealth -= ww::mathf::TruncToInt(damage);
  }
  int TargetCurrentHealth() const override { return currentHealth; }
  const std::string& TargetName() const override { return gameObject()->name; }
  ww::Vec2 TargetHealthBarOffset() const override { return healthBarOffset; }
  float TargetVelocityX() const override { return targetVelocityX; }
  float TargetMultipleSpeed() const override { return multipleSpeed; }
  void SetTargetMultipleSpeed(float v) override { multipleSpeed = v; }
  void CheckDamagePerFrame(float damage) override {
    directDamage.push_back(damage);
    currentHealth -= ww::mathf::TruncToInt(damage);
  }
  const std::vector<std::string>& TargetHitSounds() const override { return soundHit; }
  float TargetHitSoundVolume() const override { return soundHitVol; }
};

// A hit zone: forwards to the enemy above it with its own multiplier.
class FixtureBodyPart : public ww::Component, public wallward::ICanTakeDamageBodyPart {
 public:
  wallward::BODYPART part = wallward::BODYPART::BODY;
  int multiplier = 1;
  void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 at, ww::GameObject* instigator,
                  const wallward::WeaponEffect* e, float, float, float) override {
    if (auto* owner = gameObject()->GetComponentInParent<FixtureEnemy>())
      owner->TakeDamage(damage * float(multiplier), force, at, instigator, part, e);
  }
};

class RecordingMenu : public ww::Component, public wallward::IBattleMenu {
 public:
  std::vector<std::pair<float, float>> healthbar;
  std::vector<std::pair<int, int>> wavePercent;
  int victoryRoutines = 0;
  void Awake() override { Instance = this; }
  void UpdateHealthbar(float current, float max) override { healthbar.emplace_back(current, max); }
  void UpdateEnemyWavePercent(int current, int total) override { wavePercent.emplace_back(current, total); }
  ww::Routine VictoryCo() override {
    ++victoryRoutines;
    co_return;
  }
};

constexpr int kEnemyRoot = 0, kGround = 8, kEnemy = 9, kArrow = 11, kEnemyBullet = 12, kFortress = 13;

class ArsenalTest : public wwtest::EngineTest {
 protected:
  ArsenalTest();
  ~ArsenalTest() override;

  // A solid ground line at y = 0 from x = -50 to 50.
  ww::GameObject* Ground();
  // An enemy standing on the ground at x (feet at y = 0, body 2 high), with one body zone.
  FixtureEnemy* Enemy(const std::string& name, float x, float y = 0);
  ww::GameObject* GameManagerObject();
  RecordingMenu* Menu();

  // Templates: "[PLAYER] Arrow" and the plain "Arrow", flasks "Potion1".."Potion4", "Bullet".
  ww::GameObject* ArrowTemplate(const std::string& name = "Arrow");
  ww::GameObject* BulletTemplate();

  void SetPref(const char* key, int v) { engine.prefs().SetInt(key, v); }
  int Pref(const char* key, int def = 0) { return engine.prefs().GetInt(key, def); }

  ww::PhysicsWorld* physics = nullptr;
  ww::AnalyticsService* analytics = nullptr;
};

// A damage number on screen, as the specials' tests read them.
struct Shown {
  std::string text;
  ww::Color color;
  int fontSize;
  ww::Vec2 at;
};
// Every floating text of the world, pooled ones included.
std::vector<Shown> ShownTexts(ww::Engine& engine);

}  // namespace arsenal_test
