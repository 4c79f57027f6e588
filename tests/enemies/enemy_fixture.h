/*
 * Builds a small battle world from JSON and lets tests drive enemies through it frame by frame.
 * SetUp loads the animation document and the shared templates; a test then registers its enemies
 * with AddEnemyTemplate, opens the scene with OpenLevel and places clones with Spawn. That order
 * matters, because Spawn looks templates up by name and the enemies rely on the managers that the
 * scene creates. The small components at the top stand at the far end of an attack and record what
 * reaches them. The animation library is shared between tests, so it is emptied both before and
 * after each one.
 */
#pragma once
// A battle-like scene for enemy tests: physics and animation services, a game
// manager, an object pool with floating texts and bullets, a spawn point, a target
// that records the damage it takes, and a small fixture enemy (a box body with head
// and body zones, a walk, a strike with start and end events, a shot and a "Die" clip).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/combat.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "enemies/controller_2d.h"
#include "enemies/enemy.h"
#include "enemies/enemy_attacks.h"
#include "enemies/enemy_seams.h"
#include "enemies/health_bar_enemy.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/anim_controller.h"
#include "platform/anim_system.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/skeleton_figure.h"
#include "platform/time.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"
#include "support/engine_fixture.h"

namespace enemytest {

// Records every hit it takes.
class FixtureTarget : public ww::Component, public wallward::ICanTakeDamage {
 public:
  // One hit, stamped with the engine's game time so that tests can check the spacing between
  // strikes.
  struct Taken {
    float damage;
    double time;
  };
  // Kept in order of arrival, so the size is the number of hits so far.
  std::vector<Taken> taken;
  // Keeps only the amount and the time. No health is subtracted, so the target cannot die and goes
  // on recording for as long as it is hit.
  void TakeDamage(float damage, ww::Vec2, ww::Vec2, ww::GameObject*, wallward::BODYPART,
                  const wallward::WeaponEffect*) override {
    taken.push_back({damage, ww::Engine::current().time().time});
  }
};

// A strike's hit box: damages what enters it.
class StrikeDamage : public ww::Component {
 public:
  float damage = 25;
  void OnTriggerEnter2D(ww::Collider2D* other) override {
    // The lookup is by interface on the object that owns the collider, so scenery without such a
    // component is passed over. Force and hit point are zero: a strike hurts but does not push.
    if (auto* r = other->gameObject()->GetComponent<wallward::ICanTakeDamage>())
      r->TakeDamage(damage, {0, 0}, {0, 0}, gameObject(), wallward::BODYPART::NONE, nullptr);
  }
};

// Bullet stand-in: remembers how it was fired.
class BulletProbe : public ww::Component, public wallward::IEnemyBullet {
 public:
  // A count rather than a flag, so a bullet that is fired twice can be told from one fired once.
  int initialized = 0;
  ww::Vec2 direction;
  float minDamage = 0;
  // Each call overwrites the direction and damage, which therefore describe the latest shot.
  void Initialize(ww::GameObject*, ww::Vec2 dir, ww::Vec2, bool, float mn, float, float, ww::Vec2) override {
    ++initialized;
    direction = dir;
    minDamage = mn;
  }
};

// The wave spawner's spawn point.
class FixtureSpawner : public ww::Component, public wallward::IEnemySpawnPoint {
 public:
  // Above the ground strip from -20 to 20 that many tests use, so a body returned here lands
  // instead of falling again.
  ww::Vec3 spawnPosition{-8, 3, 0};
  // Assigned without a check, so the last of these components to wake becomes the current spawn
  // point.
  void Awake() override { Instance = this; }
  ww::Vec3 SpawnPosition() const override { return spawnPosition; }
};

// The strike's events at 0.2 and 0.4 s leave a 0.2 s window inside a 0.6 s clip. Strike and Shoot
// fall back to Idle at their end, while Die has no way out. Both speed conditions are strict, so a
// speed of exactly 0.1 keeps the present state. Parameters such as "hit" and "stun" drive no
// transition here; they are declared so that enemy code can set them and tests can read them back.
inline const char* kEnemyAnimation = R"({
  "clips": [
    {"name": "F_Idle", "length": 1.0, "loop": true},
    {"name": "F_Walk", "length": 0.5, "loop": true},
    {"name": "F_Strike", "length": 0.6, "events": [{"time": 0.2, "operation": "AnimMeleeAttackStart"},
                                                  {"time": 0.4, "operation": "AnimMeleeAttackEnd"}]},
    {"name": "F_Shoot", "length": 0.5, "events": [{"time": 0.1, "operation": "AnimShoot"}]},
    {"name": "Die", "length": 0.5}
  ],
  "controllers": [{
    "name": "FixtureEnemy",
    "parameters": [{"name": "melee", "type": "trigger"}, {"name": "shoot", "type": "trigger"},
                   {"name": "throw", "type": "trigger"}, {"name": "stun", "type": "trigger"},
                   {"name": "spawn", "type": "trigger"}, {"name": "callMinion", "type": "trigger"},
                   {"name": "die2", "type": "trigger"}, {"name": "hit", "type": "bool"},
                   {"name": "isDead", "type": "bool"}, {"name": "isRunning", "type": "bool"},
                   {"name": "isFreezing", "type": "bool"}, {"name": "isPoisoning", "type": "bool"},
                   {"name": "speed", "type": "float"}],
    "states": [{"name": "Idle", "clip": "F_Idle"}, {"name": "Walk", "clip": "F_Walk"},
               {"name": "Strike", "clip": "F_Strike"}, {"name": "Shoot", "clip": "F_Shoot"},
               {"name": "Die", "clip": "Die"}],
    "defaultState": "Idle",
    "transitions": [
      {"from": "*", "to": "Die", "conditions": [{"parameter": "isDead", "value": true}]},
      {"from": "*", "to": "Strike", "conditions": [{"parameter": "melee"}]},
      {"from": "*", "to": "Shoot", "conditions": [{"parameter": "shoot"}]},
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "op": ">", "value": 0.1}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "op": "<", "value": 0.1}]},
      {"from": "Strike", "to": "Idle", "atEnd": true},
      {"from": "Shoot", "to": "Idle", "atEnd": true}
    ]
  }]
})";

