// The shipped battle content: every level has its waves, every named enemy its figure,
// zones and attack, and real battle scenes load and play headless with the engine's
// own services.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arsenal/fortress_damage_look.h"
#include "arsenal/the_fortrest.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "enemies/controller_2d.h"
#include "enemies/enemy.h"
#include "enemies/enemy_attacks.h"
#include "enemies/enemy_leaves_at_gate.h"
#include "enemies/smart_enemy_grounded.h"
#include "meta/select_to_epic_game.h"
#include "platform/anim_controller.h"
#include "platform/animator.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"
#include "platform/preferences.h"
#include "platform/skeleton_figure.h"
#include "waves/battle_level_config.h"
#include "waves/game_level_setup.h"
#include "waves/level_enemy_manager.h"

namespace {

using wallward::BattleLevelConfig;

// Template names, matched exactly by FindTemplate, so the odd spellings and suffixes must stay as
// the content has them. The length of the list also serves as the lower bound for the number of
// enemy files found on disk.
const char* const kRoster[] = {"[Enemy] M1 Basic Skeleton",
                               "[Enemy] M2 Barbarian",
                               "[Enemy] M3 Heavy Warrior",
                               "[Enemy] M4 Leight Warrior",
                               "[Enemy] M6 Peasant",
                               "[Enemy] M7 Evil Mage",
                               "[Enemy] M8 Mysterious Mage",
                               "[Enemy] M12 Kamikaze Bomber",
                               "[Enemy] M13 Marksmen",
                               "[Enemy] M14 Sharpshooter",
                               "[Enemy] M15 Archerman",
                               "[Enemy] Mini Warrior",
                               "[Enemy] E2 (22)",
                               "[Enemy] E2_2",
                               "[Enemy] E4",
                               "[Enemy] E4_2",
                               "[Enemy] Pig 1",
                               "[Enemy] Throw Bomber 1",
                               "[Enemy] Throw Bomber_2",
                               "[Enemy] Flying One Eye",
                               "[Enemy] Flying One Eye 1",
                               "[BOSS] BOSS 1",
                               "[BOSS] BOSS 2",
                               "[BOSS] BOSS 3",
                               "[BOSS] BOSS 6",
                               "[BOSS] BOSS 7",
                               "[BOSS] BOSS 7 (24)",
                               "[BOSS] BOSS 11",
                               "[BOSS] BOSS 21",
                               "[BOSS] BOSS 22",
                               "[BOSS] BOSS 23",
                               "[BOSS] BOSS M5 Nightmare Rider",
                               "[BOSS] BOSS M9 Undead Summoner",
                               "[BOSS] BOSS M10 The Grim Reaper",
                               "[BOSS] BOSS M11 The Skeleton King",
                               "[BOSS] BOSS M17",
                               "[BOSS] BOSS M18"};

// Scene numbers outside the main map's 1 to 170. Those from 501 to 511 are the epic battles, which
// are held to a different rule about their waves.
const int kSpecialLevels[] = {501, 503, 505, 507, 509, 511, 513, 515, 517, 519, 521, 700,
                              701, 703, 705, 707, 709, 711, 713, 715, 899, 903, 905, 907};

// The content library of the source tree, opened once for the data checks.
class ShippedContent : public ::testing::Test {
 protected:
  // Runs once for the suite, as opening the library for every test would repeat the same loading.
  // The tests share the library and should only read from it, since a changed template would be
  // seen by the tests that follow.
  static void SetUpTestSuite() {
    lib_ = new ww::ContentLibrary(WALLWARD_CONTENT_DIR);
    std::vector<ww::DataProblem> problems;
    ASSERT_TRUE(lib_->Open(problems));
  }
  static void TearDownTestSuite() {
    delete lib_;
    lib_ = nullptr;
  }
  // Owned by the suite: created in SetUpTestSuite, deleted and set back to null in
  // TearDownTestSuite. Templates found through it should not be used beyond that.
  static ww::ContentLibrary* lib_;
};
ww::ContentLibrary* ShippedContent::lib_ = nullptr;

// Every wave list of a holder of LevelWave children, by level.
std::map<int, std::vector<wallward::EnemyWave>> WavesOf(ww::GameObject* holder) {
  // Children without a LevelWave are skipped. If two children carry the same level, the later one
  // replaces the earlier.
  std::map<int, std::vector<wallward::EnemyWave>> out;
  for (ww::Transform* c : holder->transform().children())
    if (auto* w = c->gameObject()->GetComponent<wallward::LevelWave>()) out[w->level] = w->Waves;
  return out;
}

bool HasEnemyNamed(const std::vector<wallward::EnemyWave>& waves, const std::string& part) {
  // The match may lie anywhere in the name, and a spawn entry with no enemy set is passed over
  // instead of being dereferenced.
  for (const auto& w : waves)
    for (const auto& s : w.enemySpawns)
      if (s.enemy && s.enemy->name.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(ShippedContent, MainMapLevelsAreNumberedInOrderWithABossOnEveryTenth) {
  ww::GameObject* setup = lib_->FindTemplate("GameLevelSetup");
  ASSERT_NE(setup, nullptr);
  const auto& children = setup->transform().children();
  // Checked with ASSERT because the loop below derives each level from the child's index: index 0
  // is level 1, index 169 is level 170.
  ASSERT_EQ(children.size(), 170u);  // the setup's last entry is the final level
  for (size_t i = 0; i < children.size(); ++i) {
    auto* w = children[i]->gameObject()->GetComponent<wallward::LevelWave>();
    ASSERT_NE(w, nullptr);
    const int level = int(i) + 1;
    // The level is held in two places, the component's number and the object's name, and both have
    // to agree with the position in the list.
    EXPECT_EQ(w->level, level);
    EXPECT_EQ(children[i]->gameObject()->name, "Level " + std::to_string(level));
    EXPECT_GT(wallward::LevelEnemyManager::CountEnemies(w->Waves), 0) << level;
    for (const auto& wave : w->Waves)
      for (const auto& s : wave.enemySpawns) EXPECT_TRUE(s.enemy) << "level " << level;
    // Comparing two bools checks both directions: level 20 must have a boss, and level 21 must
    // not.
    EXPECT_EQ(HasEnemyNamed(w->Waves, "[BOSS]"), level % 10 == 0) << level;
  }
}

TEST_F(ShippedContent, EverySpecialBattleHasWaves) {
  ww::GameObject* holder = lib_->FindTemplate("SpecialLevelWaves");
  ASSERT_NE(holder, nullptr);
  auto waves = WavesOf(holder);
  for (int level : kSpecialLevels) {
    // This has to come before waves[level], because operator[] on a map would quietly insert an
    // empty wave list for a missing level.
    ASSERT_TRUE(waves.count(level)) << level;
    // An epic army is chosen on the battle's selection screen: its wave holds the empty groups.
    if (level >= 501 && level <= 511) EXPECT_TRUE(wallward::BattleLevelConfig::HasArmySlots(waves[level])) << level;
    else EXPECT_GT(wallward::LevelEnemyManager::CountEnemies(waves[level]), 0) << level;
  }
}

TEST_F(ShippedContent, EveryNamedEnemyHasZonesAFigureAndItsAttack) {
  for (const char* name : kRoster) {
    SCOPED_TRACE(name);
    ww::GameObject* t = lib_->FindTemplate(name);
    ASSERT_NE(t, nullptr);
    auto* e = t->GetComponent<wallward::SmartEnemyGrounded>();
    ASSERT_NE(e, nullptr);
    // The reference must lead back to this very component, not merely be set.
    EXPECT_EQ(e->toNameEnemy.get(), e);
    EXPECT_TRUE(e->skeleton);
    EXPECT_TRUE(e->anim);
    // Several parts may share a zone, so they are gathered in a set. Head and body are required of
    // every enemy on the list, other zones are not.
    std::set<wallward::BODYPART> zones;
    for (auto* part : t->GetComponentsInChildren<wallward::CharacterBodyPart>(true)) zones.insert(part->_bodyPart);
    EXPECT_TRUE(zones.count(wallward::BODYPART::HEAD));
    EXPECT_TRUE(zones.count(wallward::BODYPART::BODY));
    // Only the component that belongs to the chosen attack kind is required. An enemy of kind NONE
    // passes without one.
    switch (e->attack.kind) {
      case wallward::ATTACKTYPE::MELEE: EXPECT_TRUE(e->attack.melee); break;
      case wallward::ATTACKTYPE::RANGE: EXPECT_TRUE(e->attack.range); break;
      case wallward::ATTACKTYPE::THROW: EXPECT_TRUE(e->attack.thrower); break;
      case wallward::ATTACKTYPE::NONE: break;
    }
    const bool spare = std::string(name) == "[Enemy] E2_2";
    // The archers aim at everyone except the one who must be spared, who goes in at the gate.
    EXPECT_EQ(e->aimedAtByDefenders, !spare);
    EXPECT_EQ(t->GetComponent<wallward::EnemyLeavesAtGate>() != nullptr, spare);
  }
}

// The enemy keeps its movement and its attack choice in parts, but data stores them under
// the enemy's own field names: every value a shipped enemy stores reaches the part's
// member of that name.
TEST_F(ShippedContent, ShippedEnemiesStoredMovementAndAttackReachTheirParts) {
  using wallward::SmartEnemyGrounded;
  // Pairs a stored field name with a reader for the member it must reach. The two names often
  // differ, as with multipleSpeed and speedFactor or isSocking and shocked. Flags are read as 0 or
  // 1 so that one float signature serves the whole table.
  const std::pair<const char*, std::function<float(const SmartEnemyGrounded&)>> numbers[] = {
      {"walkSpeed", [](const SmartEnemyGrounded& e) { return e.movement.walkSpeed; }},
      {"gravity", [](const SmartEnemyGrounded& e) { return e.movement.gravity; }},
      {"multipleSpeed", [](const SmartEnemyGrounded& e) { return e.movement.speedFactor; }},
      {"isStopping", [](const SmartEnemyGrounded& e) { return float(e.movement.stopped); }},
      {"isSocking", [](const SmartEnemyGrounded& e) { return float(e.movement.shocked); }},
      {"delayChasePlayerWhenDetect", [](const SmartEnemyGrounded& e) { return e.attack.chaseDelay; }},
      {"allowCheckAttack", [](const SmartEnemyGrounded& e) { return float(e.attack.mayDecide); }},
      {"callMinionTimeout", [](const SmartEnemyGrounded& e) { return e.attack.callMinionTimeout; }},
  };
  // The same idea for references: each entry tells whether the part's member points at the
  // component of that type on the template's own object. Here too the names differ, as with
  // checkTarget and lookout.
  const std::pair<const char*, std::function<bool(const SmartEnemyGrounded&, ww::GameObject&)>> refs[] = {
      {"controller",
       [](const SmartEnemyGrounded& e, ww::GameObject& t) {
         return e.movement.controller.get() == t.GetComponent<wallward::Controller2D>();
       }},
      {"checkTarget",
       [](const SmartEnemyGrounded& e, ww::GameObject& t) {
         return e.attack.lookout.get() == t.GetComponent<wallward::CheckTargetHelper>();
       }},
      {"meleeAttack",
       [](const SmartEnemyGrounded& e, ww::GameObject& t) {
         return e.attack.melee.get() == t.GetComponent<wallward::EnemyMeleeAttack>();
       }},
      {"rangeAttack",
       [](const SmartEnemyGrounded& e, ww::GameObject& t) {
         return e.attack.range.get() == t.GetComponent<wallward::EnemyRangeAttack>();
       }},
      {"throwAttack",
       [](const SmartEnemyGrounded& e, ww::GameObject& t) {
         return e.attack.thrower.get() == t.GetComponent<wallward::EnemyThrowAttack>();
       }},
      {"minionCaller",
       [](const SmartEnemyGrounded& e, ww::GameObject& t) {
         return e.attack.minionCaller.get() == t.GetComponent<wallward::EnemyCallMinion>();
       }},
  };
  // These two keep the test from passing on nothing: one counts the enemies compared, the other
  // collects the field names met in at least one file. Both are checked after the walk.
  int enemies = 0;
  std::set<std::string> seen;
  // Walks the folder instead of the name list above, so an enemy added to the content is covered
  // without a change here.
  for (const auto& file :
       std::filesystem::recursive_directory_iterator(std::string(WALLWARD_CONTENT_DIR) + "/templates/enemies")) {
    if (!file.is_regular_file() || file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    // Parsed straight from disk, independent of the library, so that the stored values can be held
    // against what the library made of them.
    const ww::Json data = ww::Json::parse(in);
    for (const ww::Json& stored : data["components"]) {
      // A component without a type reads as an empty string and is skipped like one of another
      // type.
      if (stored.value("type", "") != "SmartEnemyGrounded") continue;
      const std::string name = data["name"];
      SCOPED_TRACE(name);
      // The template is looked up by the name stored in the data, not by the file's name.
      ww::GameObject* t = lib_->FindTemplate(name);
      ASSERT_NE(t, nullptr);
      auto* e = t->GetComponent<SmartEnemyGrounded>();
      ASSERT_NE(e, nullptr);
      ++enemies;
      for (const auto& [field, read] : numbers) {
        // A field the file leaves out says nothing about the member, which then keeps whatever
        // default it has.
        if (!stored.contains(field)) continue;
        seen.insert(field);
        // A stored boolean is turned into 0 or 1 first, to match what the readers return for
        // flags.
        EXPECT_EQ(read(*e), stored[field].is_boolean() ? float(stored[field].get<bool>()) : stored[field].get<float>())
            << field;
      }
      // Stored as a word and held as an enum, so it cannot go through the table of numbers and
      // gets its own translation.
      if (stored.contains("attackType")) {
        seen.insert("attackType");
        const std::pair<const char*, wallward::ATTACKTYPE> kinds[] = {{"RANGE", wallward::ATTACKTYPE::RANGE},
                                                                      {"MELEE", wallward::ATTACKTYPE::MELEE},
                                                                      {"THROW", wallward::ATTACKTYPE::THROW},
                                                                      {"NONE", wallward::ATTACKTYPE::NONE}};
        for (const auto& [word, kind] : kinds) {
          if (stored["attackType"] != word) continue;
          EXPECT_EQ(e->attack.kind, kind) << word;
        }
      }
      for (const auto& [field, same] : refs) {
        if (!stored.contains(field)) continue;
        seen.insert(field);
        // Every shipped reference of these is to the enemy's own object.
        ASSERT_EQ(stored[field], ww::Json::parse(R"({"ref":"."})")) << field;
        EXPECT_TRUE(same(*e, *t)) << field;
      }
    }
  }
  // The files must hold at least as many enemies as the list names. The cast avoids comparing
  // signed with unsigned.
  EXPECT_GE(enemies, int(std::size(kRoster)));
  // The shipped enemies store these, so the check above is not empty.
  for (const char* field : {"walkSpeed", "gravity", "controller", "attackType", "delayChasePlayerWhenDetect",
                            "checkTarget", "meleeAttack", "rangeAttack", "throwAttack", "minionCaller"})
    EXPECT_TRUE(seen.count(field)) << field;
}

TEST_F(ShippedContent, AnimationDataAndTheDeathClipHold) {
  std::vector<ww::DataProblem> problems;
  EXPECT_TRUE(ww::ValidateAnimationContent(WALLWARD_CONTENT_DIR, problems));
  // Each problem becomes a failure of its own, so one run shows them all.
  for (auto& p : problems) ADD_FAILURE() << p.ToString();
  auto& anims = ww::AnimationLibrary::Shared();
  // The library is shared by the whole process, so the content folder set here is taken back at
  // the end of the test, together with what was loaded from it.
  anims.SetContentDir(WALLWARD_CONTENT_DIR);
  for (const char* c : {"EnemyHumanoid", "EnemyFlyer", "EnemyBeast"}) {
    auto controller = anims.FindController(c);
    ASSERT_TRUE(controller) << c;
    // The spawner removes a body by the length of the clip named "Die".
    const ww::AnimationClip* die = controller->FindClip("Die");
    // An ASSERT, since the next line reads the clip's length through the pointer.
    ASSERT_NE(die, nullptr) << c;
    EXPECT_GT(die->length, 0);
  }
  anims.Clear();
  anims.SetContentDir("");
}

TEST(BattleLevelConfigRules, LevelsAndWorlds) {
  // A world spans ten levels: 10 is still in world 1, 11 begins world 2, and 170 ends world 17.
  // Level 171 also counts as world 17 instead of opening the next. World 18 takes the special
  // battles and level 0. A scene name gives level 0 unless it is a plain positive number, so
  // \"037\" with its leading zero and \"-3\" are both refused.
  struct Case {
    const char* scene;
    int level, world;
  } cases[] = {{"1", 1, 1},      {"10", 10, 1},   {"11", 11, 2},  {"170", 170, 17}, {"171", 171, 17}, {"501", 501, 18},
               {"907", 907, 18}, {"Menu", 0, 18}, {"037", 0, 18}, {"", 0, 18},      {"-3", 0, 18}};
  for (const Case& c : cases) {
    EXPECT_EQ(BattleLevelConfig::LevelOfSceneName(c.scene), c.level) << c.scene;
    // Takes the level from the table, not the result of the line above, so a fault in reading
    // names does not also show up as a wrong world.
    EXPECT_EQ(BattleLevelConfig::WorldOfLevel(c.level), c.world) << c.scene;
  }
  // The steps fall, and the stage is the number of steps the value has dropped below: 1.0 is below
  // none, 0.5 is below 0.66 only, 0.1 is below both. A value far under zero still gives 2, so the
  // stage never exceeds the number of steps.
  const std::vector<float> steps{0.66f, 0.33f};
  EXPECT_EQ(wallward::FortressDamageLook::StageFor(1.0f, steps), 0);
  EXPECT_EQ(wallward::FortressDamageLook::StageFor(0.5f, steps), 1);
  EXPECT_EQ(wallward::FortressDamageLook::StageFor(0.1f, steps), 2);
  EXPECT_EQ(wallward::FortressDamageLook::StageFor(-5.0f, steps), 2);
}

// The real battle scene with the application's services, headless.
class BattleScene : public ::testing::Test {
 protected:
  // Built anew for each test, so every test starts with a fresh preference store and no progress
  // carried over. The fixed seed makes the random course of a battle repeatable, on which the test
  // that expects a win depends.
  BattleScene() {
    engine.SetContent(std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR));
    std::vector<ww::DataProblem> problems;
    engine.content()->Open(problems);
    for (auto& p : problems) ADD_FAILURE() << p.ToString();
    engine.SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
    engine.random().Seed(3);
    ww::AppOptions o;
    o.headless = true;
    o.contentDir = WALLWARD_CONTENT_DIR;
    ww::InstallServices(engine, o);
  }
  // The world is emptied while the engine is still whole, as members are destroyed only after this
  // body has run. levelPlaying is static and outlives the fixture, so it is set back to 1 for the
  // next test.
  ~BattleScene() override {
    engine.world().DestroyEverything();
    wallward::GlobalValue::levelPlaying = 1;
  }
  void Open(int level) {
    std::string why;
    // The scene of a level is named by its number. A failed ASSERT leaves only this helper, not
    // the calling test, so the callers still check the pointers they use afterwards.
    ASSERT_TRUE(engine.scenes().SwitchNow(std::to_string(level), &why)) << why;
  }
  void Run(double seconds) {
    // Counts unscaled time, so the loop ends on schedule whatever time scale the battle sets. The
    // 1e-9 allows for rounding in the summed frame times, which could otherwise add one more
    // frame. Run(2) comes to about 120 frames.
    double end = engine.time().unscaledTime + seconds;
    while (engine.time().unscaledTime + 1e-9 < end) engine.Frame(1.0f / 60);
  }
  // Both helpers read Instance anew on each call, because opening another level replaces the scene
  // and its objects. Do not keep the returned pointer across Open, and expect null when no such
  // object exists.
  wallward::GameManager* gm() { return wallward::GameManager::Instance.get(); }
  wallward::LevelEnemyManager* spawner() { return wallward::LevelEnemyManager::Instance.get(); }

  ww::Engine engine;
};

TEST_F(BattleScene, LevelsOpenTakeTheirWavesAndPlay) {
  // All four levels run in the same engine, one after the other, so this also covers leaving a
  // running battle for the next one.
  for (int level : {1, 10, 170, 501}) {
    SCOPED_TRACE(level);
    Open(level);
    EXPECT_EQ(wallward::GlobalValue::levelPlaying, level);
    if (level == 501) {  // the player's army marches once chosen
      // Gives the selection screen time to come up before it is used.
      Run(2);
      // The lookup by type name returns a general component. The cast gives null if it is of
      // another class, which the ASSERT then reports.
      auto* epic = dynamic_cast<wallward::SelectToEpicGame*>(
          ww::HeadlessDriver::ResolvePath(engine, "@SelectToEpicGame")->GetComponentByTypeName("SelectToEpicGame"));
      ASSERT_NE(epic, nullptr);
      // The kinds must be chosen before GoEnemyEpicMode starts the march, because the epic wave
      // ships with empty groups and would have nobody to send.
      for (const char* kind : {"0_Knight", "1_Warlord", "4_Ogre"}) epic->SetButtonEnemyEpicMode(kind);
      epic->GoEnemyEpicMode();
    }
    // Long enough for each of these levels to start its battle and send its first enemies, which
    // the checks below rely on.
    Run(22);
    ASSERT_NE(gm(), nullptr);
    EXPECT_NE(gm()->State, wallward::GameState::Menu);  // the battle started by itself
    ASSERT_NE(spawner(), nullptr);
    EXPECT_GT(spawner()->totalEnemy, 0);
    EXPECT_GT(spawner()->currentSpawn, 0);
    ASSERT_NE(wallward::TheFortrest::Instance.get(), nullptr);
    // Enemies may already have reached the wall, so its health may be lower than the maximum but
    // not higher.
    EXPECT_LE(wallward::TheFortrest::Instance->currentHealth, wallward::TheFortrest::Instance->maxHealth);
  }
}

TEST_F(BattleScene, TheFirstLevelIsWonByTheDefaultFortress) {
  Open(1);
  // No input is given during these 90 simulated seconds: the default fortress has to win alone. A
  // change to its strength, to the first waves or to the seed can make this test fail.
  Run(90);
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(gm()->State, wallward::GameState::Success);
  // A win is only right once the whole level has been sent out, so the spawned count must have
  // reached the total.
  EXPECT_EQ(spawner()->currentSpawn, spawner()->totalEnemy);
  EXPECT_GT(gm()->CoinBattle, 0);
}

// The attack switch flips who may attack in any battle it is in, so only the switch level shows it.
TEST_F(BattleScene, OnlyTheSwitchLevelHasTheAttackSwitch) {
  // An ordinary level, the switch level itself, and a special battle close to it in number.
  for (int level : {1, 903, 905}) {
    SCOPED_TRACE(level);
    Open(level);
    // A few frames, so the scene's own start-up code has run before its state is read.
    Run(0.1);
    ww::GameObject* sw = engine.world().FindByPath("Attack Switch");
    // The object has to exist in all three scenes. What differs is whether it is active, so a
    // missing object is a failure and not another way of being hidden.
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->activeInHierarchy(), level == 903);
  }
}

}  // namespace
