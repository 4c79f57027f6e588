// The bought specials and the big ball in the shipped battle scene, against the shipped
// enemies walking their lane: each one must reach them and do its damage.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arsenal/fire_collider.h"
#include "arsenal/gun_and_special_collider.h"
#include "core/battle_kind_keys.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preferences.h"
#include "platform/ui_widgets.h"

namespace {

class ShippedBattle : public ::testing::Test {
 public:
  ShippedBattle() {
    engine.SetContent(std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR));
    std::vector<ww::DataProblem> problems;
    engine.content()->Open(problems);
    for (auto& p : problems) ADD_FAILURE() << p.ToString();
    engine.SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
    engine.random().Seed(5);
    ww::AppOptions o;
    o.headless = true;
    o.contentDir = WALLWARD_CONTENT_DIR;
    ww::InstallServices(engine, o);
  }
  ~ShippedBattle() override {
    engine.world().DestroyEverything();
    wallward::GlobalValue::levelPlaying = 1;
  }
  void Open(int level) {
    wallward::WriteBattleKindKeysForLevel(engine.prefs(), level, true);
    wallward::GlobalValue::levelPlaying = level;
    std::string why;
    ASSERT_TRUE(engine.scenes().SwitchNow(std::to_string(level), &why)) << why;
  }
  // Runs up to `seconds` of frames, calling `each` after every frame until it answers true.
  bool RunUntil(double seconds, const std::function<bool()>& each) {
    for (int f = 0; f < int(seconds * 60); ++f) {
      engine.Frame(1.0f / 60);
      if (each()) return true;
    }
    return false;
  }
  bool Active(const char* path) {
    ww::GameObject* g = engine.world().FindByPath(path);
    return g && g->activeInHierarchy();
  }
  // The floating texts showing right now.
  std::set<std::string> TextsShown() {
    std::set<std::string> out;
    for (ww::Text* t : engine.world().FindObjectsOfType<ww::Text>())
      if (t->gameObject()->activeInHierarchy()) out.insert(t->text);
    return out;
  }
  template <class T>
  T* On(const char* path) {
    ww::GameObject* g = engine.world().FindByPath(path);
    return g ? g->GetComponent<T>() : nullptr;
  }

  ww::Engine engine;
};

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
