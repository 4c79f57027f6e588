// The frame loop visits only components whose class overrides a hook, from lists kept
// beside the world's component list. These cases check that the lists never change
// what runs, or in which order, when components come, go or change state mid-pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace {

std::vector<std::string> g_log;

class OnlyUpdate : public ww::Component {
 public:
  std::string label = "U";
  std::function<void()> onUpdate;
  void Start() override { g_log.push_back(label + ".Start"); }
  void Update() override {
    g_log.push_back(label + ".Update");
    if (onUpdate) onUpdate();
  }
};
WW_COMPONENT(OnlyUpdate) { t.Field("label", &OnlyUpdate::label); }

class OnlyLate : public ww::Component {
 public:
  std::string label = "L";
  void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
};
WW_COMPONENT(OnlyLate) { t.Field("label", &OnlyLate::label); }

// Inherits its LateUpdate and adds a private FixedUpdate.
class DerivedLate : public OnlyLate {
 private:
  void FixedUpdate() override { g_log.push_back(label + ".FixedUpdate"); }
};

class NoHooks : public ww::Component {};

// Never registered: attached without its static type, so every hook is visited.
class Unregistered : public ww::Component {
 public:
  void Update() override { g_log.push_back("X.Update"); }
};

static_assert(ww::Component::HookMaskOf<NoHooks>() == 0);
static_assert(ww::Component::HookMaskOf<OnlyUpdate>() == ww::hooks::kUpdate);
static_assert(ww::Component::HookMaskOf<OnlyLate>() == ww::hooks::kLateUpdate);
static_assert(ww::Component::HookMaskOf<DerivedLate>() == (ww::hooks::kLateUpdate | ww::hooks::kFixedUpdate));

class FrameLists : public wwtest::EngineTest {
 protected:
  void SetUp() override { g_log.clear(); }
  template <class T>
  T* Add(const std::string& label) {
    T* c = engine.world().CreateObject(label)->AddComponent<T>();
    c->label = label;
    return c;
  }
  void Frame() {
    g_log.clear();
    Step();
  }
};

TEST_F(FrameLists, PassesKeepAttachOrderAcrossMixedHooks) {
  Add<OnlyUpdate>("A");
  Add<OnlyLate>("B");
  Add<OnlyUpdate>("C");
  Add<DerivedLate>("D");
  engine.world().CreateObject("E")->AddComponent<NoHooks>();
  Frame();
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"A.Start", "C.Start", "A.Update", "C.Update", "B.LateUpdate", "D.LateUpdate"}));
  g_log.clear();
  engine.Frame(0.02f);  // one fixed step, now that D has started
  EXPECT_EQ(g_log, (std::vector<std::string>{"D.FixedUpdate", "A.Update", "C.Update", "B.LateUpdate", "D.LateUpdate"}));
}

TEST_F(FrameLists, ChangesDuringAPassFollowTheFlags) {
  OnlyUpdate* a = Add<OnlyUpdate>("A");
  OnlyUpdate* b = Add<OnlyUpdate>("B");
  OnlyUpdate* c = Add<OnlyUpdate>("C");
  OnlyUpdate* d = Add<OnlyUpdate>("D");
  OnlyUpdate* f = Add<OnlyUpdate>("F");
  Step();
  // A disables B, destroys the component C and the object D, and adds E. B, C and E
  // miss this pass; D's object leaves only at the end of the frame.
  a->onUpdate = [&] {
    b->SetEnabled(false);
    engine.world().Destroy(c);
    engine.world().Destroy(d->gameObject());
    Add<OnlyUpdate>("E");
    a->onUpdate = nullptr;
  };
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "D.Update", "F.Update"}));
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"E.Start", "A.Update", "F.Update", "E.Update"}));
  // Enabled again, B keeps its place in the order.
  b->SetEnabled(true);
  f->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "B.Update", "E.Update"}));
}

TEST_F(FrameLists, LateStartersStartWhenEnabledOrActivated) {
  ww::GameObject* parent = engine.world().CreateObject("P");
  parent->SetActive(false);
  OnlyUpdate* a = Add<OnlyUpdate>("A");
  a->transform().SetParent(&parent->transform(), false);
  OnlyUpdate* b = Add<OnlyUpdate>("B");
  b->SetEnabled(false);
  Step(5);
  Frame();
  EXPECT_TRUE(g_log.empty());
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "A.Update"}));
  b->SetEnabled(true);
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"B.Start", "A.Update", "B.Update"}));
}

