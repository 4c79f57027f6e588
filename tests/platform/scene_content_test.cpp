#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace {

class Waiter : public ww::Component {
 public:
  std::string next;
  bool resumed = false;
  std::vector<float> progress;
  std::shared_ptr<ww::AsyncOperation> op;
  void Start() override {
    if (!next.empty()) StartCoroutine(Load(next));
  }
  ww::Routine Load(std::string scene) {
    op = ww::scenes().LoadSceneAsync(scene);
    while (!op->isDone()) {
      progress.push_back(op->progress());
      co_await ww::NextFrame{};
    }
    resumed = true;
  }
};
WW_COMPONENT(Waiter) { t.Field("next", &Waiter::next); }

struct Stats {
  int health = 0;
  float speed = 0;
  static void Describe(ww::RecordBuilder<Stats>& r) { r.Field("health", &Stats::health).Field("speed", &Stats::speed); }
};

enum class Mood { CALM = 0, ANGRY = 3 };
inline const ww::EnumNames& NamesOf(Mood) {
  static const ww::EnumNames n = {{"CALM", 0}, {"ANGRY", 3}};
  return n;
}

class Typed : public ww::Component {
 public:
  int count = 0;
  float ratio = 0;
  bool flag = false;
  std::string text;
  ww::Vec2 point;
  ww::Color tint;
  Mood mood = Mood::CALM;
  std::vector<Stats> stats;
  ww::Ref<ww::GameObject> other;
  ww::Ref<Waiter> waiter;
};
WW_COMPONENT(Typed) {
  t.Field("count", &Typed::count)
      .Field("ratio", &Typed::ratio)
      .Field("flag", &Typed::flag)
      .Field("text", &Typed::text)
      .Field("point", &Typed::point)
      .Field("tint", &Typed::tint)
      .Field("mood", &Typed::mood)
      .Field("stats", &Typed::stats)
      .Field("other", &Typed::other)
      .Field("waiter", &Typed::waiter);
}

// A class whose data name differs from its C++ name, with fields kept in parts: a
// member struct and the elements of an array.
struct Slot {
  int time = 0;
  ww::Ref<ww::GameObject> icon;
};
class RenamedHolder : public ww::Component {
 public:
  Slot main;
  std::array<Slot, 2> slots;
};
WW_COMPONENT_AS(RenamedHolder, "OldHoldre") {
  t.Field("mainTime", &RenamedHolder::main, &Slot::time).Field("mainIcon", &RenamedHolder::main, &Slot::icon);
  for (int i = 0; i < 2; ++i) {
    const std::string p = i == 0 ? "A_" : "B_";
    t.FieldAt(
         p + "Time", [i](RenamedHolder & h) -> auto& { return h.slots[i].time; })
        .FieldAt(
            p + "Icon", [i](RenamedHolder & h) -> auto& { return h.slots[i].icon; });
  }
}
// A component that cannot work without its `effect` once it stands in a scene.
class Needy : public ww::Component {
 public:
  ww::Ref<ww::GameObject> effect;
  ww::Ref<ww::GameObject> extra;  // optional
};
WW_COMPONENT(Needy) { t.Field("effect", &Needy::effect).RequiredInScene().Field("extra", &Needy::extra); }

class Scenes : public wwtest::EngineTest {
 protected:
  void SetUp() override {
    AddScene("A", R"({"objects": [{"name": "Loader", "components": [{"type": "Waiter", "next": "B"}]}]})");
    AddScene("B", R"({"objects": [{"name": "InB"}]})");
    AddScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
  }
};

