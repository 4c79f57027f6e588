/*
 * Checks how contact damage travels from a GiveDamageToTarget to whatever receives it. Most tests
 * call HandleContact directly and read the arguments from a recording receiver, and one lets the
 * physics world report a trigger contact. The last tests load the same component and a hit record
 * from JSON and pin the numbers and names of the enumerations.
 */
#include <gtest/gtest.h>

#include "core/combat.h"
#include "platform/collider.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/physics.h"

using namespace wallward;

namespace {

// A receiver that counts its hits and keeps the arguments of the latest one, so a test can compare
// exactly what the dealer passed.
class HitCounter : public ww::Component, public ICanTakeDamage {
 public:
  int hits = 0;
  float lastDamage = 0;
  // Starts at a value a plain hit does not pass, as do lastPart and lastEffect, so a match proves
  // that the call wrote it.
  ww::Vec2 lastForce{9, 9};
  ww::Vec2 lastPoint;
  ww::GameObject* lastInstigator = nullptr;
  BODYPART lastPart = BODYPART::HEAD;
  // This made-up address is only compared, never followed. Starting from null would hide a call
  // that failed to pass the effect on.
  const WeaponEffect* lastEffect = reinterpret_cast<const WeaponEffect*>(1);
  void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPoint, ww::GameObject* instigator, BODYPART bodyPart,
                  const WeaponEffect* effect) override {
    ++hits;
    lastDamage = damage;
    lastForce = force;
    lastPoint = hitPoint;
    lastInstigator = instigator;
    lastPart = bodyPart;
    lastEffect = effect;
  }
};

// Layer 9 is bit 9 of a mask, 1 << 9 = 512, the number the JSON template below uses for
// targetLayer.
constexpr int kEnemyLayer = 9;
constexpr int kFortressLayer = 13;

class ContactDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = ww::world().CreateObject("Trap");
    // A position away from the origin lets a test tell the dealer's own position from a default
    // point.
    go->transform().setPosition({2, 3, 0});
    dealer = go->AddComponent<GiveDamageToTarget>();
    dealer->targetLayer = ww::LayerMask::Of(kEnemyLayer);
  }
  HitCounter* Receiver(const std::string& name, int layer) {
    auto* go = ww::world().CreateObject(name);
    go->layer = layer;
    return go->AddComponent<HitCounter>();
  }
  ww::Engine engine;
  GiveDamageToTarget* dealer = nullptr;
};

// The hit point is the dealer's position (2, 3), not the receiver's, and the instigator is the
// dealer's own object. Damage is not set here, so 20 is the default.
TEST_F(ContactDamage, DamagesTheFirstReceiverWithAPlainHit) {
  HitCounter* a = Receiver("a", kEnemyLayer);
  dealer->HandleContact(a->gameObject());
  EXPECT_EQ(a->hits, 1);
  EXPECT_FLOAT_EQ(a->lastDamage, 20.f);
  EXPECT_EQ(a->lastForce, (ww::Vec2{0, 0}));
  EXPECT_EQ(a->lastPoint, (ww::Vec2{2, 3}));
  EXPECT_EQ(a->lastInstigator, dealer->gameObject());
  EXPECT_EQ(a->lastPart, BODYPART::NONE);
  EXPECT_EQ(a->lastEffect, nullptr);
  EXPECT_TRUE(dealer->isHit);
}

// The first hit sets isHit, which blocks b although b is a valid target. Switching the component
// off and on clears the flag, and the next contact with b counts.
TEST_F(ContactDamage, SingleDetectHitsOnlyOnceUntilReEnabled) {
  HitCounter* a = Receiver("a", kEnemyLayer);
  HitCounter* b = Receiver("b", kEnemyLayer);
  dealer->HandleContact(a->gameObject());
  dealer->HandleContact(b->gameObject());
  EXPECT_EQ(b->hits, 0);
  dealer->SetEnabled(false);
  dealer->SetEnabled(true);
  EXPECT_FALSE(dealer->isHit);
  dealer->HandleContact(b->gameObject());
  EXPECT_EQ(b->hits, 1);
}

// The same object is hit twice, so with multipleDetect neither the isHit flag nor an earlier hit
// on that object blocks another one.
TEST_F(ContactDamage, MultipleDetectHitsEveryContact) {
  dealer->multipleDetect = true;
  HitCounter* a = Receiver("a", kEnemyLayer);
  dealer->HandleContact(a->gameObject());
  dealer->HandleContact(a->gameObject());
  EXPECT_EQ(a->hits, 2);
}

// The order matters: isHit has to stay false through the first three contacts, or the last one
// would be stopped by the flag and not by the zero damage.
TEST_F(ContactDamage, IgnoresOtherLayersZeroDamageAndObjectsWithoutReceiver) {
  HitCounter* fortress = Receiver("f", kFortressLayer);
  dealer->HandleContact(fortress->gameObject());
  EXPECT_EQ(fortress->hits, 0);
  EXPECT_FALSE(dealer->isHit);

  auto* plain = ww::world().CreateObject("rock");
  plain->layer = kEnemyLayer;
  dealer->HandleContact(plain);
  EXPECT_FALSE(dealer->isHit);
  dealer->HandleContact(nullptr);

  dealer->Damage = 0;
  HitCounter* a = Receiver("a", kEnemyLayer);
  dealer->HandleContact(a->gameObject());
  EXPECT_EQ(a->hits, 0);
}

