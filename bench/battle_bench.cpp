// Battle benchmarks, headless with a fixed seed:
//  - BM_LevelSpeed/L: the battle of level L played to its end in full automatic mode by
//    the autoplay player; `speed` is game seconds per wall-clock second. Until a level's
//    battle scene exists the autoplay fixture battle stands in for it (label "fixture").
//  - BM_StressBattle/D: 300 enemies alive at once against five archers, three cannons and
//    four weapons; frame time split into physics, game code and (D = 1) software drawing,
//    and the process's peak resident memory. D = 2 is D = 0 with enemy-to-enemy contacts
//    switched off in the layer matrix, to show what they cost. `frame_target_ms` is the
//    frame time the battle should stay within on the development machine (1.2 ms headless,
//    2.5 ms with software drawing) and `frame_target` is 1 when it holds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "app/autoplay_player.h"
#include "app/battle_session.h"
#include "arsenal/player_archer.h"
#include "arsenal/player_cannon.h"
#include "core/battle_contracts.h"
#include "core/game_manager.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/reflection.h"
#include "platform/render.h"

using namespace ww;

namespace {

using Clock = std::chrono::steady_clock;

// Lets archers aim at the fixture's walkers wherever the grounded enemy does not yet
// present itself as an arsenal target.
class BenchArsenalTarget : public Component, public wallward::IArsenalTarget {
 public:
  // Each getter checks enemy() first, so an object without a grounded enemy reports 0 health here
  // and a speed factor of 1 below.
  int TargetCurrentHealth() const override { return enemy() ? enemy()->currentHealth : 0; }
  const std::string& TargetName() const override { return gameObject()->name; }
  Vec2 TargetHealthBarOffset() const override { return {}; }
  float TargetVelocityX() const override { return 0; }
  float TargetMultipleSpeed() const override { return enemy() ? enemy()->movement.speedFactor : 1.f; }
  void SetTargetMultipleSpeed(float v) override {
    if (auto* e = enemy()) e->movement.speedFactor = v;
  }
  void CheckDamagePerFrame(float d) override {
    if (auto* e = enemy()) e->currentHealth -= int(d);
  }
  // Returns a reference, so the empty list has to be a member; a local one would be gone before
  // the caller read it.
  const std::vector<std::string>& TargetHitSounds() const override { return none_; }
  float TargetHitSoundVolume() const override { return 0; }