TEST_F(Scenes, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
  AddScene("C", R"({"objects": [{"name": "InC"}]})");
  Switch("B");
  ASSERT_TRUE(engine.scenes().LoadScene("C"));
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
  EXPECT_NE(engine.world().Find("InB"), nullptr);
  Step();
  EXPECT_EQ(engine.scenes().activeSceneName(), "C");
  EXPECT_EQ(engine.world().Find("InB"), nullptr);
  EXPECT_NE(engine.world().Find("InC"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressUpToNinetyPercentThenSwitches) {
  Switch("A");
  ww::GameObject* loader = engine.world().Find("Loader");
  engine.world().DontDestroyOnLoad(loader);  // so its routine can see the end
  auto* w = loader->GetComponent<Waiter>();
  for (int i = 0; i < 20 && engine.scenes().activeSceneName() != "B"; ++i) Step();
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
  ASSERT_FALSE(w->progress.empty());
  EXPECT_EQ(w->progress.front(), 0.f);
  for (size_t i = 1; i < w->progress.size(); ++i) EXPECT_GE(w->progress[i], w->progress[i - 1]);
  EXPECT_LE(w->progress.back(), 0.9f);
  Step();
  EXPECT_TRUE(w->resumed);
  EXPECT_EQ(w->op->progress(), 1.f);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  Switch("B");
  auto op = engine.scenes().LoadSceneAsync("A");
  op->allowSceneActivation = false;
  Step(30);
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.scenes().activeSceneName(), "A");
}

// A service with work asked for ahead of a switch, done when the test says so.
class BusyService : public ww::EngineService {
 public:
  const char* serviceName() const override { return "busy"; }
  bool preparing() const override { return busy; }
  bool busy = false;
};

TEST_F(Scenes, AsyncLoadWaitsForWhatServicesPrepareButNotForEver) {
  auto* busy = engine.AddService(std::make_unique<BusyService>());
  // Each load's first frame hands the scene's description to the preparers, once.
  static std::vector<std::string> asked;
  static bool added = ww::SceneManager::AddLoadPreparer(
      [](ww::Engine&, const std::string& scene, const ww::Json& d) { asked.push_back(scene + ":" + d.dump()); });
  ASSERT_TRUE(added);
  asked.clear();
  Switch("B");
  busy->busy = true;
  auto op = engine.scenes().LoadSceneAsync("A");
  Step(30);
  EXPECT_EQ(engine.scenes().activeSceneName(), "B") << "the switch waits while a service prepares";
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].substr(0, 2), "A:");
  EXPECT_NE(asked[0].find("Loader"), std::string::npos);
  busy->busy = false;
  Step();
  EXPECT_EQ(engine.scenes().activeSceneName(), "A");

  // A service that never finishes holds the switch no longer than the bound.
  Switch("B");
  busy->busy = true;
  engine.scenes().maxPrepareSeconds = 0;
  auto again = engine.scenes().LoadSceneAsync("A");
  for (int i = 0; i < 20 && !again->isDone(); ++i) Step();
  EXPECT_EQ(engine.scenes().activeSceneName(), "A");
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(Scenes, UnknownOrBrokenScenesKeepTheCurrentOne) {
  Switch("B");
  EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
  std::string err;
  EXPECT_FALSE(engine.scenes().SwitchNow("Broken", &err));
  EXPECT_NE(err.find("NoSuchThing"), std::string::npos) << err;
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
  EXPECT_NE(engine.world().Find("InB"), nullptr);
}

TEST_F(Scenes, NumberedScenesComeFromTheirFamilyFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ww-content-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/index.json")
      << R"({"scenes": {}, "families": [{"from": 1, "to": 170, "file": "battle.json"}]})";
  std::ofstream(dir / "scenes/battle.json") << R"({"objects": [{"name": "Battlefield"}]})";
  auto lib = std::make_unique<ww::ContentLibrary>(dir.string());
  std::vector<ww::DataProblem> problems;
  ASSERT_TRUE(lib->Open(problems));
  engine.SetContent(std::move(lib));
  for (const char* name : {"1", "37", "170"}) {
    Switch(name);
    EXPECT_EQ(engine.scenes().activeSceneName(), name);
    EXPECT_NE(engine.world().Find("Battlefield"), nullptr);
  }
  for (const char* name : {"0", "171", "037", "-5", "1a"}) EXPECT_FALSE(engine.scenes().HasScene(name)) << name;
  fs::remove_all(dir);
}

