/*
 * Tests arrows, thrown flasks and enemy bullets in flight, on impact and at their removal. Arrows
 * and flasks share one template builder and one component, and the template's name decides which
 * rules apply. Tests launch a projectile, step the world at 60 frames a second, and read what the
 * enemy or fortress recorded. A spent arrow is destroyed, so tests watch it through a Ref, while a
 * spent bullet is merely deactivated and can still be read. BulletTest adds a solid fortress and a
 * shooter to the same setup.
 */
#include <gtest/gtest.h>

#include "arsenal/projectile.h"
#include "arsenal/the_fortrest.h"
#include "arsenal_fixture.h"
#include "core/global_value.h"
#include "core/object_pool.h"
#include "core/pref_keys.h"
#include "platform/rigidbody.h"

using namespace wallward;
using arsenal_test::ArsenalTest;
using arsenal_test::FixtureEnemy;

namespace {

class ProjectileTest : public ArsenalTest {
 protected:
  void SetUp() override {
    // Registered first, because both the pool's preload list and the arrow templates below look it
    // up by name.
    AddTemplate(R"({"name":"Puff","components":[]})");
    ww::GameObject* pool = engine.world().CreateObject("Pool");
    auto* helper = pool->AddComponent<SpawnSystemHelper>();
    helper->objectsToPreload = {content().FindTemplate("Puff")};
    helper->objectsToPreloadTimes = {3};
    GameManagerObject();
    Ground();
    for (const char* name : {"Arrow", "[PLAYER] Arrow", "Potion1", "Potion2", "Potion3", "Potion4"}) {
      ww::GameObject* t = ArrowTemplate(name);
      t->GetComponent<ArrowProjectile>()->DestroyEffect = content().FindTemplate("Puff");
    }
    effect.normalDamageMin = 10;
    // The range stays below 11, so whatever value is rolled becomes 10 once the fraction is
    // dropped.
    effect.normalDamageMax = 10.9f;
    Step();
  }

  // A copy of the arrow template `name` at `from`, launched with `velocity`.
  ArrowProjectile* Fire(const std::string& name, ww::Vec2 from, ww::Vec2 velocity, float gravity = 0) {
    ww::GameObject* a =
        ww::Instantiate(*content().FindTemplate(name), ww::Vec3(from.x, from.y, 0), ww::Quat::Identity());
    auto* p = a->GetComponent<ArrowProjectile>();
    // Hands over the fixture's shared effect, so a test that wants another effect changes it
    // before firing.
    p->Init(velocity, gravity, &effect);
    return p;
  }
  // Fired flat at the enemy's middle from two units to its left; lands within a few frames.
  ArrowProjectile* FireAt(const std::string& name, FixtureEnemy* enemy) {
    ww::Vec3 e = enemy->transform().position();
    // At 30 units a second a frame covers half a unit, so twelve frames can cover 6 units, well
    // beyond the 2 to the target. The returned pointer is raw: read it only where the arrow is
    // expected to stick and outlive these frames.
    ArrowProjectile* p = Fire(name, {e.x - 2, e.y}, {30, 0});
    Step(12);
    return p;
  }
  int ActivePuffs() {
    int n = 0;
    // Preloaded copies waiting inactive in the pool add 0, so the sum counts the effects now
    // showing.
    for (auto* go : engine.world().FindAll("Puff(Clone)")) n += go->activeInHierarchy();
    return n;
  }
  TheFortrest* Fortress(float current, float max) {
    ww::GameObject* f = engine.world().CreateObject("Fortress");
    f->transform().setPosition({-20, 2, 0});
    auto* fort = f->AddComponent<TheFortrest>();
    Step();
    // Written after the step, so that the component's own setup in its first frame cannot
    // overwrite the values the test asks for.
    fort->maxHealth = max;
    fort->currentHealth = current;
    return fort;
  }

