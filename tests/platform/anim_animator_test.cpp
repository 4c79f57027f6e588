/*
 * Checks how an Animator moves between states and fires clip events as frames pass. Controllers
 * come from JSON text, probe components on the same object record the events they receive, and the
 * tests compare those records and the current state name with what the data says. A test sets
 * parameters or calls Play, then steps the engine with Frames, where one frame is 1/60 s of game
 * time at time scale 1. Play and a controller swap take effect at once, while parameters act on
 * the next running frame. The time scale is engine-wide, so tests that pause set it back before
 * they expect movement.
 */
#include <gtest/gtest.h>

#include <functional>

#include "anim_fixture.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/time.h"

namespace ww {

// Records the animation events it receives.
class EventProbe : public Component {
 public:
  std::vector<double> hits;  // scaled game time of each Hit
  std::vector<int> values;
  // Lets a test change the animator or the object from inside an event.
  std::function<void()> onHit;
  // The time is stored before the callback runs, so a hit still counts when the callback switches
  // the object off.
  void Hit() {
    hits.push_back(Engine::current().time().time);
    if (onHit) onHit();
  }
  void HitWith(int v) { values.push_back(v); }
};
// The names given here are the ones the clip events in the JSON use as "operation"; the two have
// to stay the same for an event to arrive.
WW_COMPONENT(EventProbe) { t.Op("Hit", &EventProbe::Hit).Op("HitWith", &EventProbe::HitWith); }

// The relay pattern: the animator sits on a child (the figure), the logic on the
// parent; a component beside the animator names the operation and passes it up.
class HitRelay : public Component {
 public:
  // Looks one level up. Without a parent, or without a probe on it, the event is dropped quietly.
  void Hit() {
    if (auto* p = transform().parent())
      if (auto* probe = p->gameObject()->GetComponent<EventProbe>()) probe->Hit();
  }
};
WW_COMPONENT(HitRelay) { t.Op("Hit", &HitRelay::Hit); }

namespace {

// Idle (loop) <-> Walk on speed, any -> Attack on a trigger, Attack -> Idle at its end,
// any -> Die while isDead.
const char* kFigure = R"({
  "clips": [
    {"name": "T_Idle", "length": 1.0, "loop": true},
    {"name": "T_Walk", "length": 0.5, "loop": true, "events": [{"time": 0.1, "operation": "Hit"}]},
    {"name": "T_Attack", "length": 1.0, "events": [{"time": 0.4, "operation": "Hit"},
                                                  {"time": 0.6, "operation": "HitWith", "argument": 7}]},
    {"name": "T_Die", "length": 1.5},
    {"name": "T_DieRed", "length": 2.5},
    {"name": "T_AttackRed", "length": 0.8}
  ],
  "controllers": [{
    "name": "TestFigure",
    "parameters": [{"name": "attack", "type": "trigger"}, {"name": "isDead", "type": "bool"},
                   {"name": "speed", "type": "float"}, {"name": "combo", "type": "int", "default": 2}],
    "states": [{"name": "Idle", "clip": "T_Idle"}, {"name": "Walk", "clip": "T_Walk"},
               {"name": "Attack", "clip": "T_Attack"}, {"name": "Die", "clip": "T_Die"}],
    "defaultState": "Idle",
    "transitions": [
      {"from": "*", "to": "Die", "conditions": [{"parameter": "isDead", "value": true}]},
      {"from": "*", "to": "Attack", "conditions": [{"parameter": "attack"}]},
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "op": ">", "value": 0.1}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "op": "<", "value": 0.1}]},
      {"from": "Attack", "to": "Idle", "atEnd": true}
    ]
  }],
  "overrides": [{"name": "TestFigureRed", "base": "TestFigure",
                 "clips": {"T_Die": "T_DieRed", "T_Attack": "T_AttackRed"}}]
})";