 private:
  // Looked up on each call rather than kept, and null when the object has no such component, which
  // is why the callers test it.
  wallward::SmartEnemyGrounded* enemy() const { return gameObject()->GetComponent<wallward::SmartEnemyGrounded>(); }
  std::vector<std::string> none_;
};
// FixtureScene names this type as a string in the scene data, so the two spellings must stay the
// same.
WW_COMPONENT(BenchArsenalTarget) {}

// Returns the first match by reference, so edits through it change the scene itself. The reference
// holds only until the list grows or shrinks. A missing name throws instead of yielding an empty
// object.
Json& Named(Json& list, const std::string& name) {
  for (Json& o : list)
    if (o["name"] == name) return o;
  throw std::runtime_error("fixture has no " + name);
}

// Parses the file afresh on each call, so a caller may edit its copy freely. The target component
// is added to the Walker prefab in memory only, and copies made from the prefab carry it.
Json FixtureScene() {
  std::ifstream in(std::string(WALLWARD_CONTENT_DIR) + "/scenes/autoplay_fixture.json");
  Json s = Json::parse(in);
  Named(Named(s["objects"], "Prefabs")["children"], "Walker")["components"].push_back({{"type", "BenchArsenalTarget"}});
  return s;
}

// Each iteration needs its own library, because the Session takes it over and the benchmarks add
// scenes to it first.
std::unique_ptr<ContentLibrary> OpenContent() {
  auto lib = std::make_unique<ContentLibrary>(WALLWARD_CONTENT_DIR);
  std::vector<DataProblem> problems;
  lib->Open(problems);
  return lib;
}

struct Session {
  Engine engine;
  // Takes ownership of `first`, which must come from `new`; null adds nothing. Content,
  // preferences and the seed are set before any service is installed.
  explicit Session(std::unique_ptr<ContentLibrary> content, ww::EngineService* first = nullptr) {
    engine.SetContent(std::move(content));
    engine.SetPreferences(std::make_unique<MemoryPreferenceStore>());
    engine.random().Seed(1);
    AppOptions o;
    o.headless = true;
    o.contentDir = WALLWARD_CONTENT_DIR;
    // Added ahead of InstallServices so that it hears each fixed step before the services
    // installed there.
    if (first) engine.AddService(std::unique_ptr<ww::EngineService>(first));
    InstallServices(engine, o);
    engine.AddService(std::make_unique<wallward::AutoplayPlayer>(engine, wallward::AutoMode::Full));
  }
};

// `speed` comes from the seconds PlayBattle reports. The time the benchmark itself prints also
// includes opening the content and building the session, since nothing pauses it here.
void BM_LevelSpeed(benchmark::State& state) {
  const int level = int(state.range(0));
  const std::string name = std::to_string(level);
  double game = 0, wall = 0;
  bool fixture = false, won = false;
  for (auto _ : state) {
    auto content = OpenContent();
    // Levels 991 to 999 get the fixture even when the content has a scene of that name; other
    // levels get it only when they have none. The scene must be added before the library moves
    // into the Session.
    if (!content->HasScene(name) || (level >= 991 && level <= 999)) {
      fixture = true;
      content->AddScene(name, FixtureScene());
    }
    Session s(std::move(content));
    wallward::BattleSettings settings;
    wallward::LevelResult r = wallward::PlayBattle(s.engine, level, settings);
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    game += r.gameSeconds;
    wall += r.wallSeconds;
    won = r.win;
  }
  state.SetLabel(fixture ? "fixture" : "battle scene");
  // A ratio of sums: 120 game seconds in 0.4 wall seconds give 300. `game_seconds` is a mean per
  // iteration, while `won` tells of the last battle only.
  state.counters["speed"] = wall > 0 ? game / wall : 0;
  state.counters["game_seconds"] = game / double(state.iterations());
  state.counters["won"] = won;
}
BENCHMARK(BM_LevelSpeed)->Arg(1)->Arg(50)->Arg(100)->Arg(170)->Unit(benchmark::kMillisecond)->Iterations(1);

// Service probes around the physics step: the first service and the last one to hear it.
struct StepClock {
  // Shared by both probes: `start` is overwritten at every fixed step and `seconds` adds up, so a
  // frame with no step or with several is still counted correctly.
  Clock::time_point start;
  double seconds = 0;
};
class StepStart : public EngineService {
 public:
  explicit StepStart(StepClock& c) : c_(c) {}
  const char* serviceName() const override { return "bench-step-start"; }
  void OnFixedStep(float) override { c_.start = Clock::now(); }
  StepClock& c_;
};
// Has to be added after the other services. The span it closes covers whatever they do in
// OnFixedStep between the two probes.
class StepEnd : public EngineService {
 public:
  explicit StepEnd(StepClock& c) : c_(c) {}
  const char* serviceName() const override { return "bench-step-end"; }
  void OnFixedStep(float) override { c_.seconds += std::chrono::duration<double>(Clock::now() - c_.start).count(); }
  StepClock& c_;
};

Json StressScene() {
  Json s = FixtureScene();
  Json& objects = s["objects"];
  // Picks the component by position, so reordering the Fortress components in the fixture would
  // send this value to another one. The huge health keeps the fortress standing while 300 enemies
  // press on it.
  Named(objects, "Fortress")["components"][1]["maxHealth"] = 1e9;
  // No spawner: the 300 come at once and nobody decides the battle.
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i]["name"] == "Spawner") objects.erase(i);
  // Taken after the erase above, which shifts the later elements and would leave an earlier
  // reference on the wrong object.
  Json& walker = Named(Named(objects, "Prefabs")["children"], "Walker");
  for (Json& c : walker["components"])
    if (c["type"] == "SmartEnemyGrounded") {
      // Health far above what the shots take off keeps the crowd from thinning out during the
      // measured frames.
      c["health"] = 1000000;
      c["walkSpeed"] = 0.4;
    }
  // A copy, not a reference: the children it comes from are replaced further down.
  Json archer = Named(objects, "Archers")["children"][0];
  Json archers = Json::array(), archerRefs = Json::array(), cannons = Json::array(), weapons = Json::array();
  Json cannonRefs = Json::array(), weaponRefs = Json::array();
  for (int i = 0; i < 5; ++i) {
    Json a = archer;
    a["name"] = "Archer " + std::to_string(i + 1);
    a["position"] = {-9 - 0.3 * i, 4 + 0.4 * i, 0};
    archers.push_back(a);
    archerRefs.push_back({{"ref", "Archers/" + a["name"].get<std::string>()}, {"component", "Player_Archer"}});
  }
  // The first three are cannons and the other four weapons, numbered on from them: Cannon 0 to 2,
  // then Weapon 3 to 6. The references are built from these names, so both must change together.
  for (int i = 0; i < 7; ++i) {
    const bool cannon = i < 3;
    Json c = {
        {"name", (cannon ? "Cannon " : "Weapon ") + std::to_string(i)},
        {"position", {-8.5, 1.5 + 0.5 * i, 0}},
        {"rotation", {0, 180, 0}},
        {"components",
         Json::array(
             {{{"type", "Player_Cannon"}, {"arrow", {{"ref", "Prefabs/Arrow"}}}, {"shootRate", cannon ? 1.0 : 0.7}}})}};
    (cannon ? cannons : weapons).push_back(c);
    (cannon ? cannonRefs : weaponRefs)
        .push_back({{"ref", std::string(cannon ? "Cannons/" : "Weapons/") + c["name"].get<std::string>()},
                    {"component", "Player_Cannon"}});
  }
  Named(objects, "Archers")["children"] = archers;
  objects.push_back({{"name", "Cannons"}, {"children", cannons}});
  objects.push_back({{"name", "Weapons"}, {"children", weapons}});
  // Looked up only after the two push_backs, which may move the array and leave an older reference
  // dangling. The default counts below match the five archers and three cannons built above.
  Json& am = Named(objects, "ArcherManager")["components"][0];
  am["archers"] = archerRefs;
  am["defaultArchers"] = 5;
  am["cannons"] = cannonRefs;
  am["defaultCannon"] = 3;
  am["weapons"] = weaponRefs;
  return s;
}