  WeaponEffect effect;
};

TEST_F(ProjectileTest, BodyZoneHitDropsTheFractionAndCarriesTheEffect) {
  FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", 5);
  effect.effectType = WEAPON_EFFECT::FREEZE;
  ArrowProjectile* arrow = FireAt("Arrow", enemy);
  // Taken while the arrow exists; it turns false when the arrow is freed, where the raw pointer
  // would dangle.
  ww::Ref<ArrowProjectile> kept = arrow;
  ASSERT_EQ(enemy->hits.size(), 1u);
  EXPECT_FLOAT_EQ(enemy->hits[0].damage, 10);
  EXPECT_EQ(enemy->hits[0].part, BODYPART::BODY);
  EXPECT_EQ(enemy->hits[0].effect, WEAPON_EFFECT::FREEZE);
  EXPECT_TRUE(arrow->isHit);
  // Stuck in the zone; its head sits on the hit point at the zone's left side.
  EXPECT_EQ(arrow->transform().parent()->gameObject()->name, "Body");
  // The enemy stands at x 5 and the zone reaches 0.4 to its left, hence 4.6.
  EXPECT_NEAR(arrow->transform().Find("head")->position().x, 4.6f, 1e-3f);
  // Removed four seconds after the hit, with its effect.
  Step(60 * 3);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  // 12 + 180 + 65 = 257 frames have now passed since firing. The hit came within the first 12, so
  // at least 245 have passed since it, more than the 240 of four seconds.
  Step(60 * 1 + 5);
  EXPECT_FALSE(kept) << "a removed arrow is freed, not kept inactive";
  EXPECT_EQ(ActivePuffs(), 1);
}

TEST_F(ProjectileTest, FireArrowAddsTheElixirFlame) {
  FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", 5);
  SetPref(keys::isSpecialArcher, 1);
  // At level 2 the elixir adds 800 to the arrow's own 10. The plain arrow fired below under the
  // same settings still does 10, so the flame depends on the template's name.
  GlobalValue::isIncreasesFireElixir(2);
  ArrowProjectile* arrow = FireAt("[PLAYER] Arrow", enemy);
  ASSERT_EQ(enemy->hits.size(), 1u);
  EXPECT_FLOAT_EQ(enemy->hits[0].damage, 810);
  EXPECT_TRUE(arrow->transform().GetChild(1)->gameObject()->activeSelf());
  // The plain arrow gets no flame even with the boost on.
  FixtureEnemy* other = Enemy("[Enemy] Skeleton(Clone)", 15);
  FireAt("Arrow", other);
  ASSERT_EQ(other->hits.size(), 1u);
  EXPECT_FLOAT_EQ(other->hits[0].damage, 10);
}

TEST_F(ProjectileTest, ArrowInTheGroundSticksThenGoesThreeSecondsLater) {
  ArrowProjectile* arrow = Fire("Arrow", {0, 3}, {5, -20});
  ww::Ref<ArrowProjectile> kept = arrow;
  // Falling 3 units at 20 a second takes 0.15 seconds, about 9 frames, so the arrow is stuck well
  // before these 20 are over.
  Step(20);
  ASSERT_TRUE(arrow->isHit);
  EXPECT_EQ(arrow->transform().parent()->gameObject()->name, "Ground");
  EXPECT_NEAR(arrow->transform().Find("head")->position().y, 0, 1e-3f);
  // Pointing along its path: down and to the right.
  float angle = arrow->transform().eulerAngles().z;
  // atan2(-20, 5) is about -76 degrees, while the angle read back lies between 0 and 360, so about
  // 284 is expected.
  EXPECT_NEAR(angle, 360 + std::atan2(-20.f, 5.f) * ww::kRad2Deg, 0.5f);
  // Brings the count to 175 frames since firing, less than three seconds even from launch; the 30
  // after it make 205, past the hit at about frame 9 plus 180.
  Step(60 * 3 - 25);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  Step(30);
  EXPECT_FALSE(kept);
  EXPECT_EQ(ActivePuffs(), 1);
}

TEST_F(ProjectileTest, ArrowThatMeetsNothingGoesWhenItsLifeEnds) {
  // Starts high above the ground and climbs without gravity, so the three seconds run from launch,
  // not from a hit.
  ArrowProjectile* arrow = Fire("Arrow", {0, 30}, {0, 1});
  ww::Ref<ArrowProjectile> kept = arrow;
  Step(60 * 3 - 5);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  Step(10);
  EXPECT_FALSE(kept);
}

TEST_F(ProjectileTest, StickingFollowsTheFirstChildOfTheZone) {
  auto withFirstChild = [&](const std::string& enemyName, const char* childName, float x) {
    FixtureEnemy* e = Enemy(enemyName, x);
    ww::GameObject* child = engine.world().CreateObject(childName);
    // Hung under the hit zone itself, since sticking looks at the zone's child and not at the
    // enemy's.
    child->transform().SetParent(&e->transform().Find("Body")->gameObject()->transform(), false);
    return e;
  };
  ArrowProjectile* eye = FireAt("Arrow", withFirstChild("[Enemy] Flying One Eye(Clone)", "Eye", 5));
  EXPECT_EQ(eye->transform().parent()->gameObject()->name, "Body");
  // With an eye the arrow takes a fixed local x and a y within a small band, instead of staying
  // where its head landed.
  EXPECT_NEAR(eye->transform().localPosition().x, -0.3f, 1e-5f);
  EXPECT_GE(eye->transform().localPosition().y, -0.05f);
  EXPECT_LE(eye->transform().localPosition().y, 0.09f);

  // Where the head met the zone's left side (x 4.6) plus the quarter unit.
  FixtureEnemy* stoneEnemy = withFirstChild("[Enemy] Golem(Clone)", "Stone", 11);
  ArrowProjectile* stone = FireAt("Arrow", stoneEnemy);
  EXPECT_EQ(stone->transform().parent()->gameObject()->name, "Body");
  // This enemy stands at 11, so the zone's side is at 10.6 and the head ends a quarter unit
  // deeper, at 10.85.
  EXPECT_NEAR(stone->transform().Find("head")->position().x, 10.6f + 0.25f, 1e-3f);

  FixtureEnemy* other = withFirstChild("[Enemy] Skeleton(Clone)", "Shield", 17);
  ArrowProjectile* plain = FireAt("Arrow", other);
  EXPECT_EQ(plain->transform().parent()->gameObject()->name, "Body");
  EXPECT_NEAR(plain->transform().Find("head")->position().x, 16.6f, 1e-3f);
}

TEST_F(ProjectileTest, ZoneWhoseFirstChildIsZeusTakesTheArrowAtOnceWithoutTrace) {
  FixtureEnemy* zeusEnemy = Enemy("[BOSS] Zeus(Clone)", 15);
  ww::GameObject* zeus = engine.world().CreateObject("Zeus");
  zeus->transform().SetParent(&zeusEnemy->transform().Find("Body")->gameObject()->transform(), false);
  // Fired directly rather than through FireAt, so the Ref is taken before the arrow can be
  // destroyed; six frames at half a unit cover the 2 units to the enemy.
  ww::Ref<ArrowProjectile> z = Fire("Arrow", {13, 1}, {30, 0});
  Step(6);
  ASSERT_EQ(zeusEnemy->hits.size(), 1u);
  EXPECT_FALSE(z) << "taken at once, without sticking";
  // Longer than the four seconds a stuck arrow stays, so a late removal effect would have had time
  // to appear.
  Step(60 * 5);
  EXPECT_EQ(ActivePuffs(), 0) << "an arrow taken by the Zeus rule leaves no removal effect";
}

TEST_F(ProjectileTest, HealingFlaskRestoresTheFortressButNeverPastItsMaximum) {
  SetPref(keys::lifeStealX, 2);
  struct Case {
    float current, expected;
    size_t directHits;
  } cases[] = {{500, 700, 0}, {950, 1000, 0}, {1000, 1000, 1}};
  float x = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    TheFortrest* fort = Fortress(c.current, 1000);
    FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", x);
    // The next enemy stands 6 units further on, and its flask starts 2 units before it, past the
    // enemies of earlier rows.
    x += 6;
    FireAt("Potion3", enemy);
    EXPECT_FLOAT_EQ(fort->currentHealth, c.expected);
    ASSERT_EQ(enemy->directDamage.size(), c.directHits);
    if (c.directHits) {
      EXPECT_FLOAT_EQ(enemy->directDamage[0], 50);
    }
    // Retires this row's fortress before the next row creates another at the same place, so the
    // flask cannot heal the old one.
    fort->gameObject()->SetActive(false);
    ww::world().Destroy(fort->gameObject());
    Step();
  }
}