// Character qualifies as a receiver by itself, so even a bare one uses up the dealer's single hit.
TEST_F(ContactDamage, CharacterSwallowsHits) {
  auto* go = ww::world().CreateObject("dummy");
  go->layer = kEnemyLayer;
  go->AddComponent<Character>();
  dealer->HandleContact(go);
  EXPECT_TRUE(dealer->isHit);  // it was a receiver, and nothing else happened
  EXPECT_NE(go->GetComponent<IListener>(), nullptr);
}

TEST(ContactDamagePhysics, ATriggerContactDamagesTheReceiver) {
  ww::Engine engine;
  engine.AddService(std::make_unique<ww::PhysicsWorld>());
  auto* trap = ww::world().CreateObject("Spikes");
  trap->AddComponent<ww::BoxCollider2D>()->isTrigger = true;
  auto* dealer = trap->AddComponent<GiveDamageToTarget>();
  // The mask is built from the layer's name while the enemy is given number 9, so the hit also
  // depends on the name and the number agreeing.
  dealer->targetLayer = ww::LayerMask::GetMask("Enemy");
  auto* enemy = ww::world().CreateObject("Enemy");
  enemy->layer = kEnemyLayer;
  enemy->transform().setPosition({5, 0, 0});
  enemy->AddComponent<ww::BoxCollider2D>();
  auto* hits = enemy->AddComponent<HitCounter>();
  // Steps first with the boxes apart, so that the later hit can only come from the contact. The
  // overlap then lasts through three steps and still counts once, since the dealer is in single
  // detect mode.
  engine.Step(2);
  EXPECT_EQ(hits->hits, 0);
  enemy->transform().setPosition({0.2f, 0, 0});
  engine.Step(3);
  EXPECT_EQ(hits->hits, 1);
}

TEST(CombatData, EnumerationsAndTheHitRecordLoadByName) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>());
  std::vector<ww::DataProblem> problems;
  auto* tmpl = engine.content()->AddTemplate(
      ww::Json::parse(R"({"name":"Trap","components":[{"type":"GiveDamageToTarget","Damage":7,
                         "targetLayer":512,"multipleDetect":true}]})"),
      "fixture", problems);
  ASSERT_NE(tmpl, nullptr) << (problems.empty() ? "" : problems[0].ToString());
  auto* d = tmpl->GetComponent<GiveDamageToTarget>();
  EXPECT_EQ(d->Damage, 7);
  EXPECT_EQ(uint32_t(d->targetLayer), 512u);
  EXPECT_TRUE(d->multipleDetect);

  // Fields absent from the JSON keep their defaults (30, 50 and 80), and an unknown name throws
  // instead of falling back to some effect.
  WeaponEffect effect;
  ww::FieldCodec<WeaponEffect>::Load(effect, ww::Json::parse(R"({"effectType":"FREEZE","freezeTime":2})"), nullptr);
  EXPECT_EQ(effect.effectType, WEAPON_EFFECT::FREEZE);
  EXPECT_FLOAT_EQ(effect.freezeTime, 2.f);
  EXPECT_FLOAT_EQ(effect.normalDamageMin, 30.f);
  EXPECT_FLOAT_EQ(effect.normalDamageMax, 50.f);
  EXPECT_FLOAT_EQ(effect.poisonDamagePerSec, 80.f);
  EXPECT_THROW(ww::FieldCodec<WeaponEffect>::Load(effect, ww::Json::parse(R"({"effectType":"FROST"})"), nullptr),
               ww::DataError);
}

// Checks an entry well into most of the enumerations: inserting or removing one before it shifts
// its number and fails here. Saving writes the name, not the number.
TEST(CombatData, EnumerationValuesAreFixed) {
  static_assert(sizeof(BODYPART) == 4 && sizeof(ENEMYSTATE) == 4);
  struct Case {
    int value;
    int expected;
  };
  for (Case c :
       {Case{int(BODYPART::KNEE_RIGHT), 6}, Case{int(ARCHER_ABILITY::POSION), 1},
        Case{int(ARCHER_FIRE_ARROWS::TRIPLE), 2}, Case{int(ATTACKTYPE::NONE), 3}, Case{int(ENEMYSTATE::DEATH), 5},
        Case{int(ENEMYEFFECT::EXPLOSION), 5}, Case{int(STARTBEHAVIOR::WALK_LEFT), 4},
        Case{int(DIEBEHAVIOR::RAGDOLL), 3}, Case{int(HITBEHAVIOR::CANKNOCKBACK), 1}, Case{int(ENEMYTYPE::FLY), 2},
        Case{int(WEAPON_EFFECT::ELECTRIC), 3}, Case{int(GameState::Pause), 4}})
    EXPECT_EQ(c.value, c.expected);
  EXPECT_EQ(ww::FieldCodec<ENEMYSTATE>::Save(ENEMYSTATE::WALK), "WALK");
  EXPECT_EQ(ww::FieldCodec<STARTBEHAVIOR>::Save(STARTBEHAVIOR::BURROWUP), "BURROWUP");
}

}  // namespace