// One object with a probe beside an animator that already runs TestFigure, so a test starts in
// Idle with the default parameters.
class AnimatorTest : public testing::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    // The data goes in before the controller is chosen by name below, since a name that is not
    // known leaves the animator uninitialised.
    AddAnimation(kFigure);
    go = engine.world().CreateObject("Figure");
    probe = go->AddComponent<EventProbe>();
    anim = go->AddComponent<Animator>();
    anim->SetRuntimeAnimatorController("TestFigure");
  }
  GameObject* go = nullptr;
  EventProbe* probe = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, EventFiresOnceOnTheFrameThatCrossesItsTimeAndNeverWhilePaused) {
  anim->Play("Attack", 0);
  double enteredAt = engine.time().time;
  std::vector<double> frameEnds;
  int firedAt = -1;
  // Of the 90 frames 65 run, about 1.08 s of game time, so Attack passes both its events and its
  // end.
  for (int i = 0; i < 90; ++i) {
    // A pause in the middle: time scale 0 for frames 5 to 29.
    Time::setTimeScale(i >= 5 && i < 30 ? 0.f : 1.f);
    // Comparing the count before and after a single frame tells which frame fired the event.
    size_t before = probe->hits.size();
    Frames(1);
    frameEnds.push_back(engine.time().time - enteredAt);
    if (probe->hits.size() != before) {
      // Scaled time at the end of the frame before, or 0 for the first. The event has to lie after
      // that and no later than this frame's end.
      double prev = frameEnds.size() > 1 ? frameEnds[frameEnds.size() - 2] : 0;
      EXPECT_LT(prev, 0.4);
      // The small tolerance allows for rounding in the sum of 24 frame steps.
      EXPECT_GE(frameEnds.back(), 0.4 - 1e-9);
      firedAt = i;
    }
  }
  ASSERT_EQ(probe->hits.size(), 1u);
  // 0.4 s of scaled time is 24 running frames; the 25 paused frames add none.
  EXPECT_EQ(firedAt, 24 + 25 - 1);
  // The 0.6 s event came once too, with the argument from the data.
  EXPECT_EQ(probe->values, (std::vector<int>{7}));
}

TEST_F(AnimatorTest, ZeroTimeScaleFreezesStateTimeEventsAndTransitions) {
  Time::setTimeScale(0);
  anim->Play("Attack", 0);
  // Set while time stands still: the condition holds for 120 frames and is still not acted on. The
  // first running frame then goes straight from Attack to Die.
  anim->SetBool("isDead", true);
  Frames(120);
  EXPECT_TRUE(probe->hits.empty());
  EXPECT_EQ(anim->currentStateName(), "Attack");
  EXPECT_FLOAT_EQ(anim->stateTime(), 0);
  Time::setTimeScale(1);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Die");
}

TEST_F(AnimatorTest, HalfTimeScaleDelaysTheEventInRealTime) {
  Time::setTimeScale(0.5f);
  anim->Play("Attack", 0);
  int frame = -1;
  for (int i = 1; i <= 120 && frame < 0; ++i) {
    Frames(1);
    if (!probe->hits.empty()) frame = i;
  }
  EXPECT_EQ(frame, 48);  // 0.4 s of game time = 0.8 s of frames
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerLoop) {
  anim->SetFloat("speed", 1);
  // The frame that takes the transition also advances the new state, which is why the 66 frames
  // below make 67. That is 1.117 s, just past the third event at 1.1 s.
  Frames(1);  // Idle -> Walk
  ASSERT_EQ(anim->currentStateName(), "Walk");
  Frames(66);  // Walk has run 67 frames: events at 0.1, 0.6 and 1.1 s
  EXPECT_EQ(probe->hits.size(), 3u);
}

// One row of the table: what to do to a freshly reset animator, how many frames to run, and the
// state it should then be in.
struct TransitionCase {
  const char* name;
  std::function<void(Animator&)> act;
  int frames;
  const char* expected;
};

