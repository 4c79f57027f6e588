/*
 * Pins down how objects, components and transforms behave in a live engine: the order of hooks and
 * phases, activation, copying, deferred destruction, cached world axes, lookups and scene changes.
 * Most cases work through a shared log: small components push a line for each hook, the test steps
 * the engine and then compares the whole log, so an extra or misplaced call fails as well as a
 * missing one. The log is global and is cleared before each test, and again inside a test wherever
 * set-up hooks would get in the way.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics_geometry.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace {

std::vector<std::string> g_log;
// Label for the next HookLog to be built. AddComponent runs Awake and OnEnable before it returns,
// so a label set on the returned component would come too late for those two lines.
std::string g_nextLabel;

// Logs every hook with its object's name.
class HookLog : public ww::Component {
 public:
  HookLog() : label(g_nextLabel) {}
  // A copy takes its label from the original and not from g_nextLabel, which is why instantiated
  // templates log under the label given in their data.
  HookLog(const HookLog&) = default;
  std::string label;
  void Awake() override { g_log.push_back(label + ".Awake"); }
  void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
  void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
  void Start() override { g_log.push_back(label + ".Start"); }
  void Update() override { g_log.push_back(label + ".Update"); }
  void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
  void FixedUpdate() override { g_log.push_back(label + ".FixedUpdate"); }
  void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};
// Registering the type and its label lets the JSON templates below create it by name and set the
// label.
WW_COMPONENT(HookLog) { t.Field("label", &HookLog::label); }

class RoutineInFrame : public ww::Component {
 public:
  void Start() override { StartCoroutine(Loop()); }
  // Waits before it logs, so the frame that starts the routine shows no line from it; the first
  // one comes in the next frame.
  ww::Routine Loop() {
    for (;;) {
      co_await ww::NextFrame{};
      g_log.push_back("routine");
    }
  }
};
WW_COMPONENT(RoutineInFrame) {}

class LogService : public ww::EngineService {
 public:
  const char* serviceName() const override { return "log"; }
  void OnFrameStart() override { g_log.push_back("service.FrameStart"); }
  void OnFixedStep(float) override { g_log.push_back("service.FixedStep"); }
  void OnDraw() override { g_log.push_back("service.Draw"); }
  void OnEndOfFrame() override { g_log.push_back("service.EndOfFrame"); }
};

// Holds references so that copying can be checked.
class Linker : public ww::Component {
 public:
  int value = 0;
  ww::Ref<ww::GameObject> target;
  ww::Ref<HookLog> log;
  std::vector<ww::Ref<ww::GameObject>> many;
};
WW_COMPONENT(Linker) {
  t.Field("value", &Linker::value)
      .Field("target", &Linker::target)
      .Field("log", &Linker::log)
      .Field("many", &Linker::many);
}

// For lookups by type name: a registered base, a class derived from it and a class
// the registry does not know.
class NamedBase : public ww::Component {};
WW_COMPONENT(NamedBase) {}
class NamedDerived : public NamedBase {};
WW_COMPONENT(NamedDerived) { t.Inherit<NamedBase>(); }
// Has no WW_COMPONENT, so a search by type name cannot find it even while it is attached.
class Unlisted : public ww::Component {};

// Destroys a component of another object when its own object is freed.
class DestroysOnDestroy : public ww::Component {
 public:
  ww::Ref<ww::Component> victim;
  void OnDestroy() override {
    // The reference tests false once its target is freed, so the check keeps a dead component from
    // being destroyed again. This call comes while the world is already freeing objects, which is
    // the situation the test is after.
    if (victim) ww::Engine::current().world().Destroy(victim.get());
  }
};

class ObjectModel : public wwtest::EngineTest {
 protected:
  void SetUp() override { g_log.clear(); }
  // Parents the object before adding the component, so that Awake and OnEnable already run in the
  // final hierarchy. The label is cleared afterwards so that a HookLog made elsewhere does not
  // inherit it. Without a parent the object stays at the root.
  ww::GameObject* MakeLogged(const std::string& label, ww::Transform* parent = nullptr) {
    ww::GameObject* go = engine.world().CreateObject(label);
    if (parent) go->transform().SetParent(parent, false);
    g_nextLabel = label;
    go->AddComponent<HookLog>();
    g_nextLabel.clear();
    return go;
  }
};

TEST_F(ObjectModel, FrameRunsPhasesInDocumentedOrder) {
  engine.AddService(std::make_unique<LogService>());
  ww::GameObject* go = engine.world().CreateObject("A");
  // The label arrives after Awake and OnEnable have logged without one; the clear below drops
  // those lines.
  go->AddComponent<HookLog>()->label = "A";
  go->AddComponent<RoutineInFrame>();
  g_log.clear();
  // 0.03 s: one fixed step is due in the first frame.
  engine.Frame(0.03f);
  engine.Frame(0.01f);  // no fixed step: 0.04 < 0.02 * 2 + ... is due only at 0.04
  // A fixed step is 0.02 s. The first frame uses that much of its 0.03 s and carries 0.01 s over;
  // the second adds 0.01 s, which makes another whole step. The component's FixedUpdate comes
  // before the service's step, and the routine resumes between Update and LateUpdate.
  std::vector<std::string> expected = {
      // a component's first FixedUpdate comes after its Start
      "service.FrameStart", "service.FixedStep", "A.Start", "A.Update", "A.LateUpdate", "service.Draw",
      "service.EndOfFrame",
      // second frame: 0.04 s reached, one more fixed step; the routine started in Start resumes
      "service.FrameStart", "A.FixedUpdate", "service.FixedStep", "A.Update", "routine", "A.LateUpdate", "service.Draw",
      "service.EndOfFrame"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(ObjectModel, FirstFrameSkipsFixedUpdateBeforeStartAndTimeScaleZeroRunsNoFixedStep) {
  ww::GameObject* go = MakeLogged("A");
  (void)go;
  // With the scale at zero, scaled time stands still, so no fixed step falls due however long the
  // frame is. Start, Update and LateUpdate still run, and unscaled time still moves on by the full
  // 0.1 s.
  engine.time().timeScale = 0;
  g_log.clear();
  engine.Frame(0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
  EXPECT_EQ(engine.time().time, 0);
  EXPECT_FLOAT_EQ(float(engine.time().unscaledTime), 0.1f);
}

TEST_F(ObjectModel, CreationHooksRunAtOnceAndStartBeforeFirstUpdate) {
  MakeLogged("A");
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  g_log.clear();
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(ObjectModel, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  ww::GameObject* go = engine.world().CreateObject("A");
  // On an inactive object Awake is held back, which leaves time to set the label and disable the
  // component before any hook runs. Activation then brings Awake alone, as OnEnable and Start also
  // need the component to be enabled.
  go->SetActive(false);
  auto* h = go->AddComponent<HookLog>();
  h->label = "A";
  h->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake"}));
  Step();
  EXPECT_EQ(g_log.size(), 1u);
  h->SetEnabled(true);
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(ObjectModel, ActivationFollowsParents) {
  ww::GameObject* parent = MakeLogged("P");
  ww::GameObject* child = MakeLogged("C", &parent->transform());
  g_log.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(g_log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
  g_log.clear();
  // The child's own flag is now off, so the parent's return enables only P. An object counts as
  // active only while it and its parents are all active; the last two lines switch the child's
  // flag back on to show it.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"P.OnEnable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  child->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(ObjectModel, InstantiateDeepCopiesAndRemapsReferencesInsideTheCopy) {
  ww::GameObject* outside = engine.world().CreateObject("Outside");
  // The path ./Head is taken from the object that holds the Linker. The same path fills a
  // reference to an object and one to a component, the latter with the HookLog on Head. The null
  // entry keeps its place in the list as an empty reference.
  AddTemplate(R"({"name": "Unit", "components": [
      {"type": "Linker", "value": 7, "target": {"ref": "./Head"}, "log": {"ref": "./Head"},
       "many": [{"ref": "./Head"}, null]}],
    "children": [{"name": "Head", "components": [{"type": "HookLog", "label": "head"}]}]})");
  ww::GameObject* tmpl = content().FindTemplate("Unit");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_TRUE(g_log.empty()) << "templates never run hooks";

  ww::GameObject* a = engine.world().Instantiate(*tmpl, ww::Vec3{1, 2, 0}, ww::Quat::Identity());
  ww::GameObject* b = engine.world().Instantiate(*tmpl);
  EXPECT_EQ(a->name, "Unit(Clone)");
  EXPECT_EQ(a->transform().GetChild(0)->gameObject()->name, "Head");
  EXPECT_EQ(a->transform().position(), (ww::Vec3{1, 2, 0}));
  auto* la = a->GetComponent<Linker>();
  auto* lb = b->GetComponent<Linker>();
  EXPECT_EQ(la->value, 7);
  // Each copy must point at its own Head. A reference left on the template's Head, or on the other
  // copy's, would fail here.
  EXPECT_EQ(la->target.get(), a->transform().GetChild(0)->gameObject());
  EXPECT_EQ(lb->target.get(), b->transform().GetChild(0)->gameObject());
  EXPECT_EQ(la->log.get(), a->transform().GetChild(0)->gameObject()->GetComponent<HookLog>());
  EXPECT_EQ(la->many[0].get(), la->target.get());
  EXPECT_FALSE(la->many[1]);
  // Two copies were made, so the hooks of Head appear twice; looking up the template itself added
  // none.
  EXPECT_EQ(g_log, (std::vector<std::string>{"head.Awake", "head.OnEnable", "head.Awake", "head.OnEnable"}));

  // A copy of a live object keeps references that point outside the copied tree.
  la->target = outside;
  ww::GameObject* c = engine.world().Instantiate(*a);
  EXPECT_EQ(c->name, "Unit(Clone)(Clone)");
  EXPECT_EQ(c->GetComponent<Linker>()->target.get(), outside);
}

TEST_F(ObjectModel, InactiveTemplateCopyWaitsForActivation) {
  AddTemplate(R"({"name": "Sleeper", "active": false, "components": [{"type": "HookLog", "label": "s"}]})");
  ww::GameObject* copy = engine.world().Instantiate(*content().FindTemplate("Sleeper"));
  EXPECT_TRUE(g_log.empty());
  copy->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(ObjectModel, DestructionIsDeferredToTheEndOfTheFrame) {
  ww::GameObject* go = MakeLogged("A");
  ww::GameObject* child = MakeLogged("C", &go->transform());
  // These references do not keep their targets alive: they test false once the object or component
  // is freed, which is how the test sees the moment of freeing.
  ww::Ref<ww::GameObject> ref = go;
  ww::Ref<HookLog> childLog = child->GetComponent<HookLog>();
  Step();
  g_log.clear();
  engine.world().Destroy(go);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childLog);
  // Destroy does not silence the object: it still gets a full frame of updates. Only then do the
  // closing hooks run, parent before child, with both OnDisable calls ahead of the first
  // OnDestroy.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"A.FixedUpdate", "C.FixedUpdate", "A.Update", "C.Update", "A.LateUpdate",
                                      "C.LateUpdate", "A.OnDisable", "C.OnDisable", "A.OnDestroy", "C.OnDestroy"}));
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(ObjectModel, ComponentsDestroyedAloneOrWhileObjectsAreFreedGetTheirHook) {
  ww::GameObject* keep = MakeLogged("K");
  ww::GameObject* doomed = engine.world().CreateObject("D");
  auto* killer = doomed->AddComponent<DestroysOnDestroy>();
  killer->victim = keep->GetComponent<HookLog>();
  Step();
  // Only a whole object goes; its OnDestroy takes a component of a kept object along.
  g_log.clear();
  engine.world().Destroy(doomed);
  // One step must be enough for both removals: the freeing of D calls its OnDestroy, which
  // destroys the component on K, and that one must also get its hook and leave K's list before the
  // step returns.
  Step();
  EXPECT_EQ(keep->GetComponent<HookLog>(), nullptr);
  EXPECT_EQ(keep->components().size(), 0u);
  EXPECT_EQ(g_log.back(), "K.OnDestroy");
  // And a component alone, on a later frame.
  g_nextLabel = "L";
  auto* alone = keep->AddComponent<HookLog>();
  g_nextLabel.clear();
  Step();
  g_log.clear();
  engine.world().Destroy(alone);
  Step();
  EXPECT_EQ(keep->components().size(), 0u);
  // Unlike the components of a destroyed object, a component destroyed alone gets no further
  // Update: the step that frees it logs only the two closing hooks.
  EXPECT_EQ(g_log, (std::vector<std::string>{"L.OnDisable", "L.OnDestroy"}));
}

TEST_F(ObjectModel, DelayedDestroyWaitsScaledTime) {
  ww::Ref<ww::GameObject> ref = engine.world().CreateObject("A");
  engine.world().Destroy(ref.get(), 0.5f);
  // The two times lie on either side of the 0.5 s delay, with a margin because time moves in whole
  // frames.
  StepUntil(0.45);
  EXPECT_TRUE(ref);
  StepUntil(0.51);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, MirroredParentFlipsChildrenAndAxes) {
  ww::GameObject* p = engine.world().CreateObject("P");
  ww::GameObject* c = engine.world().CreateObject("C");
  c->transform().SetParent(&p->transform(), false);
  c->transform().setLocalPosition({2, 1, 0});
  p->transform().setPosition({10, 0, 0});
  // Half a turn about y negates x and leaves y alone, so the child's local (2, 1) under a parent
  // at x = 10 lands at x = 10 - 2 = 8, y = 1.
  p->transform().setEulerAngles({0, 180, 0});
  EXPECT_NEAR(c->transform().position().x, 8, 1e-5);
  EXPECT_NEAR(c->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(p->transform().right().x, -1, 1e-5);
  EXPECT_NEAR(c->transform().eulerAngles().y, 180, 1e-3);
  EXPECT_NEAR(p->transform().up().y, 1, 1e-5);
  // A 90 degree turn about z turns right into up.
  p->transform().setEulerAngles({0, 0, 90});
  EXPECT_NEAR(p->transform().right().y, 1, 1e-5);
  EXPECT_NEAR(p->transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(ObjectModel, ReparentingCanKeepTheWorldPosition) {
  ww::GameObject* p = engine.world().CreateObject("P");
  p->transform().setPosition({5, 5, 0});
  p->transform().setLocalScale({2, 2, 1});
  ww::GameObject* c = engine.world().CreateObject("C");
  c->transform().setPosition({1, 1, 0});
  // Keeping the world position means solving for the local one: (1 - 5) / 2 = -2.
  c->transform().SetParent(&p->transform(), true);
  EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
  EXPECT_NEAR(c->transform().localPosition().x, -2, 1e-5);
  ww::GameObject* d = engine.world().CreateObject("D");
  d->transform().setPosition({1, 1, 0});
  // Here the local position is kept instead, so the object moves in the world: 5 + 2 * 1 = 7.
  d->transform().SetParent(&p->transform(), false);
  EXPECT_NEAR(d->transform().position().x, 7, 1e-5);
}

// The world axes a transform keeps must be exactly those of a fresh copy of its chain
// after any change above it; the cases first ask for them, so a stale answer shows.
TEST_F(ObjectModel, WorldAxesFollowEveryChangeAboveThem) {
  // g is the parent of p and p the parent of c, whose axes are checked. other is a separate root
  // that serves as a new parent.
  struct Chain {
    ww::Transform *g, *p, *c, *other;
  };
  struct Case {
    const char* name;
    std::function<void(Chain&)> change;
  };
  // Each change must reach c, from one or two levels up or through c's own parent link. A new way
  // of changing a transform belongs in this list, since forgetting to refresh the axes below it
  // shows up nowhere else in this test.
  const std::vector<Case> cases = {
      {"move grandparent",
       [](Chain& k) {
         k.g->setLocalPosition({3, -2, 0});
       }},
      {"move grandparent in the world",
       [](Chain& k) {
         k.g->Translate({0.5f, 4, 0});
       }},
      {"rotate grandparent",
       [](Chain& k) {
         k.g->setLocalRotation(ww::Quat::Euler({0, 0, 30}));
       }},
      {"turn grandparent about y",
       [](Chain& k) {
         k.g->setLocalEulerAngles({0, 180, 0});
       }},
      {"rotate grandparent by a delta",
       [](Chain& k) {
         k.g->Rotate({0, 0, 15});
       }},
      {"rotate parent in the world",
       [](Chain& k) {
         k.p->setRotation(ww::Quat::Euler({0, 0, -40}));
       }},
      {"scale parent",
       [](Chain& k) {
         k.p->setLocalScale({2, 0.5f, 1});
       }},
      {"move parent in the world",
       [](Chain& k) {
         k.p->setPosition({-7, 1, 0});
       }},
      {"reparent parent, world kept", [](Chain& k) { k.p->SetParent(k.other, true); }},
      {"reparent parent, local kept", [](Chain& k) { k.p->SetParent(k.other, false); }},
      {"parent to the root", [](Chain& k) { k.p->SetParent(nullptr, false); }},
      {"child to the root, world kept", [](Chain& k) { k.c->SetParent(nullptr, true); }},
      {"move the new grandparent",
       [](Chain& k) {
         // The reparenting alone would already make the axes of c stale. Asking for them again
         // stores a fresh answer under the new parent, so that the move after it has something to
         // invalidate.
         k.p->SetParent(k.other, false);
         (void)ww::Affine2::Of(*k.c);
         k.other->setLocalPosition({0, 9, 0});
       }},
      {"move the old grandparent after reparenting",
       [](Chain& k) {
         // The opposite check: once p has left g, moving g must not affect c, even though c's axes
         // were worked out under g before.
         k.p->SetParent(k.other, false);
         (void)ww::Affine2::Of(*k.c);
         k.g->setLocalPosition({0, 9, 0});
       }},
  };
  auto make = [&](const char* n, ww::Transform* parent, ww::Vec3 pos, float turn, ww::Vec3 scale) {
    ww::Transform& t = engine.world().CreateObject(n)->transform();
    if (parent) t.SetParent(parent, false);
    t.setLocalPosition(pos);
    t.setLocalEulerAngles({0, 0, turn});
    t.setLocalScale(scale);
    return &t;
  };
  // A fresh chain with the same local values, whose axes nothing cached yet.
  std::function<ww::Transform*(const ww::Transform&)> copyChain = [&](const ww::Transform& t) {
    // Builds the chain from the root down, because each copy needs its parent first. It calls
    // itself, which is why it is held in a named std::function.
    ww::Transform* parent = t.parent() ? copyChain(*t.parent()) : nullptr;
    ww::Transform& n = engine.world().CreateObject("copy")->transform();
    if (parent) n.SetParent(parent, false);
    n.setLocalPosition(t.localPosition());
    // Copies the quaternion and not Euler angles: a conversion there and back could change the
    // last bits, and the comparison below is exact.
    n.setLocalRotation(t.localRotation());
    n.setLocalScale(t.localScale());
    return &n;
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Chain k;
    // The turns differ and some scales are uneven, so a step left out or applied in the wrong
    // order changes the result and does not cancel out.
    k.g = make("G", nullptr, {1, 2, 0}, 10, {1, 1, 1});
    k.p = make("P", k.g, {4, 0, 0}, 25, {1.5f, 1.5f, 1});
    k.c = make("C", k.p, {0, 3, 0}, -5, {1, 2, 1});
    k.other = make("O", nullptr, {-3, 5, 0}, 60, {0.5f, 0.5f, 1});
    // Fills the remembered axes of the whole chain before the change. Without this the first
    // request would come after it, and a missing refresh would go unseen.
    for (ww::Transform* t : {k.g, k.p, k.c, k.other}) (void)ww::Affine2::Of(*t);
    tc.change(k);
    const ww::Transform::WorldAxes& got = k.c->worldAxes();
    const ww::Transform::WorldAxes& want = copyChain(*k.c)->worldAxes();
    // Compares bytes, with no tolerance: the remembered axes must come from the same arithmetic on
    // the same local values as the fresh chain.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
        << "origin " << got.origin.x << "," << got.origin.y << " want " << want.origin.x << "," << want.origin.y;
    // The byte comparison would also pass if both chains were wrong in the same way, so the origin
    // is checked against position() too.
    EXPECT_NEAR(got.origin.x, k.c->position().x, 1e-4);
    EXPECT_NEAR(got.origin.y, k.c->position().y, 1e-4);
    // Frees both chains, after which the pointers in k are dead; the next case builds its own.
    engine.world().DestroyEverything();
  }
}

TEST_F(ObjectModel, ACopiedTreeKeepsNoWorldAxesOfTheOriginal) {
  ww::GameObject* root = engine.world().CreateObject("R");
  ww::GameObject* leaf = engine.world().CreateObject("L");
  leaf->transform().SetParent(&root->transform(), false);
  leaf->transform().setLocalPosition({1, 0, 0});
  root->transform().setPosition({5, 0, 0});
  // This read makes the original remember its axes (5 + 1 = 6) before it is copied. A copy that
  // carried the answer along would report 6 where -10 + 1 = -9 is due.
  EXPECT_FLOAT_EQ(leaf->transform().worldAxes().origin.x, 6);
  ww::GameObject* copy = engine.world().Instantiate(*root, ww::Vec3{-10, 0, 0}, ww::Quat{});
  ww::Transform* copiedLeaf = copy->transform().Find("L");
  ASSERT_NE(copiedLeaf, nullptr);
  EXPECT_FLOAT_EQ(copiedLeaf->worldAxes().origin.x, -9);
  // Scaling the copy's root doubles the local offset of its leaf: -10 + 2 * 1 = -8. The original
  // must still give 6, so the two trees share nothing here.
  copy->transform().setLocalScale({2, 2, 1});
  EXPECT_FLOAT_EQ(copiedLeaf->worldAxes().origin.x, -8);
  EXPECT_FLOAT_EQ(leaf->transform().worldAxes().origin.x, 6);
}

TEST_F(ObjectModel, LookupByTypeNameMatchesTheClassOrARegisteredBase) {
  ww::GameObject* go = engine.world().CreateObject("Holder");
  go->AddComponent<Unlisted>();
  auto* derived = go->AddComponent<NamedDerived>();
  struct Case {
    const char* typeName;
    ww::Component* want;
  };
  // NamedBase finds the derived component through its registered base. Unlisted gives null
  // although such a component is attached, and an empty name is simply not found. Each name is
  // asked for twice so that a remembered answer, including a null one, is checked as well.
  for (const Case& c : {Case{"NamedDerived", derived}, Case{"NamedBase", derived}, Case{"Unlisted", nullptr},
                        Case{"NoSuchType", nullptr}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.typeName);
    EXPECT_EQ(go->GetComponentByTypeName(c.typeName), c.want);
    EXPECT_EQ(go->GetComponentByTypeName(c.typeName), c.want) << "asked again";
  }
  // An exact match comes before a derived one, whatever the order of the components.
  auto* base = go->AddComponent<NamedBase>();
  EXPECT_EQ(go->GetComponentByTypeName("NamedBase"), base);
  ASSERT_NE(derived->type(), nullptr);
  EXPECT_EQ(derived->type()->name, "NamedDerived");
  engine.world().Destroy(base);
  engine.Step(1);
  EXPECT_EQ(go->GetComponentByTypeName("NamedBase"), derived) << "a destroyed component is not found";
}

TEST_F(ObjectModel, ComponentLookupsReachChildrenParentsAndInterfaces) {
  struct Marker {
    virtual ~Marker() = default;
  };
  ww::GameObject* root = MakeLogged("R");
  ww::GameObject* mid = engine.world().CreateObject("M");
  mid->transform().SetParent(&root->transform(), false);
  ww::GameObject* leaf = MakeLogged("L", &mid->transform());
  // The search upwards begins at the object itself, so leaf finds its own component, while mid has
  // none and gets the one on root. The search downwards counts root too, hence 2.
  EXPECT_EQ(leaf->GetComponentInParent<HookLog>(), leaf->GetComponent<HookLog>());
  EXPECT_EQ(mid->GetComponentInParent<HookLog>(), root->GetComponent<HookLog>());
  EXPECT_EQ(root->GetComponentsInChildren<HookLog>().size(), 2u);
  // Inactive objects drop out of the search through children unless true is passed, and out of the
  // world-wide search. FindByPath still reaches leaf, but Find does not.
  leaf->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<HookLog>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<HookLog>(true).size(), 2u);
  EXPECT_EQ(engine.world().FindObjectsOfType<HookLog>().size(), 1u);
  EXPECT_EQ(engine.world().FindByPath("R/M/L"), leaf);
  EXPECT_EQ(engine.world().Find("L"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(leaf->Path(), "R/M/L");
}

TEST_F(ObjectModel, SurvivorsOutliveSceneChanges) {
  AddScene("One", R"({"objects": [{"name": "Keeper"}, {"name": "Local"}]})");
  AddScene("Two", R"({"objects": [{"name": "Other"}]})");
  Switch("One");
  // Must come before the switch, which frees the objects of scene One that were not marked. Keeper
  // then lives on beside the objects of scene Two.
  engine.world().DontDestroyOnLoad(engine.world().Find("Keeper"));
  Switch("Two");
  EXPECT_NE(engine.world().Find("Keeper"), nullptr);
  EXPECT_EQ(engine.world().Find("Local"), nullptr);
  EXPECT_NE(engine.world().Find("Other"), nullptr);
}

}  // namespace
