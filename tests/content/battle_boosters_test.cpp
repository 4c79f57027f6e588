// The boosters and the legendary items in the shipped battle scene: a booster that fires
// shows its effect for the time it acts, a bought booster brings its button, and the
// legendary choice shows and hides the items the battle holds back.
#include <optional>
#include <string>
#include <utility>

#include "arsenal/archer_boosters.h"
#include "arsenal/archer_manager.h"
#include "core/pref_keys.h"
#include "meta/select_to_legendary_game.h"
#include "platform/headless_driver.h"
#include "shipped_battle.h"

namespace {

using content_test::ShippedBattle;

constexpr const char* kHud = "[UI] Battle Interface/UI/";

std::string Hud(const char* rest) { return std::string(kHud) + rest; }

// Shown or hidden by its own switch (the interface as a whole may still be waiting).
bool Shown(ww::Engine& engine, const std::string& path) {
  ww::GameObject* g = engine.world().FindByPath(path);
  return g && g->activeSelf();
}

TEST_F(ShippedBattle, EachBoosterShowsItsEffectForTheTimeItActs) {
  struct Case {
    const char* name;
    const char* purchase;
    const char* panel;   // the booster's button, shown because it was bought
    const char* effect;  // the effect object
    const char* flag;
    void (wallward::ArcherManager::*use)();
    float shownFor;  // seconds the effect stays, about
  };
  const Case cases[] = {
      {"shield", wallward::keys::SpecialShieldUse, "BoosterShield", "Shield Effect",
       wallward::keys::isShieldBoosterEnabled, &wallward::ArcherManager::UseBoosterShield, 2.22f},
      {"slow", wallward::keys::SpecialSlowUse, "BoosterSlow", "Slow Effect", wallward::keys::isSlowBoosterEnabled,
       &wallward::ArcherManager::UseBoosterSlow, 3.5f},
      {"damage", wallward::keys::SpecialDamageUse, "BoosterDamage", "Damage Effect",
       wallward::keys::isDamageBoosterEnabled, &wallward::ArcherManager::UseBoosterDamage, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.prefs().DeleteAll();
    engine.prefs().SetInt(c.purchase, 1);
    engine.prefs().SetInt(wallward::keys::GameMode25Idle, 1);  // partial auto: the player fires boosters
    Open(17);
    RunUntil(0.1, [] { return false; });  // the command sets the battle up on its first frame
    const std::string panel = Hud(c.panel);
    EXPECT_TRUE(Shown(engine, panel)) << "a bought booster brings its button";
    EXPECT_FALSE(Active(c.effect));
    auto* gauge = On<ww::Image>((panel + "/Gauge").c_str());
    ASSERT_NE(gauge, nullptr);
    // Fire it as soon as an enemy is on the field (a full gauge waits for one).
    ASSERT_TRUE(RunUntil(40, [&] {
      gauge->fillAmount = 1;
      if (auto* am = wallward::ArcherManager::Instance.get()) (am->*c.use)();
      return Active(c.effect);
    }));
    EXPECT_EQ(engine.prefs().GetInt(c.flag), 1);
    int frames = 0;
    RunUntil(c.shownFor + 2, [&] { return !Active(c.effect) || (++frames, false); });
    EXPECT_FALSE(Active(c.effect)) << "the effect switches itself off";
    EXPECT_NEAR(frames / 60.0, c.shownFor, 0.25);
    engine.world().DestroyEverything();
  }
}

TEST_F(ShippedBattle, BoostersThatWereNotBoughtShowNoButton) {
  Open(17);
  RunUntil(2, [] { return false; });
  for (const char* b : {"BoosterShield", "BoosterSlow", "BoosterDamage"}) EXPECT_FALSE(Shown(engine, Hud(b))) << b;
  for (const char* b : {"BoosterBomb", "BoosterArcher"}) EXPECT_TRUE(Shown(engine, Hud(b))) << b;
}

// The scene stores the boosters' objects under the command's names; each must reach the
// booster part's own member (two names may store the same object for different jobs).
TEST_F(ShippedBattle, TheStoredBoosterObjectsReachTheBoosterPart) {
  using wallward::ArcherBoosters;
  using Member = ww::Ref<ww::GameObject>& (*)(ArcherBoosters&);
  const std::pair<const char*, Member> fields[] = {
      {"imageBoosterSkill", [](ArcherBoosters & b) -> auto& {return b.skill.image;
}
}  // namespace
, {"imageBoosterShield", [](ArcherBoosters& b) -> auto& {return b.shield.image;
}
}
, {"imageBoosterSlow", [](ArcherBoosters& b) -> auto& {return b.slow.image;
}
}
, {"imageBoosterDamage", [](ArcherBoosters& b) -> auto& {return b.damage.image;
}
}
, {"imageBoosterArcher", [](ArcherBoosters& b) -> auto& {return b.archer.image;
}
}
, {"objBigBallCannon", [](ArcherBoosters& b) -> auto& {return b.skill.effect;
}
}
, {"objShiedlEffect", [](ArcherBoosters& b) -> auto& {return b.shield.effect;
}
}
, {"objSlowlEffect", [](ArcherBoosters& b) -> auto& {return b.slow.effect;
}
}
, {"objDamagelEffect", [](ArcherBoosters& b) -> auto& {return b.damage.effect;
}
}
, {"objSpecialFire", [](ArcherBoosters& b) -> auto& {return b.bought.fireWall;
}
}
, {"objSpecialShield", [](ArcherBoosters& b) -> auto& {return b.bought.shieldPanel;
}
}
, {"objSpecialSlow", [](ArcherBoosters& b) -> auto& {return b.bought.slowPanel;
}
}
, {"objSpecialDamage", [](ArcherBoosters& b) -> auto& {return b.bought.damagePanel;
}
}
, {"objPoisonCloud", [](ArcherBoosters& b) -> auto& {return b.bought.poisonCloud;
}
}
, {"objGunFire", [](ArcherBoosters& b) -> auto& {return b.bought.fireGun;
}
}
, {"objGunEletric", [](ArcherBoosters& b) -> auto& {return b.bought.lightningGun;
}
}
, {"objImageSlow", [](ArcherBoosters& b) -> auto& {return b.legendary.slowPanel;
}
}
, {"objImageShield", [](ArcherBoosters& b) -> auto& {return b.legendary.shieldPanel;
}
}
, {"objImageTpm", [](ArcherBoosters& b) -> auto& {return b.legendary.archerPanel;
}
}
, {"objButtonBoost", [](ArcherBoosters& b) -> auto& {return b.legendary.boostButton;
}
}
, {"objButtonLife", [](ArcherBoosters& b) -> auto& {return b.legendary.lifeButton;
}
}
, {"objWeapons", [](ArcherBoosters& b) -> auto& {return b.legendary.weapons;
}
}
, {"objCannons", [](ArcherBoosters& b) -> auto& {return b.legendary.cannons;
}
}
,
}
;
std::string file;
const std::optional<ww::Json> scene = engine.content()->SceneDescription("17", file);
ASSERT_TRUE(scene);
const ww::Json* stored = nullptr;
for (const ww::Json& o : (*scene)["objects"])
  if (o.value("name", "") == "ArcherManager") stored = &o["components"][0];
ASSERT_NE(stored, nullptr) << file;
Open(17);
wallward::ArcherManager* am = wallward::ArcherManager::Instance.get();
ASSERT_NE(am, nullptr);
for (const auto& [name, member] : fields) {
  ASSERT_TRUE(stored->contains(name)) << name << " is no longer stored in " << file;
  const std::string path = (*stored)[name]["ref"];
  EXPECT_EQ(member(am->boosters).get(), engine.world().FindByPath(path)) << name << " -> " << path;
}
}

// A legendary battle holds back its items; each chosen card shows its own, and the
// screen's reset hides them all again.
TEST_F(ShippedBattle, TheLegendaryChoiceShowsAndHidesItsItems) {
  // Owned boosters too: the battle holds them back until they are chosen.
  for (const char* k : {wallward::keys::SpecialShieldUse, wallward::keys::SpecialSlowUse}) engine.prefs().SetInt(k, 1);
  Open(513);
  RunUntil(1, [] { return false; });
  auto* screen =
      dynamic_cast<wallward::SelectToLegendaryGame*>(ww::HeadlessDriver::ResolvePath(engine, "@SelectToLegendaryGame")
                                                         ->GetComponentByTypeName("SelectToLegendaryGame"));
  ASSERT_NE(screen, nullptr);
  struct Item {
    const char* card;
    const char* shows;
    bool heldBack;  // hidden until chosen
  };
  const Item items[] = {
      {"0_ArrowBoosts", "Actions/BoostButton", false},
      {"1_WallLife", "SpecialOffers/SpecialLife", true},
      {"2_SlowDown", "BoosterSlow", true},
      {"3_Shield", "BoosterShield", true},
      {"4_ExtraArchers", "BoosterArcher", true},
  };
  for (const Item& i : items) {
    if (i.heldBack) {
      EXPECT_FALSE(Shown(engine, Hud(i.shows))) << i.card << " before the choice";
    }
  }
  for (const Item& i : items) {
    screen->SetButtonItemLegendaryMode(i.card);
    EXPECT_TRUE(Shown(engine, Hud(i.shows))) << i.card;
  }
  screen->GoResetSelectItem();
  for (const Item& i : items) EXPECT_FALSE(Shown(engine, Hud(i.shows))) << i.card << " after the reset";
}

}  // namespace