TEST_F(AnimatorTest, TransitionsFollowTriggersBoolsFloatsAndClipEnds) {
  // The frame counts follow from the clip lengths. Attack lasts 1 s or 60 frames, so 62 see it
  // return to Idle; Die lasts 1.5 s or 90 frames, so 200 show that it neither leaves nor restarts
  // as another state. The speed condition is strict, so exactly 0.1 stays in Idle.
  const TransitionCase cases[] = {
      {"default state", [](Animator&) {}, 5, "Idle"},
      {"float above threshold", [](Animator& a) { a.SetFloat("speed", 2); }, 1, "Walk"},
      {"float at threshold stays", [](Animator& a) { a.SetFloat("speed", 0.1f); }, 3, "Idle"},
      {"trigger from any state", [](Animator& a) { a.SetTrigger("attack"); }, 1, "Attack"},
      {"clip end returns", [](Animator& a) { a.SetTrigger("attack"); }, 62, "Idle"},
      {"bool from any state", [](Animator& a) { a.SetBool("isDead", true); }, 1, "Die"},
      {"any-state does not re-enter itself", [](Animator& a) { a.SetBool("isDead", true); }, 200, "Die"},
      {"bool beats trigger (data order)",
       [](Animator& a) {
         // Both any-state conditions hold in the same frame. Die is listed first in kFigure and
         // wins, although the trigger was set first.
         a.SetTrigger("attack");
         a.SetBool("isDead", true);
       },
       1, "Die"},
      {"reset trigger cancels it",
       [](Animator& a) {
         a.SetTrigger("attack");
         a.ResetTrigger("attack");
       },
       3, "Idle"},
  };
  for (const auto& c : cases) {
    // One animator serves the whole table, so parameters and state left by the last case have to
    // go first; an isDead still true would pull the next case into Die.
    anim->Rebind();
    c.act(*anim);
    Frames(c.frames);
    EXPECT_EQ(anim->currentStateName(), c.expected) << c.name;
  }
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesItAndIsThenConsumed) {
  Time::setTimeScale(0);
  anim->SetTrigger("attack");  // set during a pause: kept
  Frames(30);
  // GetBool on a trigger tells whether it is still waiting to be used.
  EXPECT_TRUE(anim->GetBool("attack"));
  EXPECT_EQ(anim->currentStateName(), "Idle");
  Time::setTimeScale(1);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Attack");
  EXPECT_FALSE(anim->GetBool("attack"));
  // With the entering frame this is 31 frames, about 0.52 s: past the event at 0.4 s and short of
  // the clip's end.
  Frames(30);
  EXPECT_EQ(probe->hits.size(), 1u);  // not restarted by a stale trigger
}

TEST_F(AnimatorTest, PlayFromANormalisedTimeSkipsEarlierEvents) {
  // The second argument is a fraction of the clip, not seconds. Attack is 1 s long, so here the
  // two are the same number.
  anim->Play("Attack", 0.5f);
  Frames(20);  // clip time 0.5 .. 0.83: the 0.4 event is behind, the 0.6 one ahead
  EXPECT_TRUE(probe->hits.empty());
  EXPECT_EQ(probe->values, (std::vector<int>{7}));
  EXPECT_NEAR(anim->normalizedTime(), 0.5f + 20.f / 60, 1e-4);
}

TEST_F(AnimatorTest, RebindRestoresDefaultsAndUnknownParametersAreIgnored) {
  anim->SetInteger("combo", 5);
  anim->SetFloat("speed", 3);
  anim->SetBool("nothing", true);
  anim->SetTrigger("isDead");  // a trigger call on a bool sets it
  EXPECT_TRUE(anim->GetBool("isDead"));
  // Setting an unknown parameter does not create it, and reading one gives false.
  EXPECT_FALSE(anim->GetBool("nothing"));
  EXPECT_EQ(anim->GetInteger("combo"), 5);
  // This frame takes the animator into Die, so Rebind has a state to undo as well as parameters.
  Frames(1);
  anim->Rebind();
  EXPECT_EQ(anim->currentStateName(), "Idle");
  // The data gives combo a default of 2; speed and isDead have none there and return to 0 and
  // false.
  EXPECT_EQ(anim->GetInteger("combo"), 2);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0);
  EXPECT_FALSE(anim->GetBool("isDead"));
}

