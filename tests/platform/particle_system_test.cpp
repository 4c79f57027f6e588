#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "anim_fixture.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace ww {
namespace {

// Collects the objects an emitter's particles hit.
class HitRecorder : public Component, public IParticleCollisionHandler {
 public:
  std::vector<GameObject*> hits;
  // Optional, and called after the hit is stored, so a callback that disrupts the emitter still
  // leaves that hit on record.
  std::function<void()> onHit;
  void OnParticleCollision(GameObject* other) override {
    hits.push_back(other);
    if (onHit) onHit();
  }
};

class ParticleTest : public testing::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    go = engine.world().CreateObject("Emitter");
    ps = Make(go);
  }
  void TearDown() override {
    // The query installed by CollisionTest captures the fixture, so it must go before the fixture
    // is destroyed or the next test could call into a dead object.
    ResetParticleCollisionQuery();
    AnimFixture::TearDown();
  }
  // A system that is configured before it starts (as data would do).
  ParticleSystem* Make(GameObject* on, std::function<void(ParticleSystem&)> configure = nullptr) {
    // Adding the component to an inactive object keeps the system from starting until its fields
    // are set; activating it below starts play.
    on->SetActive(false);
    auto* p = on->AddComponent<ParticleSystem>();
    p->randomSeed = 7;
    p->rate = 10;
    p->lifetimeMin = p->lifetimeMax = 1;
    // Runs after the defaults above, so a test overrides only the fields it cares about.
    if (configure) configure(*p);
    on->SetActive(true);
    return p;
  }
  GameObject* go = nullptr;
  ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, RateEmitsSteadilyAndLifetimeRemovesParticles) {
  Frames(30);
  EXPECT_NEAR(ps->particleCount(), 5, 1);  // 10 per second for half a second
  Frames(90);
  EXPECT_NEAR(ps->particleCount(), 10, 1);  // a second's worth alive at any time
  // Strictly less: a particle whose age reaches its life is gone by the end of that frame.
  for (auto& p : ps->particles()) EXPECT_LT(p.age, p.life);
}

TEST_F(ParticleTest, BurstsOneShotCycleAndTheAliveTest) {
  GameObject* fx = engine.world().CreateObject("Burst");
  ParticleSystem* b = Make(fx, [](ParticleSystem& p) {
    p.rate = 0;
    p.looping = false;
    p.duration = 0.5f;
    p.bursts = {{0.25f, 3}, {0, 5}};  // out of order in the data
    p.lifetimeMin = p.lifetimeMax = 1.2f;
  });
  // The burst at time 0 fires in the very first frame although it is listed second, giving 5.
  Frames(1);
  EXPECT_EQ(b->particleCount(), 5);
  // 16 frames are 0.267 s, just past the burst at 0.25 s: 5 + 3 = 8.
  Frames(15);
  EXPECT_EQ(b->particleCount(), 8);
  EXPECT_TRUE(b->isEmitting());
  Frames(30);  // past the 0.5 s cycle: no more bursts, the particles live on
  EXPECT_FALSE(b->isEmitting());
  EXPECT_EQ(b->particleCount(), 8);
}

TEST_F(ParticleTest, OneShotEffectIsAliveUntilItsLastParticleDies) {
  GameObject* fx = engine.world().CreateObject("Puff");
  ParticleSystem* b = Make(fx, [](ParticleSystem& p) {
    p.rate = 0;
    p.looping = false;
    p.duration = 0.5f;
    p.bursts = {{0, 4}};
    p.lifetimeMin = p.lifetimeMax = 1.2f;
  });
  Frames(60);  // 1.0 s
  EXPECT_FALSE(b->isEmitting());
  EXPECT_TRUE(b->IsAlive(true));
  Frames(30);  // 1.5 s: the particles died at 1.2 s
  EXPECT_EQ(b->particleCount(), 0);
  EXPECT_FALSE(b->IsAlive(true));
  EXPECT_TRUE(ps->IsAlive(true));  // a looping system stays alive
}

