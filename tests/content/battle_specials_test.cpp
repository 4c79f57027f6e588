// The bought specials and the big ball in the shipped battle scene, against the shipped
// enemies walking their lane: each one must reach them and do its damage.
#include <functional>

#include "arsenal/fire_collider.h"
#include "arsenal/gun_and_special_collider.h"
#include "core/pref_keys.h"
#include "shipped_battle.h"

namespace {

using content_test::ShippedBattle;

// Each special and area weapon on a story level with walking enemies: the player owns it
// (or, for the big ball, its gauge fills), and within the battle it is seen to act.
TEST_F(ShippedBattle, EverySpecialReachesTheEnemiesOnTheirLane) {
  struct Case {
    const char* name;
    const char* purchase;  // nullptr: no purchase (the big ball's gauge fills in battle)
    // Asked after every frame; `seen` keeps what earlier frames showed.
    std::function<bool(ShippedBattle&, bool& seen)> happened;
  };
  const Case cases[] = {
      {"big ball armed and launched", nullptr,
       [](ShippedBattle& t, bool& armed) {
         armed = armed || t.engine.prefs().GetInt(wallward::keys::BigBallCanExplode) == 1;
         return armed && t.Active("BigBallCannon/Ball");
       }},
      {"fire wall burns and shows its number", wallward::keys::SpecialFireUse,
       [](ShippedBattle& t, bool&) {
         auto* f = t.On<wallward::FireCollider>("FireWall");
         return f && f->enemyTransform && t.TextsShown().count("200");
       }},
      {"poison cloud poisons and shows its number", wallward::keys::PoisonCloudUse,
       [](ShippedBattle& t, bool&) {
         auto* f = t.On<wallward::FireCollider>("PoisonCloud/PoisonCollider");
         return f && f->enemyTransform && t.TextsShown().count("3000");
       }},
      {"fire gun fires and strikes", wallward::keys::FireSuperWeaponUse,
       [](ShippedBattle& t, bool& shown) {
         shown = shown || t.Active("FireGun/GunFire/Picture");
         auto* g = t.On<wallward::GunAndSpecialCollider>("FireGun/GunFireCollider");
         return shown && g && g->enemyTransform;
       }},
      {"lightning gun fires and strikes", wallward::keys::LightningSuperWeaponUse,
       [](ShippedBattle& t, bool& shown) {
         shown = shown || t.Active("LightningGun/GunEletric/Picture");
         auto* g = t.On<wallward::GunAndSpecialCollider>("LightningGun/GunEletricCollider");
         return shown && g && g->enemyTransform;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.prefs().DeleteAll();
    if (c.purchase) engine.prefs().SetInt(c.purchase, 1);
    Open(17);
    bool seen = false;
    EXPECT_TRUE(RunUntil(90, [&] { return c.happened(*this, seen); }));
    engine.world().DestroyEverything();
  }
}

}  // namespace