class EnemiesTest : public wwtest::EngineTest {
 protected:
  // The library is cleared before the document is added, so nothing left by an earlier test can
  // mix with it. The templates come last, and their names must match those used by OpenLevel and
  // AddEnemyTemplate.
  void SetUp() override {
    ww::Screen::SetSize(1280, 720);
    ww::AnimationLibrary::Shared().Clear();
    // No such directory exists, which leaves the document added below as the source of clips and
    // controllers.
    ww::AnimationLibrary::Shared().SetContentDir("/nonexistent-wallward-content");
    std::vector<ww::DataProblem> problems;
    // A fatal failure here also skips the test body, so a mistake in the JSON shows up once, at
    // its cause.
    ASSERT_TRUE(ww::AnimationLibrary::Shared().AddDocument(ww::Json::parse(kEnemyAnimation), "fixture", problems));
    // The engine takes ownership; the member is a plain pointer for tests to use while the engine
    // lives.
    physics = engine.AddService(std::make_unique<ww::PhysicsWorld>());
    ww::InstallAnimation(engine);

    // The reference "." means the object itself: the FloatingText component writes to the Text
    // beside it.
    AddTemplate(R"({"name":"DamageText","components":[
        {"type":"RectTransform","sizeDelta":[80,30]},{"type":"Text","fontSize":30},
        {"type":"FloatingText","floatingText":{"ref":"."}}]})");
    // Read during SetUp, so a derived fixture has to change the flag in its constructor. Changing
    // it in a test body comes too late.
    if (withHealthBar)
      AddTemplate(R"({"name":"HealthBar","components":[
        {"type":"HealthBarEnemyNew","healthBar":{"ref":"./Fill"},"backgroundImage":{"ref":"./Back"},
         "barImage":{"ref":"./Fill"}}],
        "children":[{"name":"Back","components":[{"type":"SpriteRenderer","color":[0,0,0,1]}]},
                    {"name":"Fill","components":[{"type":"SpriteRenderer","color":[1,0,0,1]}]}]})");
    AddTemplate(R"({"name":"Bullet","components":[{"type":"BulletProbe"}]})");
  }
  void TearDown() override {
    // Objects go first, so that no Animator outlives the animation data cleared next.
    engine.world().DestroyEverything();
    ww::AnimationLibrary::Shared().Clear();
    ww::AnimationLibrary::Shared().SetContentDir("");
  }

  // The fixture enemy under a given template name; `enemy` adds or replaces fields of
  // its SmartEnemyGrounded, `melee` and `range` of its attack components.
  // `extra` holds further components of the root.
  void AddEnemyTemplate(const std::string& name, const ww::Json& enemy = ww::Json::object(),
                        const ww::Json& melee = ww::Json::object(), const ww::Json& range = ww::Json::object(),
                        const ww::Json& extra = ww::Json::array()) {
    // The references to "." tie the enemy to components on its own root. Zero chase delay and zero
    // random offsets keep runs repeatable.
    ww::Json e = ww::Json::parse(R"({"type":"SmartEnemyGrounded","anim":{"ref":"."},"controller":{"ref":"."},
        "toNameEnemy":{"ref":"."},"checkTarget":{"ref":"."},"meleeAttack":{"ref":"."},"rangeAttack":{"ref":"."},
        "attackType":"MELEE","startBehavior":"WALK_LEFT","walkSpeed":3,"health":100,"delayChasePlayerWhenDetect":0,
        "randomHitPoint":[0,0],"randomBloodPuddlePoint":[0,0]})");
    // The merge is shallow: a given field replaces the default whole, including arrays and nested
    // objects. Passing a health of 400 replaces the 100 and leaves walkSpeed at 3.
    for (auto it = enemy.begin(); it != enemy.end(); ++it) e[it.key()] = it.value();
    ww::Json m = ww::Json::parse(R"({"type":"EnemyMeleeAttack","targetPlayer":["Fortress"],
        "checkPoint":{"ref":"./Eye"},"meleeDamageObj":{"ref":"./StrikeBox"},"detectDistance":1.0,"meleeRate":1})");
    for (auto it = melee.begin(); it != melee.end(); ++it) m[it.key()] = it.value();
    // Added to melee enemies too, since the enemy's rangeAttack reference points at the root in
    // either case. Its bullet is the template holding a BulletProbe.
    ww::Json r = ww::Json::parse(R"({"type":"EnemyRangeAttack","enemyLayer":["Fortress"],
        "checkPoint":{"ref":"./Eye"},"shootingPoint":{"ref":"./Eye"},"bullet":{"template":"Bullet"},
        "detectDistance":5,"damage":30})");
    for (auto it = range.begin(); it != range.end(); ++it) r[it.key()] = it.value();
    // The box is 1.6 high and centred at 0.8, so the root's position is at the feet and an enemy
    // spawned at y 0 stands on ground whose top is 0. The head zone covers heights 1.2 to 1.6 and
    // the body zone 0.2 to 1.0. StrikeBox reaches from 1.1 to 0.5 left of the root, because the
    // art faces left; turning the root by 180 degrees carries it to the right side.
    ww::Json t = ww::Json::parse(R"({"layer":"Enemy","components":[
        {"type":"BoxCollider2D","size":[0.8,1.6],"offset":[0,0.8]},
        {"type":"Controller2D","collisionMask":["Ground","Platform"]},
        {"type":"Animator","controller":"FixtureEnemy"},
        {"type":"CheckTargetHelper","targetLayer":["Fortress"],"checkPoint":{"ref":"./Eye"},"detectDistance":1.5,
         "width":1}],
      "children":[
        {"name":"Eye","position":[0,0.8,0]},
        {"name":"Head","layer":"Enemy","position":[0,1.4,0],"components":[
           {"type":"BoxCollider2D","size":[0.4,0.4],"isTrigger":true},
           {"type":"CharacterBodyPart","owner":{"ref":"."},"_bodyPart":"HEAD"}]},
        {"name":"Body","layer":"Enemy","position":[0,0.6,0],"components":[
           {"type":"BoxCollider2D","size":[0.6,0.8],"isTrigger":true},
           {"type":"CharacterBodyPart","owner":{"ref":"."},"_bodyPart":"BODY"}]},
        {"name":"StrikeBox","layer":"Enemy","position":[-0.8,0.8,0],"components":[
           {"type":"BoxCollider2D","size":[0.6,0.6],"isTrigger":true},{"type":"StrikeDamage"}]}]})");
    t["name"] = name;
    t["components"].push_back(e);
    t["components"].push_back(m);
    t["components"].push_back(r);
    // Appended after the standard components; a field passed in "enemy" can refer to an extra one
    // through ".".
    for (const auto& c : extra) t["components"].push_back(c);
    AddTemplate(t.dump());
  }

  // Opens a scene with the battle's managers and the given level objects, starts the battle.
  void OpenLevel(const std::string& levelObjects = "", bool start = true) {
    // The two preload lists pair up by index: 16 floating texts and 4 bullets. The array stays
    // open at the end so that level objects can be appended.
    std::string objects = R"([
        {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],
         "components":[{"type":"Camera","orthographicSize":10}]},
        {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],
         "children":[{"name":"Texts","components":[{"type":"RectTransform"}]}]},
        {"name":"GameManager","components":[{"type":"GameManager"}]},
        {"name":"Pool","components":[{"type":"SpawnSystemHelper",
            "objectsToPreload":[{"template":"DamageText"},{"template":"Bullet"}],"objectsToPreloadTimes":[16,4]}]},
        {"name":"FloatingTexts","components":[{"type":"FloatingTextManager","FloatingText":{"template":"DamageText"},
                                               "FloatTextParent":{"ref":"Canvas/Texts"}}]},
        {"name":"Spawner","components":[{"type":"FixtureSpawner"}]})";
    // The argument is one or more JSON objects joined by commas, with no comma at either end. An
    // empty string must add nothing, or the array would end in a stray comma.
    if (!levelObjects.empty()) objects += "," + levelObjects;
    objects += "]";
    AddScene("Battle", R"({"objects":)" + objects + "}");
    Switch("Battle");
    // One frame brings the scene's objects up before GameManager::Instance is used below.
    Step();
    if (start) wallward::GameManager::Instance->StartGame();
  }

  // The position is that of the feet. A yRotation of 0 leaves the art facing left and 180 turns it
  // right. Tests step at least one frame before they read what the enemy sets up in its start. An
  // unknown template fails the test and gives null.
  wallward::SmartEnemyGrounded* Spawn(const std::string& templateName, ww::Vec2 at, float yRotation = 0) {
    ww::GameObject* t = content().FindTemplate(templateName);
    EXPECT_NE(t, nullptr) << templateName;
    if (!t) return nullptr;
    ww::GameObject* go = ww::Instantiate(*t, ww::Vec3{at.x, at.y, 0}, ww::Quat::Euler({0, yRotation, 0}));
    return go->GetComponent<wallward::SmartEnemyGrounded>();
  }

  // Texts currently shown by the floating-text manager, oldest first.
  std::vector<ww::Text*> ShownTexts() {
    std::vector<ww::Text*> out;
    // Objects without a Text component are skipped, so the result holds no null pointers.
    for (auto* f : engine.world().FindObjectsOfType<wallward::FloatingText>())
      if (auto* t = f->gameObject()->GetComponent<ww::Text>()) out.push_back(t);
    return out;
  }
  // Compares the whole string, so "5" does not match a shown "50".
  bool Shown(const std::string& text) {
    for (ww::Text* t : ShownTexts())
      if (t->text == text) return true;
    return false;
  }

  // Makes a strip one unit thick whose upper face is at "top", running from x0 to x1, which must
  // be the larger. Ground("Ground", -20, 20) gives a 40 by 1 box centred at (0, -0.5).
  static std::string Ground(const std::string& name, float x0, float x1, float top = 0) {
    return R"({"name":")" + name + R"(","layer":"Ground","position":[)" + std::to_string((x0 + x1) / 2) + "," +
           std::to_string(top - 0.5f) + R"(,0],"components":[{"type":"BoxCollider2D","size":[)" +
           std::to_string(x1 - x0) + R"(,1]}]})";
  }
  // A box 1 wide and 3 high, centred at 1.5 so that it stands on ground at height 0. Target(-5)
  // covers x from -5.5 to -4.5. Its layer is the one the enemy's attack components look for.
  static std::string Target(float x) {
    return R"({"name":"Fortress","layer":"Fortress","position":[)" + std::to_string(x) +
           R"(,1.5,0],"components":[{"type":"BoxCollider2D","size":[1,3]},{"type":"FixtureTarget"}]})";
  }

  // Not owned; set in SetUp.
  ww::PhysicsWorld* physics = nullptr;
  bool withHealthBar = true;  // the "HealthBar" resource is there
};

}  // namespace enemytest