TEST_F(AnimatorTest, ClipLengthLookup) {
  EXPECT_FLOAT_EQ(anim->GetClipLength("T_Die"), 1.5f);
  // An unknown clip has length 0, which is no error.
  EXPECT_FLOAT_EQ(anim->GetClipLength("Missing"), 0);
  anim->SetRuntimeAnimatorController("TestFigureRed");
  EXPECT_FLOAT_EQ(anim->GetClipLength("T_DieRed"), 2.5f);
  EXPECT_FLOAT_EQ(anim->GetClipLength("T_Die"), 2.5f);   // by the base clip's name too
  EXPECT_FLOAT_EQ(anim->GetClipLength("T_Idle"), 1.0f);  // not replaced

  // A second animator without a controller, and then with an unknown one, must answer queries with
  // 0 or an empty name instead of failing.
  Animator* none = go->AddComponent<Animator>();
  EXPECT_FALSE(none->isInitialized());
  EXPECT_FLOAT_EQ(none->GetClipLength("T_Die"), 0);
  none->SetRuntimeAnimatorController("NoSuchController");
  EXPECT_FALSE(none->isInitialized());
  EXPECT_FLOAT_EQ(none->GetClipLength("T_Die"), 0);
  none->Advance(1);  // quietly nothing
  EXPECT_EQ(none->currentStateName(), "");
}

TEST_F(AnimatorTest, OverrideKeepsStatesAndSwapsClips) {
  anim->SetRuntimeAnimatorController("TestFigureRed");
  EXPECT_EQ(anim->runtimeAnimatorController(), "TestFigureRed");
  anim->SetTrigger("attack");
  Frames(1);
  ASSERT_EQ(anim->currentStateName(), "Attack");
  EXPECT_EQ(anim->currentClip()->name, "T_AttackRed");
  // Together with the entering frame this is 49 frames, about 0.817 s. The 1 s base clip would
  // still be playing, so being back in Idle shows that the replacement's length decides.
  Frames(48);  // the 0.8 s replacement clip ends, back to Idle
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_TRUE(probe->hits.empty());  // the replacement clip has no events
}

// The same names in another order, and the any-state transition listed after a
// state's own: names and transitions must be those of the controller in use.
const char* kReordered = R"({
  "clips": [{"name": "R_Walk", "length": 0.5, "loop": true}, {"name": "R_Die", "length": 1.5},
            {"name": "R_Idle", "length": 1.0, "loop": true}],
  "controllers": [{
    "name": "Reordered",
    "parameters": [{"name": "speed", "type": "float"}, {"name": "isDead", "type": "bool"}],
    "states": [{"name": "Walk", "clip": "R_Walk"}, {"name": "Die", "clip": "R_Die"}, {"name": "Idle", "clip": "R_Idle"}],
    "defaultState": "Idle",
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "op": ">", "value": 0.1}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "op": "<", "value": 0.1}]},
      {"from": "*", "to": "Die", "conditions": [{"parameter": "isDead", "value": true}]}
    ]
  }]
})";

TEST_F(AnimatorTest, NamesAndTransitionsFollowASwappedController) {
  AddAnimation(kReordered);
  anim->SetFloat("speed", 2);
  Frames(1);
  ASSERT_EQ(anim->currentStateName(), "Walk");
  // The swap enters the new default state without waiting for a frame. Idle is the first state in
  // TestFigure and the third here, and speed moves from third parameter to first, so a position
  // remembered from the old controller would name something else.
  anim->SetRuntimeAnimatorController("Reordered");
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0) << "parameters start over with the new controller";
  EXPECT_FALSE(anim->HasParameter("attack"));
  anim->SetFloat("speed", 2);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_EQ(anim->currentClip()->name, "R_Walk");
  // Any-state transitions are tried before the state's own, wherever they are listed.
  anim->Play("Idle");
  anim->SetBool("isDead", true);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Die");
  anim->SetBool("isDead", false);
  // Half of R_Walk's 0.5 s, hence the clip time of 0.25 s below.
  anim->Play("Walk", 0.5f);
  EXPECT_TRUE(anim->IsInState("Walk"));
  EXPECT_FLOAT_EQ(anim->clipTime(), 0.25f);
  // And back: the first controller's names and transitions again.
  anim->SetRuntimeAnimatorController("TestFigure");
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(anim->GetInteger("combo"), 2);
  anim->SetTrigger("attack");
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Attack");
}