TEST_F(Scenes, AChangedSceneFileIsReadAgain) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ww-content-changed-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/index.json") << R"({"scenes": {"Field": "field.json", "Other": "other.json"}})";
  std::ofstream(dir / "scenes/other.json") << R"({"objects": [{"name": "Elsewhere"}]})";
  std::ofstream(dir / "scenes/field.json") << R"({"objects": [{"name": "Before"}]})";
  auto lib = std::make_unique<ww::ContentLibrary>(dir.string());
  std::vector<ww::DataProblem> problems;
  ASSERT_TRUE(lib->Open(problems));
  engine.SetContent(std::move(lib));
  Switch("Field");
  EXPECT_NE(engine.world().Find("Before"), nullptr);
  Switch("Other");
  std::ofstream(dir / "scenes/field.json") << R"({"objects": [{"name": "After, longer"}]})";
  Switch("Field");
  EXPECT_NE(engine.world().Find("After, longer"), nullptr);
  EXPECT_EQ(engine.world().Find("Before"), nullptr);
  fs::remove_all(dir);
}

TEST_F(Scenes, FieldsOfEveryKindLoadFromData) {
  AddScene("T", R"({"objects": [
    {"name": "Root", "layer": "Enemy", "tag": "Enemy", "position": [1, 2], "components": [
      {"type": "Typed", "count": 5, "ratio": 0.5, "flag": true, "text": "hi", "point": [3, 4], "tint": "#ff000080",
       "mood": "ANGRY", "stats": [{"health": 10, "speed": 1.5}], "other": {"ref": "Root/Child"},
       "waiter": {"ref": "Root/Child"}}],
     "children": [{"name": "Child", "components": [{"type": "Waiter"}]}]}]})");
  Switch("T");
  ww::GameObject* root = engine.world().Find("Root");
  ASSERT_NE(root, nullptr);
  auto* t = root->GetComponent<Typed>();
  EXPECT_EQ(root->layer, 9);
  EXPECT_EQ(root->tag, "Enemy");
  EXPECT_EQ(t->count, 5);
  EXPECT_TRUE(t->flag);
  EXPECT_EQ(t->text, "hi");
  EXPECT_EQ(t->point, (ww::Vec2{3, 4}));
  EXPECT_NEAR(t->tint.a, 128.f / 255.f, 1e-6);
  EXPECT_EQ(t->mood, Mood::ANGRY);
  ASSERT_EQ(t->stats.size(), 1u);
  EXPECT_EQ(t->stats[0].health, 10);
  EXPECT_EQ(t->other.get(), engine.world().FindByPath("Root/Child"));
  EXPECT_EQ(t->waiter.get(), engine.world().FindByPath("Root/Child")->GetComponent<Waiter>());
  // The registry writes them back in the same shapes.
  const ww::ComponentType* type = t->type();
  EXPECT_EQ(type->FindField("mood")->save(*t), "ANGRY");
  EXPECT_EQ(type->FindField("other")->save(*t), (ww::Json{{"ref", "Root/Child"}}));
}

TEST_F(Scenes, TemplateInstancesTakeOverrides) {
  AddTemplate(R"({"name": "Crate", "components": [{"type": "Typed", "count": 1}],
                  "children": [{"name": "Lid", "components": [{"type": "Typed", "count": 2}]}]})");
  AddScene("T", R"({"objects": [{"template": "Crate", "name": "Big", "position": [5, 0, 0],
      "override": [{"type": "Typed", "count": 10}, {"path": "Lid", "type": "Typed", "count": 20}]}]})");
  Switch("T");
  ww::GameObject* big = engine.world().Find("Big");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->GetComponent<Typed>()->count, 10);
  EXPECT_EQ(engine.world().FindByPath("Big/Lid")->GetComponent<Typed>()->count, 20);
  EXPECT_EQ(content().FindTemplate("Crate")->GetComponent<Typed>()->count, 1) << "the template is untouched";
}

