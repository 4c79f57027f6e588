/*
 * Builds the small battle world in which the defender tests run: engine services, ground, an
 * enemy, a recording menu, and projectile templates. An enemy is two objects, with the body zone
 * passing blows up to the FixtureEnemy on its parent, where they are recorded. The destructor
 * empties the world and clears the global menu pointer, while ShownTexts reads floating texts back
 * as plain values.
 */
#include "arsenal_fixture.h"

#include "platform/rigidbody.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"

namespace arsenal_test {

// Copies the values out, so the result stays usable after the texts change. The Text is read
// without a check, so a FloatingText must share its object with one.
std::vector<Shown> ShownTexts(ww::Engine& engine) {
  std::vector<Shown> out;
  for (auto* t : engine.world().FindObjectsOfType<wallward::FloatingText>()) {
    auto* text = t->gameObject()->GetComponent<ww::Text>();
    out.push_back({text->text, text->color, text->fontSize, t->currentPos});
  }
  return out;
}

WW_COMPONENT(FixtureEnemy) {
  t.Field("health", &FixtureEnemy::health)
      .Field("targetVelocityX", &FixtureEnemy::targetVelocityX)
      .Field("multipleSpeed", &FixtureEnemy::multipleSpeed);
}
WW_COMPONENT(FixtureBodyPart) {
  t.Field("part", &FixtureBodyPart::part).Field("multiplier", &FixtureBodyPart::multiplier);
}
WW_COMPONENT(RecordingMenu) {}

ArsenalTest::ArsenalTest() {
  physics = engine.AddService(std::make_unique<ww::PhysicsWorld>());
  analytics = engine.AddService(std::make_unique<ww::AnalyticsService>());
  // The fixed seed gives a test the same random draws on each run.
  engine.random().Seed(7);
}

ArsenalTest::~ArsenalTest() {
  engine.world().DestroyEverything();
  // The pointer is global and outlives the engine, so the next test could otherwise reach a
  // destroyed menu.
  wallward::IBattleMenu::Instance = nullptr;
}

ww::GameObject* ArsenalTest::Ground() {
  ww::GameObject* g = engine.world().CreateObject("Ground");
  g->layer = kGround;
  auto* edge = g->AddComponent<ww::EdgeCollider2D>();
  edge->points = {{-50, 0}, {50, 0}};
  return g;
}

FixtureEnemy* ArsenalTest::Enemy(const std::string& name, float x, float y) {
  ww::GameObject* e = engine.world().CreateObject(name);
  // The whole enemy sits on a layer arrows do not cast against: their line would meet
  // its outline before the zones inside and hand it the whole-receiver blow.
  e->layer = kEnemyRoot;
  // The position is the middle of a box 2 high, so the shift of 1 puts the feet at y: with y = 0
  // the box spans 0 to 2.
  e->transform().setPosition({x, y + 1, 0});
  auto* box = e->AddComponent<ww::BoxCollider2D>();
  box->size = {0.8f, 2};
  box->isTrigger = true;
  auto* enemy = e->AddComponent<FixtureEnemy>();
  ww::GameObject* body = engine.world().CreateObject("Body");
  body->layer = kEnemy;
  // The parent link is what lets FixtureBodyPart find the enemy that owns it.
  body->transform().SetParent(&e->transform(), false);
  auto* zone = body->AddComponent<ww::BoxCollider2D>();
  zone->size = {0.8f, 2};
  zone->isTrigger = true;
  body->AddComponent<FixtureBodyPart>();
  return enemy;
}

ww::GameObject* ArsenalTest::GameManagerObject() {
  ww::GameObject* g = engine.world().CreateObject("GameManager");
  g->AddComponent<wallward::GameManager>();
  return g;
}

RecordingMenu* ArsenalTest::Menu() { return engine.world().CreateObject("Menu")->AddComponent<RecordingMenu>(); }

ww::GameObject* ArsenalTest::ArrowTemplate(const std::string& name) {
  // A repeated call returns the template already added. The name goes into the JSON as it is, so
  // it must not hold quotes or backslashes.
  if (auto* t = content().FindTemplate(name)) return t;
  return AddTemplate(R"({"name":")" + name + R"(","layer":"Arrow","components":[
      {"type":"Rigidbody2D","gravityScale":3.5},
      {"type":"ArrowProjectile","rig":{"ref":"."},"LayerCollision":["Ground","Enemy","EnemyBullet"]}],
    "children":[{"name":"head","position":[0.4,0,0]},{"name":"flame","active":false}]})");
}

ww::GameObject* ArsenalTest::BulletTemplate() {
  if (auto* t = content().FindTemplate("Bullet")) return t;
  return AddTemplate(R"({"name":"Bullet","layer":"EnemyBullet","components":[
      {"type":"CircleCollider2D","radius":0.2,"isTrigger":true},
      {"type":"Rigidbody2D","bodyType":"Kinematic"},
      {"type":"SimpleProjectile","Speed":10,"Damage":30,"LayerCollision":["Fortress","Arrow","EnemyBullet"],
       "soundHitNothing":"nothing","soundHitEnemy":"boom"}]})");
}

}  // namespace arsenal_test