TEST_F(AnimatorTest, EventsReachEveryComponentWithTheOperation) {
  EventProbe* second = go->AddComponent<EventProbe>();
  GameObject* child = engine.world().CreateObject("Child");
  child->transform().SetParent(&go->transform());
  EventProbe* onChild = child->AddComponent<EventProbe>();
  anim->Play("Attack");
  // Half a second, between the events at 0.4 s and 0.6 s, so one Hit is due.
  Frames(30);
  EXPECT_EQ(probe->hits.size(), 1u);
  EXPECT_EQ(second->hits.size(), 1u);
  EXPECT_TRUE(onChild->hits.empty());  // children need a relay of their own
}

TEST_F(AnimatorTest, ARelayBesideAChildsAnimatorPassesEventsToTheParent) {
  GameObject* enemy = engine.world().CreateObject("Enemy");
  auto* logic = enemy->AddComponent<EventProbe>();
  GameObject* body = engine.world().CreateObject("Body");
  body->transform().SetParent(&enemy->transform());
  // The relay has to sit on the animator's own object, as events do not climb to the parent by
  // themselves.
  body->AddComponent<HitRelay>();
  auto* bodyAnim = body->AddComponent<Animator>();
  bodyAnim->SetRuntimeAnimatorController("TestFigure");
  bodyAnim->Play("Attack");
  Frames(30);
  EXPECT_EQ(logic->hits.size(), 1u);
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheObjectOffStopsTheRest) {
  // The first probe was added before the second and hears the event first. Switching the object
  // off there must keep the same Hit from the second probe, and the later HitWith from both.
  probe->onHit = [this] { go->SetActive(false); };
  EventProbe* second = go->AddComponent<EventProbe>();
  anim->Play("Attack");
  Frames(60);
  EXPECT_EQ(probe->hits.size(), 1u);
  EXPECT_TRUE(second->hits.empty());
  EXPECT_TRUE(probe->values.empty());
}

TEST_F(AnimatorTest, AnEventThatChangesStateEndsTheOldClipsEvents) {
  // Leaves Attack at 0.4 s from inside its own event. The 60 frames would reach HitWith at 0.6 s,
  // so empty values show that the old clip's remaining events are dropped.
  probe->onHit = [this] { anim->Play("Idle"); };
  anim->Play("Attack");
  Frames(60);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_TRUE(probe->values.empty());
}

TEST_F(AnimatorTest, DisablingFreezesAndEnablingStartsOver) {
  anim->Play("Attack");
  Frames(10);
  anim->SetEnabled(false);
  // Attack stood at 10 frames, about 0.17 s. Another 60 would have passed the Hit at 0.4 s had the
  // animator kept running.
  Frames(60);
  EXPECT_TRUE(probe->hits.empty());
  anim->SetEnabled(true);
  EXPECT_EQ(anim->currentStateName(), "Idle");

  // With this flag the state and its time survive switching the object off and on, so Attack goes
  // on from 10 frames instead of starting over in Idle.
  anim->keepStateOnDisable = true;
  anim->Play("Attack");
  Frames(10);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "Attack");
  EXPECT_NEAR(anim->stateTime(), 10.f / 60, 1e-5);
}

TEST_F(AnimatorTest, CopiesStartFromTheDefaultState) {
  anim->Play("Attack");
  Frames(5);
  // The copy takes over the controller's name but not what is playing: the original is 5 frames
  // into Attack.
  GameObject* copy = engine.world().Instantiate(*go);
  Animator* a = copy->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->controller, "TestFigure");
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, OperationsAreReachableByName) {
  const ComponentType* t = anim->type();
  ASSERT_NE(t, nullptr);
  // The argument is passed as text. A trigger set this way still needs a frame to act, while Play
  // below changes the state at once.
  t->FindOperation("SetTrigger")->call(*anim, "attack");
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Attack");
  t->FindOperation("Play")->call(*anim, "Die");
  EXPECT_EQ(anim->currentStateName(), "Die");
}

}  // namespace
}  // namespace ww
