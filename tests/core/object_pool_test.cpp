/*
 * Checks a pool of ready-made effect copies and a helper that drops items by chance. The fixture
 * opens a scene whose pool component creates three hit copies and two blood copies on the first
 * frame; the tests then ask for copies through static functions that work on the live instance.
 * Pools are keyed by the template pointer, and each one keeps its own turn. The item drop test
 * uses an engine of its own and no pool.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/object_pool.h"
#include "platform/content.h"
#include "platform/engine.h"

using namespace wallward;

namespace {

// Pool fixture: each copy knows its index in creation order through its name suffix.
class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order is fixed: the library must exist before templates are added, the templates before
    // the scene that names them, and the step comes last because preloading happens on the first
    // frame.
    engine.SetContent(std::make_unique<ww::ContentLibrary>());
    std::vector<ww::DataProblem> problems;
    hit = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"HitFx","rotation":[0,0,90]})"), "fx", problems);
    blood = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"BloodFx"})"), "fx", problems);
    ASSERT_TRUE(hit && blood);
    engine.content()->AddScene("Battle", ww::Json::parse(R"({"objects":[{"name":"Pool","components":[
        {"type":"SpawnSystemHelper","objectsToPreload":[{"template":"HitFx"},{"template":"BloodFx"}],
         "objectsToPreloadTimes":[3,2]}]}]})"));
    ASSERT_TRUE(engine.scenes().SwitchNow("Battle"));
    engine.Step(1);
  }
  ww::Engine engine;
  // These are the templates, not copies, and they serve as the keys for finding a pool.
  ww::GameObject* hit = nullptr;
  ww::GameObject* blood = nullptr;
};

TEST_F(Pool, PreloadsOnTheFirstFrameHiddenAwayAndInactive) {
  ASSERT_TRUE(SpawnSystemHelper::instance);
  EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
  auto& pool = SpawnSystemHelper::instance->instantiatedObjects.at(hit);
  ASSERT_EQ(pool.size(), 3u);
  for (auto& c : pool) {
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->name, "HitFx(Clone)");
    // Waiting copies are parked at height 100, while the rotation of 90 degrees still comes from
    // the template.
    EXPECT_EQ(c->transform().position(), (ww::Vec3{0, 100, 0}));
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.f, 1e-3);
  }
  EXPECT_EQ(SpawnSystemHelper::instance->instantiatedObjects.at(blood).size(), 2u);
}

TEST_F(Pool, HandsOutCopiesRoundRobin) {
  auto& pool = SpawnSystemHelper::instance->instantiatedObjects.at(hit);
  std::vector<ww::GameObject*> expected{pool[0].get(), pool[1].get(), pool[2].get(), pool[0].get(), pool[1].get()};
  std::vector<ww::GameObject*> got;
  // Five requests to a pool of three wrap around, giving copies 0, 1, 2, 0, 1. The pool does not
  // look for a free copy, so a caller may get one that is still in use.
  for (int i = 0; i < 5; ++i) got.push_back(SpawnSystemHelper::GetNextObject(hit, true));
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(got[0]->activeSelf());  // reused while still showing
  // Pools are independent: the blood pool starts at its own first copy.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(blood, false),
            SpawnSystemHelper::instance->instantiatedObjects.at(blood)[0].get());
}

TEST_F(Pool, HandingOutCreatesNothing) {
  size_t before = ww::world().objectCount();
  // Fifty requests are served by the same three copies; the step lets any delayed creation or
  // removal take effect before counting.
  for (int i = 0; i < 50; ++i) SpawnSystemHelper::GetNextObject(hit, true);
  engine.Step(1);
  EXPECT_EQ(ww::world().objectCount(), before);
}

TEST_F(Pool, HandsOutInactiveCopiesWhenAskedAndNothingForUnknownTemplates) {
  ww::GameObject* c = SpawnSystemHelper::GetNextObject(hit, false);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->activeSelf());
  std::vector<ww::DataProblem> problems;
  auto* other = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"Other"})"), "fx", problems);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(other, true), nullptr);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(nullptr, true), nullptr);
  // A copy is not its template: asking with a copy finds no pool.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(c, true), nullptr);
}

TEST_F(Pool, PreloadingTwiceGrowsOnePool) {
  // The second preload adds to the existing pool, 3 + 2 = 5, and five different results in a row
  // show that the new copies have joined the rotation.
  SpawnSystemHelper::PreloadObject(hit, 2);
  EXPECT_EQ(SpawnSystemHelper::instance->instantiatedObjects.at(hit).size(), 5u);
  std::set<ww::GameObject*> seen;
  for (int i = 0; i < 5; ++i) seen.insert(SpawnSystemHelper::GetNextObject(hit, true));
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(Pool, UnloadDestroysTheCopiesAndForgetsThePool) {
  // Taken by value, because unloading erases the map entry and a reference to it would dangle. The
  // references kept here read as empty once the step has freed the copies.
  auto pool = SpawnSystemHelper::instance->instantiatedObjects.at(hit);
  SpawnSystemHelper::UnloadObjects(hit);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(hit, true), nullptr);
  engine.Step(1);
  for (auto& c : pool) EXPECT_FALSE(c);
  SpawnSystemHelper::removeObjectsFromPool(hit);  // already gone: nothing
}

TEST_F(Pool, ACopyDestroyedElsewhereIsSkippedNotReturnedDead) {
  auto& pool = SpawnSystemHelper::instance->instantiatedObjects.at(hit);
  ww::Destroy(pool[0].get());
  engine.Step(1);
  // The turn moves on even when the slot is empty, so the next request succeeds. Callers must
  // therefore expect null even for a template that has a pool.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(hit, true), nullptr);  // its slot is empty
  EXPECT_NE(SpawnSystemHelper::GetNextObject(hit, true), nullptr);
}

TEST(ItemDrop, DropsAChosenItemAtTheSpawnPointWithTheConfiguredChance) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>());
  std::vector<ww::DataProblem> problems;
  auto* coin = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"Coin"})"), "items", problems);
  auto* go = ww::world().CreateObject("Chest");
  go->transform().setPosition({4, 1, 0});
  auto* helper = go->AddComponent<SpawnItemHelper>();
  helper->Items.emplace_back(coin);
  engine.Step(1);  // Start: the spawn point defaults to the helper itself

  // A little above 1, so the roll succeeds even if it comes out as exactly 1.
  helper->chanceSpawn = 1.01f;
  ww::GameObject* dropped = helper->SpawnItem();
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->name, "Coin(Clone)");
  EXPECT_EQ(dropped->transform().position(), (ww::Vec3{4, 1, 0}));

  helper->chanceSpawn = 0;
  EXPECT_EQ(helper->SpawnItem(), nullptr);

  helper->chanceSpawn = 0.5f;
  int drops = 0;
  // With 400 tries at one half the mean is 200 and the standard deviation 10, so limits of 140 and
  // 260 lie six deviations away and chance alone will hardly ever break the test.
  for (int i = 0; i < 400; ++i) drops += helper->SpawnItem() != nullptr;
  EXPECT_GT(drops, 140);
  EXPECT_LT(drops, 260);

  // With no items to choose from the result is null, even though the chance would let the drop
  // through.
  helper->Items.clear();
  helper->chanceSpawn = 1.01f;
  EXPECT_EQ(helper->SpawnItem(), nullptr);
}

}  // namespace