TEST_F(ParticleTest, AliveWithChildrenLooksBelowTheObject) {
  GameObject* parent = engine.world().CreateObject("Parent");
  ParticleSystem* top = Make(parent, [](ParticleSystem& p) {
    p.rate = 0;
    p.looping = false;
    p.duration = 0.1f;
  });
  GameObject* child = engine.world().CreateObject("Child");
  child->transform().SetParent(&parent->transform());
  Make(child, [](ParticleSystem& p) { p.lifetimeMin = p.lifetimeMax = 5; });
  // With no rate and no bursts the parent has nothing alive after its 0.1 s, so only the child can
  // make the recursive answer true.
  Frames(30);
  EXPECT_FALSE(top->IsAlive(false));
  EXPECT_TRUE(top->IsAlive(true));
  top->Stop(true);  // children too; their particles live on
  EXPECT_TRUE(top->IsAlive(true));
  top->Clear(true);
  EXPECT_FALSE(top->IsAlive(true));
}

TEST_F(ParticleTest, EmissionSwitchStopAndRestart) {
  // Two seconds of life outlast the half second of emission plus the half second after Stop, so
  // the count can be compared exactly.
  ps->lifetimeMin = ps->lifetimeMax = 2;
  ps->SetEmissionEnabled(false);
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  // Switching emission off does not stop the system, so no Play is needed when it is switched on
  // again.
  EXPECT_TRUE(ps->isPlaying());
  ps->SetEmissionEnabled(true);
  Frames(30);
  int emitted = ps->particleCount();
  EXPECT_NEAR(emitted, 5, 1);
  ps->Stop();
  EXPECT_TRUE(ps->IsAlive());
  Frames(30);
  EXPECT_EQ(ps->particleCount(), emitted);  // nothing new, the live ones age on
  Frames(120);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  // 0.15 s at 10 per second is 1.5 particles: the first is out and the second is not yet due.
  Frames(9);
  EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleTest, PooledRestartReusesItsStorage) {
  ps->rate = 200;
  Frames(60);
  size_t cap = ps->particles().capacity();
  const void* data = ps->particles().data();
  for (int i = 0; i < 5; ++i) {
    go->SetActive(false);  // back to the pool
    EXPECT_EQ(ps->particleCount(), 0);
    go->SetActive(true);  // taken again: plays from the start
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
    Frames(60);
  }
  EXPECT_EQ(ps->particles().capacity(), cap);
  EXPECT_EQ(ps->particles().data(), data);
}

TEST_F(ParticleTest, PausedGameFreezesParticles) {
  Frames(30);
  // A copy, not a reference, or the list would be compared with itself.
  auto before = ps->particles();
  Time::setTimeScale(0);
  Frames(120);
  ASSERT_EQ(ps->particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps->particles()[i].pos, before[i].pos);
}

TEST_F(ParticleTest, MotionFollowsSpeedDirectionAndGravity) {
  GameObject* fx = engine.world().CreateObject("Fall");
  fx->transform().setPosition({2, 3, 0});
  ParticleSystem* p = Make(fx, [](ParticleSystem& s) {
    s.rate = 0;
    s.speedMin = s.speedMax = 4;
    s.direction = 0;  // along +x
    s.gravityModifier = 1;
    s.lifetimeMin = s.lifetimeMax = 10;
  });
  // Emit adds the particle at once, outside any frame, so its start position can be read before it
  // moves.
  p->Emit(1);
  ASSERT_EQ(p->particleCount(), 1);
  EXPECT_EQ(p->particles()[0].pos, (Vec2{2, 3}));
  Frames(60);
  // Refers into the particle storage, so it must not be read after the next Emit, which may move
  // that storage.
  const auto& q = p->particles()[0];
  EXPECT_NEAR(q.pos.x, 2 + 4, 1e-3);
  EXPECT_NEAR(q.vel.y, -9.81f, 1e-3);
  // The exact fall is 4.905, ending near y = -1.9; the bound of -1.5 leaves room for the error of
  // stepping by frames.
  EXPECT_LT(q.pos.y, 3 - 4.5f);  // about half g t^2 below
  // Facing the other way (turned about the vertical axis) mirrors the direction.
  fx->transform().setEulerAngles({0, 180, 0});
  p->Emit(1);
  EXPECT_NEAR(p->particles().back().vel.x, -4, 1e-4);
}