// Reads the number after the six characters of "VmHWM:"; atol skips the blanks and stops at the
// unit. Gives 0 where the file cannot be opened. The peak belongs to the whole process, so a later
// case also shows what an earlier one reached.
long PeakResidentKb() {
  long kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
  }
  return kb;
}

void BM_StressBattle(benchmark::State& state) {
  const bool draw = state.range(0) == 1;
  const bool enemyContacts = state.range(0) != 2;
  const int level = 991, frames = 600;
  double total = 0, physics = 0, drawing = 0;
  int alive = 0, shooters = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto content = OpenContent();
    content->AddScene(std::to_string(level), StressScene());
    // Declared before the Session so that it outlives the engine, whose probes hold references to
    // it.
    StepClock clock;
    Session s(std::move(content), new StepStart(clock));
    s.engine.AddService(std::make_unique<StepEnd>(clock));
    if (!enemyContacts)
      if (auto* physics = s.engine.service<PhysicsWorld>()) physics->SetLayerCollision(9, 9, false);
    wallward::PrepareBattle(s.engine, level, wallward::AutoMode::Full);
    s.engine.scenes().SwitchNow(std::to_string(level));
    while (!wallward::GameManager::Instance || wallward::GameManager::Instance->State != wallward::GameState::Playing)
      s.engine.Frame(1.0f / 60);
    GameObject* prefab = nullptr;
    for (GameObject* g : s.engine.world().FindAll("Walker")) prefab = g;
    // Spreads the walkers evenly from x = -5 to just under 14: number 150 stands at 4.5 and number
    // 299 at about 13.94.
    for (int i = 0; i < 300; ++i) Instantiate(*prefab, Vec3{-5.f + 19.f * float(i) / 300.f, 0.2f, 0}, Quat::Identity());
    for (int f = 0; f < 60; ++f) s.engine.Frame(1.0f / 60);  // everyone in place
    Renderer* renderer = s.engine.service<Renderer>();
    // The probes also ran during the setup frames, so their sum is cleared before measuring.
    clock.seconds = 0;
    state.ResumeTiming();
    const auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
      s.engine.Frame(1.0f / 60);
      if (draw && renderer) {
        const auto d0 = Clock::now();
        renderer->DrawOffscreen(1280, 720);
        drawing += std::chrono::duration<double>(Clock::now() - d0).count();
      }
    }
    total += std::chrono::duration<double>(Clock::now() - t0).count();
    physics += clock.seconds;
    alive = 0;
    // Instantiated copies carry the "(Clone)" suffix, so the prefab itself is not counted.
    for (GameObject* g : s.engine.world().FindAll("Walker(Clone)"))
      if (g->activeInHierarchy()) ++alive;
    // Archers, cannons and weapons that have loosed a shot (they reload after each).
    shooters = 0;
    for (auto* a : s.engine.world().FindObjectsOfType<wallward::Player_Archer>()) shooters += a->lastShoot > 0;
    for (auto* c : s.engine.world().FindObjectsOfType<wallward::Player_Cannon>()) shooters += c->lastShoot > 0;
  }
  // Frames over all iterations: 0.6 s in total over 600 frames gives a `frame_ms` of 1.
  const double n = double(frames) * double(state.iterations());
  state.counters["frame_ms"] = total / n * 1000;
  state.counters["physics_ms"] = physics / n * 1000;
  state.counters["drawing_ms"] = drawing / n * 1000;
  // What is left after the measured parts: a 2.0 ms frame with 0.8 physics and 0.7 drawing leaves
  // 0.5. This works because `total` spans the drawing too.
  state.counters["game_ms"] = (total - physics - drawing) / n * 1000;
  state.counters["enemies_alive"] = alive;
  state.counters["units_that_shot"] = shooters;
  state.counters["peak_mb"] = double(PeakResidentKb()) / 1024;
  // The case without enemy contacts is only a comparison, so it gets no target.
  if (enemyContacts) {
    const double target = draw ? 2.5 : 1.2;
    state.counters["frame_target_ms"] = target;
    state.counters["frame_target"] = total / n * 1000 <= target;
  }
}
// One iteration already holds 600 frames, so the printed time is for all of them; read `frame_ms`
// for a single frame.
BENCHMARK(BM_StressBattle)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