TEST_F(ProjectileTest, GreenFlaskSlowsAWalkerOnceThenDamages) {
  FixtureEnemy* standing = Enemy("[Enemy] Skeleton(Clone)", 5);
  FireAt("Potion1", standing);
  EXPECT_EQ(standing->directDamage, std::vector<float>{50});

  FixtureEnemy* walker = Enemy("[Enemy] Skeleton(Clone)", 11);
  // A moving enemy is slowed to half speed and takes no damage; the second flask finds it already
  // slowed and does the 50 damage a standing enemy takes at once.
  walker->targetVelocityX = -3;
  FireAt("Potion1", walker);
  EXPECT_TRUE(walker->directDamage.empty());
  EXPECT_FLOAT_EQ(walker->multipleSpeed, 0.5f);
  FireAt("Potion1", walker);
  EXPECT_EQ(walker->directDamage, std::vector<float>{50});

  // Walks just as fast as the one before, but under this name the slowing does not apply, so the
  // first flask already damages it.
  FixtureEnemy* immune = Enemy("[Enemy] M2 Barbarian(Clone)", 17);
  immune->targetVelocityX = -3;
  FireAt("Potion1", immune);
  EXPECT_EQ(immune->directDamage, std::vector<float>{50});
  EXPECT_FLOAT_EQ(immune->multipleSpeed, 1);
}