TEST_F(ParticleTest, SizeAndColourOverLifeReachTheDrawList) {
  GameObject* fx = engine.world().CreateObject("Fade");
  ParticleSystem* p = Make(fx, [](ParticleSystem& s) {
    s.rate = 0;
    s.speedMin = s.speedMax = 0;
    s.sizeMin = s.sizeMax = 2;
    s.startColor = {1, 1, 1, 0.5f};
    s.sizeOverLife = {{0, 1}, {1, 0}};
    s.colorOverLife = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
    s.lifetimeMin = s.lifetimeMax = 1;
  });
  p->Emit(1);
  // Half of the one second life: the size factor is 0.5, red and blue are 0.5 each, and alpha is
  // the start colour's 0.5 times the curve's 1.
  Frames(30);
  DrawList dl;
  p->Draw(dl);
  ASSERT_EQ(dl.shapes.size(), 1u);
  EXPECT_EQ(dl.shapes[0].kind, ShapeDraw::Kind::Circle);
  EXPECT_NEAR(dl.shapes[0].radius, 0.5f, 1e-3);  // size 2 x 0.5, halved
  EXPECT_NEAR(dl.shapes[0].color.r, 0.5f, 1e-3);
  EXPECT_NEAR(dl.shapes[0].color.b, 0.5f, 1e-3);
  EXPECT_NEAR(dl.shapes[0].color.a, 0.5f, 1e-3);
  p->texture = "spark";
  dl.Clear();
  p->Draw(dl);
  ASSERT_EQ(dl.sprites.size(), 1u);
  EXPECT_EQ(dl.sprites[0].texture, "spark");
  // A sprite takes the full size, 2 x 0.5 = 1, where the circle took half of it as its radius.
  EXPECT_NEAR(dl.sprites[0].size.x, 1, 1e-3);
}

// Where the emitter stood at each step decides where its particles are born and, in its
// own space, where they are drawn: an emitter that stood idle and moved, one whose burst
// comes late, one that carries its particles along and one asked to emit at once.
TEST_F(ParticleTest, ParticlesAreBornAndDrawnWhereTheEmitterStoodThatStep) {
  auto still = [](ParticleSystem& s) {
    s.rate = 0;
    s.speedMin = s.speedMax = 0;
    s.gravityModifier = 0;
    s.lifetimeMin = s.lifetimeMax = 10;
  };
  auto centre = [](const ParticleSystem& s) {
    DrawList dl;
    s.Draw(dl);
    return dl.shapes.empty() ? Vec2{-99, -99} : dl.shapes.back().points[0];
  };
  // Idle for a while, moved, then its delayed burst: born where it stands then.
  GameObject* a = engine.world().CreateObject("LateBurst");
  ParticleSystem* late = Make(a, [&](ParticleSystem& s) {
    still(s);
    s.bursts = {{0.5f, 1}};
  });
  Frames(10);
  EXPECT_EQ(late->particleCount(), 0);
  a->transform().setPosition({3, 1, 0});
  Frames(30);
  ASSERT_EQ(late->particleCount(), 1);
  EXPECT_NEAR(centre(*late).x, 3, 1e-4);
  EXPECT_NEAR(centre(*late).y, 1, 1e-4);
  a->transform().setPosition({-5, 0, 0});  // world-space particles stay behind
  Frames(2);
  EXPECT_NEAR(centre(*late).x, 3, 1e-4);
  // In the emitter's own space the particles go along, drawn where it stood at the last step.
  GameObject* b = engine.world().CreateObject("Carrier");
  ParticleSystem* carrier = Make(b, [&](ParticleSystem& s) {
    still(s);
    s.worldSpace = false;
    s.bursts = {{0, 1}};
  });
  Frames(2);
  ASSERT_EQ(carrier->particleCount(), 1);
  float before = 0;
  for (float x : {1.f, 2.5f, -4.f}) {
    b->transform().setPosition({x, 2, 0});
    EXPECT_NEAR(centre(*carrier).x, before, 1e-4) << "until the step";
    before = x;
    Frames(1);
    EXPECT_NEAR(centre(*carrier).x, x, 1e-4) << "after the step";
    EXPECT_NEAR(centre(*carrier).y, 2, 1e-4);
  }
  // An idle emitter moved and asked to emit at once: at its new place.
  GameObject* c = engine.world().CreateObject("OnDemand");
  ParticleSystem* onDemand = Make(c, still);
  Frames(3);
  c->transform().setPosition({7, -2, 0});
  onDemand->Emit(1);
  EXPECT_NEAR(centre(*onDemand).x, 7, 1e-4);
  EXPECT_NEAR(centre(*onDemand).y, -2, 1e-4);
}