TEST_F(Scenes, AComponentRegisteredUnderAnotherNameLoadsSavesAndCopiesItsPartsFields) {
  AddTemplate(R"({"name": "Holder", "components": [{"type": "OldHoldre", "mainTime": 3, "mainIcon": {"ref": "Holder/I"},
                   "A_Time": 25, "B_Time": 20, "B_Icon": {"ref": "Holder/I"}}],
                  "children": [{"name": "I"}]})");
  AddScene("T", R"({"objects": [{"template": "Holder", "name": "H1"}, {"template": "Holder", "name": "H2",
      "override": [{"type": "OldHoldre", "B_Time": 7}]}]})");
  Switch("T");
  const ww::GameObject* h1 = engine.world().Find("H1");
  const ww::GameObject* h2 = engine.world().Find("H2");
  ASSERT_NE(h1, nullptr);
  ASSERT_NE(h2, nullptr);
  const auto* a = h1->GetComponent<RenamedHolder>();
  const auto* b = h2->GetComponent<RenamedHolder>();
  EXPECT_EQ(a->main.time, 3);
  EXPECT_EQ(a->slots[0].time, 25);
  EXPECT_EQ(a->slots[1].time, 20);
  EXPECT_EQ(b->slots[1].time, 7) << "an override reaches an element's field";
  EXPECT_EQ(b->slots[0].time, 25);
  // References inside the parts point into each copy, not into the template.
  EXPECT_EQ(a->main.icon.get(), engine.world().FindByPath("H1/I"));
  EXPECT_EQ(a->slots[1].icon.get(), engine.world().FindByPath("H1/I"));
  EXPECT_EQ(b->slots[1].icon.get(), engine.world().FindByPath("H2/I"));
  EXPECT_EQ(a->slots[0].icon.get(), nullptr);
  // Data and the driver know the registered name only; the values write back under it.
  const ww::ComponentType* type = a->type();
  EXPECT_EQ(type->name, "OldHoldre");
  EXPECT_EQ(ww::ComponentRegistry::Get().Find("RenamedHolder"), nullptr);
  EXPECT_EQ(type->FindField("B_Time")->save(*b), 7);
  EXPECT_EQ(type->FindField("mainIcon")->save(*a), (ww::Json{{"ref", "H1/I"}}));
}

// Every kind of bad data names the file, the object, the component and the field.
struct BadCase {
  const char* what;
  const char* scene;
  const char* expectObject;
  const char* expectComponent;
  const char* expectField;
  const char* expectMessage;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }
};