TEST_F(ProjectileTest, FlaskDamageScalesWithTheWeaponUpgradeInHistoryMode) {
  // Set from the start, yet the first flask still does 200: the upgrade counts only once history
  // mode is on, when level 3 makes it 200 * 3 = 600.
  GlobalValue::isIncreasesWeapons(3);
  FixtureEnemy* plain = Enemy("[Enemy] Skeleton(Clone)", 5);
  FireAt("Potion4", plain);
  EXPECT_EQ(plain->directDamage, std::vector<float>{200});
  SetPref(keys::isLevelHistoryMode, 1);
  FixtureEnemy* upgraded = Enemy("[Enemy] Skeleton(Clone)", 11);
  FireAt("Potion4", upgraded);
  EXPECT_EQ(upgraded->directDamage, std::vector<float>{600});
  FixtureEnemy* cyan = Enemy("[Enemy] Skeleton(Clone)", 17);
  FireAt("Potion2", cyan);
  EXPECT_EQ(cyan->directDamage, std::vector<float>{450});
}

// ---------------------------------------------------------------- enemy bullets

class BulletTest : public ProjectileTest {
 protected:
  void SetUp() override {
    // Runs first, because these tests also fire arrows and need the templates, ground and game
    // manager it creates.
    ProjectileTest::SetUp();
    fortressObj = engine.world().CreateObject("Fortress");
    fortressObj->layer = arsenal_test::kFortress;
    fortressObj->transform().setPosition({-5, 2, 0});
    // Centred on (-5, 2), the box spans x -6 to -4 and y 0 to 4, so a bullet flying left at height
    // 2 meets its face at -4.
    fortressObj->AddComponent<ww::BoxCollider2D>()->size = {2, 4};
    fortress = fortressObj->AddComponent<TheFortrest>();
    shooter = engine.world().CreateObject("Shooter");
    shooter->transform().setPosition({5, 2, 0});
    Step();
  }
  SimpleProjectile* Shoot(ww::Vec2 at, ww::GameObject* owner) {
    ww::GameObject* b = ww::Instantiate(*BulletTemplate(), ww::Vec3(at.x, at.y, 0), ww::Quat::Identity());
    // Fired the way ranged enemies fire their pooled bullets.
    auto* shot = b->GetComponent<IEnemyBullet>();
    EXPECT_NE(shot, nullptr);
    // The check above does not end the test, so this guard keeps a missing component from being
    // dereferenced.
    if (shot) shot->Initialize(owner, {-1, 0}, {0, 0}, false, 0, 0, 0, {0, 0});
    return b->GetComponent<SimpleProjectile>();
  }
  ww::GameObject* fortressObj = nullptr;
  TheFortrest* fortress = nullptr;
  ww::GameObject* shooter = nullptr;
};

