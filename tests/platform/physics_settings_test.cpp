/*
 * Checks that physics settings, layer masks and 2D bodies and colliders are built from JSON, and
 * that wrong data is refused with the name of the field at fault. Reading is tried at two levels:
 * FromJson and FieldCodec throw a DataError, while LoadPhysicsSettings and AddTemplate answer
 * false or null and fill a list of problems. The template test goes all the way from JSON through
 * the content library to an instance that the physics queries find and that moves when the engine
 * steps.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "physics_fixture.h"
#include "platform/content.h"

using namespace ww;

namespace {

TEST(PhysicsSettingsTest, ShippedFileLoads) {
  PhysicsSettings s;
  std::vector<DataProblem> problems;
  ASSERT_TRUE(LoadPhysicsSettings(std::string(WALLWARD_CONTENT_DIR) + "/physics.json", s, problems))
      << (problems.empty() ? "" : problems[0].ToString());
  EXPECT_NEAR(s.gravity.y, -9.81f, 1e-6);
  EXPECT_TRUE(s.queriesHitTriggers);
  EXPECT_EQ(s.ignoreRaycastLayer, 2);
  EXPECT_FALSE(s.debugDraw);
  EXPECT_FALSE(s.Collides(11, 11));  // arrows pass through arrows
  EXPECT_TRUE(s.Collides(11, 9));
}

TEST(PhysicsSettingsTest, FieldsAndMatrix) {
  // The pairs mix names and numbers. Enemy is layer 9 and Ground is layer 8, so they turn off 9
  // with 9 and 9 with 8.
  PhysicsSettings s = PhysicsSettings::FromJson(Json::parse(R"({
    "gravity": [0, -20], "queriesHitTriggers": false, "ignoreRaycastLayer": 4,
    "ignoreLayerCollisions": [["Enemy", "Enemy"], [9, "Ground"]]})"));
  EXPECT_EQ(s.gravity, (Vec2{0, -20}));
  EXPECT_FALSE(s.queriesHitTriggers);
  EXPECT_FALSE(s.DefaultRaycastLayers().Contains(4));
  // Layer 2, which the shipped file names, is hit here because the setting names layer 4 alone.
  EXPECT_TRUE(s.DefaultRaycastLayers().Contains(2));
  EXPECT_FALSE(s.Collides(9, 9));
  // A pair is given in one order but must hold in both, as a caller may name either layer first.
  EXPECT_FALSE(s.Collides(8, 9));
  EXPECT_FALSE(s.Collides(9, 8));
  EXPECT_TRUE(s.Collides(8, 8));
  // A null layer leaves no layer out, so all 32 bits of the mask are set.
  EXPECT_EQ(PhysicsSettings::FromJson(Json::parse(R"({"ignoreRaycastLayer": null})")).DefaultRaycastLayers().value,
            0xFFFFFFFFu);
}

TEST(PhysicsSettingsTest, BadFieldsNameTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each row breaks one rule: a wrong type, a vector with one number, an unknown layer name, a
  // layer past 31, a pair with one member or an unknown key.
  const Case cases[] = {
      {R"({"gravity": "down"})", "gravity"},
      {R"({"gravity": [0]})", "gravity"},
      {R"({"queriesHitTriggers": 3})", "queriesHitTriggers"},
      {R"({"ignoreRaycastLayer": "Nowhere"})", "ignoreRaycastLayer"},
      {R"({"ignoreRaycastLayer": 40})", "ignoreRaycastLayer"},
      {R"({"ignoreLayerCollisions": [["Enemy"]]})", "ignoreLayerCollisions"},
      {R"({"ignoreLayerCollisions": [["Enemy", "Nope"]]})", "ignoreLayerCollisions"},
      {R"({"gravitee": [0, 1]})", "gravitee"},
  };
  for (const Case& c : cases) {
    try {
      PhysicsSettings::FromJson(Json::parse(c.json));
      // Reached only when FromJson did not throw, so an accepted row fails the test instead of
      // passing in silence.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const DataError& e) {
      // rfind from position 0 can match only at the very start, so the message must begin with the
      // field and a colon, as in "gravity:".
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ":", 0), 0u) << e.what();
    }
  }
}

TEST(PhysicsSettingsTest, BrokenFileIsReportedAndDefaultsStay) {
  std::string path = ::testing::TempDir() + "/physics_broken.json";
  { std::ofstream(path) << R"({"gravity": [0, -3], "queriesHitTriggers": "yes"})"; }
  PhysicsSettings s;
  std::vector<DataProblem> problems;
  EXPECT_FALSE(LoadPhysicsSettings(path, s, problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, path);
  EXPECT_EQ(problems[0].field, "queriesHitTriggers");
  // The gravity of -3 in the file was valid by itself, yet it must not reach s: a load that fails
  // on one field changes none of the others.
  EXPECT_NEAR(s.gravity.y, -9.81f, 1e-6);
  { std::ofstream(path) << "{ not json"; }
  problems.clear();
  EXPECT_FALSE(LoadPhysicsSettings(path, s, problems));
  EXPECT_EQ(problems.size(), 1u);
  problems.clear();
  EXPECT_FALSE(LoadPhysicsSettings(path + ".missing", s, problems));
  EXPECT_EQ(problems.size(), 1u);
  std::remove(path.c_str());
}

TEST(LayerMaskTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Platform"), 15);
  EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
  EXPECT_EQ(LayerMask::LayerToName(13), "Fortress");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // The unknown name adds no bit, so only Enemy is left: 1 << 9 = 512.
  EXPECT_EQ(LayerMask::GetMask("Enemy", "Nothing").value, 1u << 9);
  EXPECT_TRUE(LayerMask::All().Contains(31));
  // Layer 32 is one past the last bit. Shifting a 32-bit value by 32 is undefined in C++, so the
  // answer must not rest on such a shift.
  EXPECT_FALSE(LayerMask::Of(3).Contains(32));
}

TEST(LayerMaskTest, DataForms) {
  struct Case {
    const char* json;
    uint32_t mask;
  };
  // A bare number is the mask itself, so 256 means bit 8, while a number inside a list is a layer,
  // so 15 means 1 << 15.
  const Case ok[] = {{"-1", 0xFFFFFFFFu},
                     {"256", 256u},
                     {R"("Ground")", 1u << 8},
                     {R"(["Ground", 15, "Enemy"])", (1u << 8) | (1u << 15) | (1u << 9)},
                     {"[]", 0u}};
  for (const Case& c : ok) {
    LayerMask m;
    FieldCodec<LayerMask>::Load(m, Json::parse(c.json), nullptr);
    EXPECT_EQ(m.value, c.mask) << c.json;
  }
  // Refused are an unknown name, a layer past 31, a bool as a layer, a fraction, a number above
  // 4294967295 and an object.
  for (const char* bad : {R"("Nowhere")", "[32]", R"([true])", "1.5", "5000000000", "{}"}) {
    LayerMask m;
    EXPECT_THROW(FieldCodec<LayerMask>::Load(m, Json::parse(bad), nullptr), DataError) << bad;
  }
}

TEST(PhysicsDataTest, CollidersAndBodiesComeFromTemplates) {
  Engine engine;
  engine.SetContent(std::make_unique<ContentLibrary>());
  engine.content()->SetProject(Json{{"layers", StandardLayerNames()}});
  engine.AddService(std::make_unique<PhysicsWorld>());
  std::vector<DataProblem> problems;
  GameObject* t = engine.content()->AddTemplate(Json::parse(R"({
    "name": "Ball", "layer": "Enemy",
    "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 3.5, "mass": 2, "velocity": [1, 0]},
      {"type": "CircleCollider2D", "radius": 0.25, "offset": [0, 1], "isTrigger": true},
      {"type": "CapsuleCollider2D", "size": [1, 2], "direction": "Horizontal", "enabled": false},
      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
      {"type": "EdgeCollider2D", "points": [[0, 0], [3, 0]]}
    ]})"),
                                                "ball.json", problems);
  ASSERT_NE(t, nullptr) << (problems.empty() ? "" : problems[0].ToString());
  GameObject* ball = engine.world().Instantiate(*t, Vec3{5, 0, 0}, Quat::Identity());
  auto* rb = ball->GetComponent<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->gravityScale, 3.5f);
  EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->offset, (Vec2{0, 1}));
  EXPECT_EQ(ball->GetComponent<CapsuleCollider2D>()->direction, CapsuleDirection2D::Horizontal);
  // The body at (5, 0) plus the offset (0, 1) puts the circle's centre on this point. The circle
  // is a trigger, so the query has to count triggers.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 1}, LayerMask::GetMask("Enemy")), ball->GetComponent<CircleCollider2D>());
  // The copy's colliders are its own: queries name the copy, never the template.
  EXPECT_EQ(Physics2D::OverlapPoint({5.2f, 0.2f})->gameObject(), ball);
  engine.Step(30);  // kinematic at 1 unit/s
  // From 5 to 5.5 at 1 unit/s takes half a second, so 30 steps stand for 60 a second. The margin
  // is wider than one step's 1/60 but narrower than two.
  EXPECT_NEAR(ball->transform().position().x, 5.5f, 0.03);

  problems.clear();
  EXPECT_EQ(engine.content()->AddTemplate(Json::parse(R"({"name": "Bad",
    "components": [{"type": "BoxCollider2D", "size": "big"}]})"),
                                          "bad.json", problems),
            nullptr);
  // ASSERT leaves the test here, so the next line never indexes an empty list.
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0].field, "size");
}

}  // namespace