class BadData : public wwtest::EngineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadData, IsReportedWithItsPlaceAndTheLoadFails) {
  const BadCase& c = GetParam();
  AddScene("Bad", c.scene);
  std::vector<ww::DataProblem> problems;
  EXPECT_FALSE(content().ValidateAll(problems));
  ASSERT_FALSE(problems.empty());
  const ww::DataProblem& p = problems.front();
  EXPECT_EQ(p.file, "<scene Bad>");
  EXPECT_EQ(p.object, c.expectObject);
  EXPECT_EQ(p.component, c.expectComponent);
  EXPECT_EQ(p.field, c.expectField);
  EXPECT_NE(p.message.find(c.expectMessage), std::string::npos) << p.ToString();
  std::string err;
  EXPECT_FALSE(engine.scenes().SwitchNow("Bad", &err));
  EXPECT_EQ(engine.world().objectCount(), 0u) << "nothing half-loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadData,
    ::testing::Values(
        BadCase{"unknown component",
                R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})", "A/B",
                "Nope", "", "unknown component type"},
        BadCase{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Typed", "cuont": 1}]}]})", "A",
                "Typed", "cuont", "unknown field"},
        BadCase{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Typed", "count": "five"}]}]})",
                "A", "Typed", "count", "expected an integer, got a text"},
        BadCase{"dangling reference",
                R"({"objects": [{"name": "A", "components": [{"type": "Typed", "other": {"ref": "A/Gone"}}]}]})", "A",
                "Typed", "other", "dangling reference to \"A/Gone\""},
        BadCase{"unknown template",
                R"({"objects": [{"name": "A", "components": [{"type": "Typed", "other": {"template": "Ghost"}}]}]})",
                "A", "Typed", "other", "unknown template"},
        BadCase{"reference to the wrong component",
                R"({"objects": [{"name": "A", "components": [{"type": "Typed", "waiter": {"ref": "A"}}]}]})", "A",
                "Typed", "waiter", "no component of the required type"},
        BadCase{
            "bad record field",
            R"({"objects": [{"name": "A", "components": [{"type": "Typed", "stats": [{"health": 1}, {"helth": 2}]}]}]})",
            "A", "Typed", "stats", "[1]: unknown field \"helth\""},
        BadCase{"unknown enum value",
                R"({"objects": [{"name": "A", "components": [{"type": "Typed", "mood": "SAD"}]}]})", "A", "Typed",
                "mood", "unknown value"},
        BadCase{"integer out of range",
                R"({"objects": [{"name": "A", "components": [{"type": "Typed", "count": 4294967296}]}]})", "A", "Typed",
                "count", "out of 32-bit range"},
        BadCase{"unknown object key", R"({"objects": [{"name": "A", "posiiton": [1, 2]}]})", "A", "", "posiiton",
                "unknown key"},
        BadCase{"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", "A", "", "layer",
                "unknown layer"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A required reference left null is a problem of the scene that leaves it, named by
// file, object and field; the scene still loads (in play the step is skipped).
struct RequiredCase {
  const char* what;
  const char* scene;
  const char* expectObject;  // "" = no problem expected
};

class RequiredReferences : public wwtest::EngineTest, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredReferences, AreReportedWhereAGameSceneLeavesThemNull) {
  const RequiredCase& c = GetParam();
  AddTemplate(R"({"name": "Kit", "components": [{"type": "Needy"}], "children": [{"name": "Fx"}]})");
  AddScene("S", c.scene);
  std::vector<ww::DataProblem> problems;
  const bool ok = content().ValidateAll(problems);
  std::string all;
  for (auto& p : problems) all += p.ToString() + "\n";
  if (*c.expectObject == 0) {
    EXPECT_TRUE(ok) << all;
    EXPECT_TRUE(problems.empty()) << all;
  } else {
    EXPECT_FALSE(ok);
    ASSERT_EQ(problems.size(), 1u) << all;
    const ww::DataProblem& p = problems.front();
    EXPECT_EQ(p.file, "<scene S>");
    EXPECT_EQ(p.object, c.expectObject);
    EXPECT_EQ(p.component, "Needy");
    EXPECT_EQ(p.field, "effect");
    EXPECT_NE(p.ToString().find("required reference is not set"), std::string::npos) << all;
    std::string err;
    EXPECT_TRUE(engine.scenes().SwitchNow("S", &err)) << err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredReferences,
    ::testing::Values(
        RequiredCase{"left out",
                     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Needy"}]}]}]})",
                     "A/B"},
        RequiredCase{
            "explicit null",
            R"({"objects": [{"name": "A", "components": [{"type": "Needy", "effect": null, "extra": {"ref": "A"}}]}]})",
            "A"},
        RequiredCase{"template instance without it", R"({"objects": [{"template": "Kit", "name": "K"}]})", "K"},
        RequiredCase{"set",
                     R"({"objects": [{"name": "A", "components": [{"type": "Needy", "effect": {"ref": "A"}}]}]})", ""},
        RequiredCase{
            "set by an override",
            R"({"objects": [{"template": "Kit", "override": [{"type": "Needy", "effect": {"ref": "./Fx"}}]}]})", ""},
        RequiredCase{"test fixture scene",
                     R"({"fixture": true, "objects": [{"name": "A", "components": [{"type": "Needy"}]}]})", ""}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(ContentFiles, UnreadableJsonAndDuplicateTemplatesAreReportedWithTheirFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ww-bad-" + std::to_string(::getpid()));
  fs::create_directories(dir / "templates");
  std::ofstream(dir / "templates/a.json") << R"({"name": "Same"})";
  std::ofstream(dir / "templates/b.json") << R"({"name": "Same"})";
  std::ofstream(dir / "templates/c.json") << R"({"name": "Broken", )";
  ww::Engine engine;
  ww::ContentLibrary lib(dir.string());
  std::vector<ww::DataProblem> problems;
  EXPECT_FALSE(lib.Open(problems));
  std::string all;
  for (auto& p : problems) all += p.ToString() + "\n";
  EXPECT_NE(all.find("c.json: not valid JSON"), std::string::npos) << all;
  EXPECT_NE(all.find("b.json: object \"Same\": template name already used"), std::string::npos) << all;
  fs::remove_all(dir);
}

}  // namespace