TEST_F(BulletTest, BulletHitsTheFortressOnce) {
  SimpleProjectile* b = Shoot({3, 2}, shooter);
  Step(60);
  // One bullet costs the fortress 30 of its 1000; a second count of the same hit would show as
  // 940.
  EXPECT_FLOAT_EQ(fortress->currentHealth, 970);
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(BulletTest, BulletsOfOneOwnerPassThroughEachOther) {
  SimpleProjectile* first = Shoot({3, 2}, shooter);
  first->Speed = 0;  // waits in the path of the second
  SimpleProjectile* second = Shoot({4, 2}, shooter);
  // Long enough for the second bullet to cross the one unit between them: a bullet covers about 7
  // units to the fortress within 60 frames, so more than 2 in these 20.
  Step(20);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  Step(60);
  // 970 means one hit, that of the second bullet, as the first never leaves its place.
  EXPECT_FLOAT_EQ(fortress->currentHealth, 970);
  EXPECT_FALSE(second->gameObject()->activeSelf());
}

TEST_F(BulletTest, ArrowShootsABulletDown) {
  SimpleProjectile* b = Shoot({3, 2}, shooter);
  b->Speed = 0;
  ww::Ref<ArrowProjectile> a = Fire("Arrow", {0, 2}, {30, 0});
  Step(10);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  // The arrow may outlast the bullet by a moment, so its removal is checked two frames later.
  Step(2);
  EXPECT_FALSE(a) << "the arrow goes with the bullet it shot down";
  EXPECT_FLOAT_EQ(fortress->currentHealth, 1000);
}

TEST_F(BulletTest, BulletTimesOutWithoutTouchingAnything) {
  // Flies at height 10, clear of the fortress top at 4, so nothing but its three seconds can end
  // it.
  SimpleProjectile* b = Shoot({30, 10}, shooter);
  Step(60 * 3 - 5);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  Step(10);
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(BulletTest, ABoomerangBulletFliesBackToItsOwnerWhenItsTimeIsUp) {
  ww::GameObject* b = ww::Instantiate(*BulletTemplate(), ww::Vec3(5, 8, 0), ww::Quat::Identity());
  auto* p = b->GetComponent<SimpleProjectile>();
  // Both are set before Initialize, giving a flight of 0.5 seconds at 4 units a second: 2 units up
  // from y 8, to about 10, before it turns.
  p->timeToLiveCounter = 0.5f;
  p->Speed = 4;
  // The first form turns the bullet along its direction and lets it come back.
  p->Initialize(shooter, {0, 1}, {0, 0}, /*isExplosion=*/true, /*canGoBackToOwner=*/true, 0);
  EXPECT_TRUE(p->CanGoBackOwner());
  EXPECT_NEAR(b->transform().right().y, 1, 1e-5f);
  Step(30);
  EXPECT_TRUE(p->comeBackToPlayer);
  // Half a second out at 4 units a second, and on its way back.
  EXPECT_NEAR(b->transform().position().y, 8 + 4 * 0.5f, 0.2f);
  // Ample time to fly back down from about y 10 to the shooter at y 2, 8 units at 4 a second being
  // two seconds.
  Step(60 * 3);
  EXPECT_FALSE(b->activeSelf()) << "taken back by its owner";
  EXPECT_FLOAT_EQ(fortress->currentHealth, 1000);
}

TEST_F(BulletTest, WithoutTheExplosionFlagABulletCannotComeBack) {
  ww::GameObject* b = ww::Instantiate(*BulletTemplate(), ww::Vec3(5, 8, 0), ww::Quat::Identity());
  auto* p = b->GetComponent<SimpleProjectile>();
  // Asks for the return but leaves the explosion flag off, and the flag wins; the last argument is
  // the damage that NewDamage reads back.
  p->Initialize(shooter, {0, 1}, {0, 0}, /*isExplosion=*/false, /*canGoBackToOwner=*/true, 45);
  EXPECT_FALSE(p->CanGoBackOwner());
  EXPECT_FLOAT_EQ(p->NewDamage(), 45);
}

}  // namespace