TEST_F(ParticleTest, ArrowsAreLongAndPointWhereTheyFly) {
  GameObject* fx = engine.world().CreateObject("Arrows");
  ParticleSystem* p = Make(fx, [](ParticleSystem& s) {
    s.rate = 0;
    s.direction = 0;
    s.speedMin = s.speedMax = 5;
    s.gravityModifier = 1;
    s.sizeMin = s.sizeMax = 1;
    s.texture = "arrow";
    s.aspect = 5;
    s.alignToVelocity = true;
  });
  p->Emit(1);
  Frames(30);  // after 0.5 s: moving at (5, -4.9)
  DrawList dl;
  p->Draw(dl);
  ASSERT_EQ(dl.sprites.size(), 1u);
  EXPECT_NEAR(dl.sprites[0].size.x, 1, 1e-4);
  // The size is the length along x; the height is that divided by the aspect, 1 / 5.
  EXPECT_NEAR(dl.sprites[0].size.y, 0.2f, 1e-4);
  Vec2 v = p->particles()[0].vel;
  EXPECT_NEAR(dl.sprites[0].rotation, std::atan2(v.y, v.x) * kRad2Deg, 1e-3);
  // The angle is about -44 degrees; this fixed bound catches a velocity that never turned
  // downwards, which the comparison above would accept.
  EXPECT_LT(dl.sprites[0].rotation, -30);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  auto spray = [](ParticleSystem& s) {
    s.rate = 50;
    s.spread = 120;
    s.speedMin = 1;
    s.speedMax = 3;
    s.randomSeed = 42;
  };
  ParticleSystem* a = Make(engine.world().CreateObject("A"), spray);
  ParticleSystem* b = Make(engine.world().CreateObject("B"), spray);
  // Both systems draw random numbers in the same frames, so velocities match exactly only if each
  // has its own generator; a shared one would interleave the draws.
  Frames(30);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[size_t(i)].vel, b->particles()[size_t(i)].vel);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ps->rate = 1000;
  ps->maxParticles = 25;
  // Uncapped this would be about 500 particles, and none is old enough to die and free a place.
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 25);
  ps->maxParticles = -3;  // nonsense data emits nothing
  // The 25 live particles have most of their second left, so the zero below also needs Restart to
  // clear them.
  ps->Restart();
  Frames(5);
  EXPECT_EQ(ps->particleCount(), 0);
}

// Drops particles straight down from y = 5 at 6 units per second; their 3 s of life would carry
// them 18 units, so they meet the floor well before they expire.
class CollisionTest : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    target = engine.world().CreateObject("Body");
    fx = engine.world().CreateObject("Rain");
    fx->transform().setPosition({0, 5, 0});
    recorder = fx->AddComponent<HitRecorder>();
    rain = Make(fx, [](ParticleSystem& s) {
      s.rate = 0;
      s.direction = -90;
      s.speedMin = s.speedMax = 6;
      s.lifetimeMin = s.lifetimeMax = 3;
      s.collision = true;
      s.collidesWith = 1 << 9;
    });
    // A fake world: a floor at y = 0 that only the Enemy layer's mask sees.
    SetParticleCollisionQuery([this](Vec2 from, Vec2 to, uint32_t mask) -> GameObject* {
      // Counts each call, hit or miss, so a test can tell a skipped query from one that found
      // nothing.
      ++queries;
      lastMask = mask;
      // Only a step that starts above the floor and ends on or below it hits; a particle already
      // below is not reported again.
      return (mask & (1u << 9)) && from.y > 0 && to.y <= 0 ? target : nullptr;
    });
  }
  GameObject* target = nullptr;
  GameObject* fx = nullptr;
  HitRecorder* recorder = nullptr;
  ParticleSystem* rain = nullptr;
  int queries = 0;
  uint32_t lastMask = 0;
};