// The start pass runs when a never-started component may have become ready; objects whose
// components all started (a pool's, coming and going) do not call for it, and nothing that
// becomes ready is left out, whoever readies it and when.
TEST_F(FrameLists, EveryComponentThatBecomesReadyStartsOnce) {
  OnlyUpdate* a = Add<OnlyUpdate>("A");
  ww::GameObject* pooled = engine.world().CreateObject("Pooled");
  OnlyUpdate* p = pooled->AddComponent<OnlyUpdate>();
  p->label = "P";
  ww::GameObject* later = engine.world().CreateObject("Later");
  later->SetActive(false);
  OnlyUpdate* b = later->AddComponent<OnlyUpdate>();
  b->label = "B";
  OnlyUpdate* c = Add<OnlyUpdate>("C");
  c->SetEnabled(false);
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "P.Start", "A.Update", "P.Update"}));
  // The pool's object goes and comes back: it starts nothing again.
  pooled->SetActive(false);
  Frame();
  pooled->SetActive(true);
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "P.Update"}));
  // An update readies B (activated) and C (enabled): both start on the next frame, in order.
  a->onUpdate = [&] {
    later->SetActive(true);
    c->SetEnabled(true);
    pooled->SetActive(false);
    pooled->SetActive(true);
    a->onUpdate = nullptr;
  };
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "P.Update"}));
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"B.Start", "C.Start", "A.Update", "P.Update", "B.Update", "C.Update"}));
  // A start that readies a component further on starts it in the same pass; one before it
  // waits for the next frame.
  ww::GameObject* q = engine.world().CreateObject("Q");
  OnlyUpdate* early = q->AddComponent<OnlyUpdate>();
  early->label = "E";
  early->SetEnabled(false);
  class Opener : public ww::Component {
   public:
    std::function<void()> onStart;
    void Start() override { onStart(); }
  };
  Opener* opener = engine.world().CreateObject("O")->AddComponent<Opener>();
  ww::GameObject* far = engine.world().CreateObject("F");
  far->SetActive(false);
  OnlyUpdate* f = far->AddComponent<OnlyUpdate>();
  f->label = "F";
  opener->onStart = [&] {
    g_log.push_back("O.Start");
    early->SetEnabled(true);
    far->SetActive(true);
  };
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"O.Start", "F.Start", "A.Update", "P.Update", "B.Update", "C.Update",
                                             "F.Update"}));
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"E.Start", "A.Update", "P.Update", "B.Update", "C.Update", "E.Update",
                                             "F.Update"}));
}

// Freed objects leave every frame list their components are in, also when freeing them
// makes a destroy hook free another object at once.
TEST_F(FrameLists, FreedObjectsLeaveEveryListTheyWereIn) {
  OnlyUpdate* x = Add<OnlyUpdate>("X");
  Add<OnlyLate>("Y");
  DerivedLate* z = Add<DerivedLate>("Z");
  OnlyLate* w = Add<OnlyLate>("W");
  class Killer : public ww::Component {
   public:
    std::function<void()> onDestroy;
    void OnDestroy() override { onDestroy(); }
  };
  Killer* k = engine.world().CreateObject("K")->AddComponent<Killer>();
  k->onDestroy = [&] { engine.world().Destroy(w->gameObject()); };
  // Several frames, fixed steps among them; who ran, by name.
  auto run = [&] {
    g_log.clear();
    for (int i = 0; i < 4; ++i) engine.Frame(0.02f);
    std::string who;
    for (const std::string& e : g_log)
      if (who.find(e.substr(0, 1)) == std::string::npos) who += e.substr(0, 1);
    std::sort(who.begin(), who.end());
    return who;
  };
  // A destroyed object's components still run in the frame it is destroyed in; it is
  // freed at the end of that frame.
  auto destroy = [&](ww::GameObject* go) {
    engine.world().Destroy(go);
    engine.Frame(0.02f);
  };
  EXPECT_EQ(run(), "WXYZ");
  destroy(x->gameObject());
  EXPECT_EQ(run(), "WYZ");
  destroy(k->gameObject());  // takes W with it
  EXPECT_EQ(run(), "YZ");
  destroy(z->gameObject());
  EXPECT_EQ(run(), "Y");
  for (const std::string& e : g_log) EXPECT_EQ(e, "Y.LateUpdate");
}

TEST_F(FrameLists, ComponentsFromDataAndUnregisteredOnesAreVisited) {
  ww::GameObject* t = AddTemplate(R"({"name": "T", "components": [{"type": "OnlyLate", "label": "T"}]})");
  ww::GameObject* copy = engine.world().Instantiate(*t);
  copy->AttachComponent(std::make_unique<Unregistered>());
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"X.Update", "T.LateUpdate"}));
}

// Lookups are remembered per object; adding or destroying a component must refresh them.
TEST_F(FrameLists, ComponentLookupsFollowAddsAndRemovals) {
  ww::GameObject* go = engine.world().CreateObject("G");
  EXPECT_EQ(go->GetComponent<OnlyLate>(), nullptr);
  auto* first = go->AddComponent<DerivedLate>();
  EXPECT_EQ(go->GetComponent<OnlyLate>(), first);  // a derived class answers for its base
  auto* second = go->AddComponent<OnlyLate>();
  EXPECT_EQ(go->GetComponent<OnlyLate>(), first);
  engine.world().Destroy(first);
  EXPECT_EQ(go->GetComponent<OnlyLate>(), second);  // at once, before the end of the frame
  EXPECT_EQ(go->GetComponent<DerivedLate>(), nullptr);
  Step();
  EXPECT_EQ(go->GetComponent<OnlyLate>(), second);
  engine.world().Destroy(second);
  EXPECT_EQ(go->GetComponent<ww::Component>(), nullptr);
}

}  // namespace