TEST_F(CollisionTest, HitsAreReportedToTheEmittersHandlersAndKillTheParticle) {
  rain->Emit(3);
  Frames(60);  // 6 units/s from 5 units up: crossing at about 0.83 s
  ASSERT_EQ(recorder->hits.size(), 3u);
  for (GameObject* h : recorder->hits) EXPECT_EQ(h, target);
  EXPECT_EQ(rain->particleCount(), 0);
  EXPECT_EQ(lastMask, 1u << 9);
}

TEST_F(CollisionTest, NoCollisionWhenSwitchedOffOrWithoutAQuery) {
  rain->collision = false;
  rain->Emit(2);
  Frames(60);
  EXPECT_TRUE(recorder->hits.empty());
  // The switch is tested before the query, so a system without collision makes no calls at all.
  EXPECT_EQ(queries, 0);
  rain->collision = true;
  SetParticleCollisionQuery(nullptr);
  // Clears the two particles that already fell past the floor, so only fresh ones could hit.
  rain->Restart();
  rain->Emit(2);
  Frames(60);
  EXPECT_TRUE(recorder->hits.empty());
}

TEST_F(CollisionTest, KeepingParticlesStopsThemAtTheHit) {
  rain->killOnCollision = false;
  rain->Emit(1);
  Frames(60);
  EXPECT_EQ(rain->particleCount(), 1);
  // The particle rests on the near side of the floor with no velocity, so later steps never cross
  // it and the hit count stays at one.
  EXPECT_GT(rain->particles()[0].pos.y, 0);
  EXPECT_EQ(rain->particles()[0].vel, (Vec2{}));
  EXPECT_EQ(recorder->hits.size(), 1u);
}

TEST_F(CollisionTest, AHandlerThatSwitchesTheEmitterOffIsSafe) {
  // All five particles cross in the same frame, so the first callback empties the system while its
  // hits are still being handled; the other four must go unreported.
  recorder->onHit = [this] { fx->SetActive(false); };
  rain->Emit(5);
  Frames(60);
  EXPECT_EQ(recorder->hits.size(), 1u);
  EXPECT_EQ(rain->particleCount(), 0);
}

// The shipped wiring: the physics line cast on the emitter's mask, through colliders
// of other layers, onto the first one of the mask.
TEST_F(CollisionTest, ByDefaultParticlesHitCollidersOfTheirMaskThroughThePhysicsWorld) {
  // Replaces the fake floor from SetUp with the default query, which needs the physics world added
  // next.
  ResetParticleCollisionQuery();
  engine.AddService(std::make_unique<PhysicsWorld>());
  GameObject* shelf = engine.world().CreateObject("Shelf");
  // Layer 8 is outside the mask of bit 9, though the shelf spans y = 2.25 to 2.75 right across the
  // path.
  shelf->layer = 8;
  shelf->transform().setPosition({0, 2.5f, 0});
  shelf->AddComponent<BoxCollider2D>()->size = {4, 0.5f};
  target->layer = 9;
  target->transform().setPosition({0, 0.5f, 0});
  target->AddComponent<BoxCollider2D>()->size = {4, 1};
  GameObject* far = engine.world().CreateObject("FarEnemy");
  // On the mask but out of the path: it covers x = 7.5 to 8.5 while the particles fall at x = 0.
  far->layer = 9;
  far->transform().setPosition({8, 0.5f, 0});
  far->AddComponent<BoxCollider2D>()->size = {1, 1};
  rain->Emit(4);
  Frames(60);
  ASSERT_EQ(recorder->hits.size(), 4u);
  for (GameObject* h : recorder->hits) EXPECT_EQ(h, target);
  EXPECT_EQ(rain->particleCount(), 0);

  // With the shelf's layer as the mask, the shelf stops them first.
  rain->collidesWith = 1 << 8;
  recorder->hits.clear();
  rain->Emit(2);
  // The shelf's top is 2.25 units below the emitter, reached after about 0.38 s.
  Frames(60);
  ASSERT_EQ(recorder->hits.size(), 2u);
  EXPECT_EQ(recorder->hits[0], shelf);
}

}  // namespace
}  // namespace ww
