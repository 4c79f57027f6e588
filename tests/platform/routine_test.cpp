/*
 * Exercises coroutines, delayed calls and frame time by stepping an engine frame by frame.
 * WaveTimer holds the sample routines, which report through its fields or through pointers to the
 * tests' locals. The tests start them on that component, advance time and compare what was
 * reported, including after a stop, a deactivation or a destruction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace {

// A spawner-like routine: waits, then five copies 0.1 s apart plus a rate.
class WaveTimer : public ww::Component {
 public:
  std::vector<double> spawned;
  double started = -1;
  ww::Routine Waves(float waveWait, float groupWait, int count, float rate) {
    // Runs inside StartCoroutine, before the first wait, so the spawn times below are measured
    // from the moment of the start.
    started = ww::Engine::current().time().time;
    co_await ww::WaitForSeconds(waveWait);
    co_await ww::WaitForSeconds(groupWait);
    for (int k = 0; k < count; ++k) {
      co_await ww::WaitForSeconds(0.1f);
      spawned.push_back(ww::Engine::current().time().time - started);
      // Each copy costs 0.1 s plus the rate, and this wait also follows the last copy, so the
      // routine outlives its final spawn by one rate.
      co_await ww::WaitForSeconds(rate);
    }
  }
  ww::Routine Nested(std::vector<int>* out) {
    out->push_back(1);
    co_await Inner(out, 2);
    out->push_back(4);
  }
  ww::Routine Inner(std::vector<int>* out, int v) {
    out->push_back(v);
    co_await ww::NextFrame{};
    out->push_back(v + 1);
  }
  ww::Routine Ticks(int* counter) {
    for (;;) {
      // Counts before waiting, so starting the routine already adds one. The loop has no exit of
      // its own; it ends only when it is stopped from outside.
      ++*counter;
      co_await ww::NextFrame{};
    }
  }
  // The pointer is kept in the coroutine across the wait, so the variable behind it must live
  // until the routine has finished or been stopped.
  ww::Routine RealTime(bool* done, float s) {
    co_await ww::WaitForSecondsRealtime(s);
    *done = true;
  }
  ww::Routine ZeroWait(int64_t* frame) {
    co_await ww::WaitForSeconds(0);
    *frame = ww::Time::frameCount();
  }
  void Bump() { ++bumps; }
  int bumps = 0;
};
// Registers the name under which Invoke("Bump", ...) finds the method.
WW_COMPONENT(WaveTimer) { t.Op("Bump", &WaveTimer::Bump); }

// Shows the value a countdown displays: Update runs after the frame's time advanced.
class Countdown : public ww::Component {
 public:
  float timer = 25;
  std::vector<float> shown;
  void Update() override {
    timer -= ww::Time::deltaTime();
    shown.push_back(timer);
  }
};
WW_COMPONENT(Countdown) {}

class Routines : public wwtest::EngineTest {
 protected:
  WaveTimer* timer = engine.world().CreateObject("T")->AddComponent<WaveTimer>();
};

TEST_F(Routines, SpawnTimelineLandsOnTheExpectedSeconds) {
  timer->StartCoroutine(timer->Waves(3, 3, 5, 1));
  StepUntil(12);
  ASSERT_EQ(timer->spawned.size(), 5u);
  // The first spawn is at 3 + 3 + 0.1 = 6.1 s and the others follow 1.1 s apart. At 60 frames a
  // second these waits are whole numbers of frames (0.1 s is six), so resuming even one frame late
  // would miss the tolerance.
  const double expected[] = {6.1, 7.2, 8.3, 9.4, 10.5};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(timer->spawned[i], expected[i], 1e-4) << i;
}

TEST_F(Routines, PauseFreezesScaledWaitsButNotRealTimeWaits) {
  bool real = false;
  timer->StartCoroutine(timer->Waves(1, 0, 1, 0));
  timer->StartCoroutine(timer->RealTime(&real, 0.5f));
  engine.time().timeScale = 0;
  // 120 frames are two seconds of real time, well past the 0.5 s real-time wait, while scaled time
  // stands still.
  Step(120);
  EXPECT_TRUE(timer->spawned.empty());
  EXPECT_TRUE(real);
  engine.time().timeScale = 1;
  Step(70);
  EXPECT_EQ(timer->spawned.size(), 1u);
}

TEST_F(Routines, DoubleSpeedHalvesTheWallTime) {
  engine.time().timeScale = 2;
  timer->StartCoroutine(timer->Waves(1, 0, 1, 0));
  Step(32);  // 1.1 s of scaled time takes 33 frames at 2x
  EXPECT_TRUE(timer->spawned.empty());
  Step(2);
  EXPECT_EQ(timer->spawned.size(), 1u);
}

TEST_F(Routines, RoutineRunsAtOnceToItsFirstWaitAndNestedRoutinesResumeTheirParent) {
  std::vector<int> out;
  timer->StartCoroutine(timer->Nested(&out));
  // The inner routine starts within the parent's co_await and runs to its own wait, hence 2
  // already. In the next frame it adds 3 and finishes, and the parent goes on to 4 in that same
  // frame.
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
  Step();
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Routines, ZeroWaitResumesOnTheNextFrame) {
  int64_t frame = -1;
  int64_t startFrame = engine.time().frameCount;
  timer->StartCoroutine(timer->ZeroWait(&frame));
  EXPECT_EQ(frame, -1);
  Step();
  EXPECT_EQ(frame, startFrame + 1);
}

TEST_F(Routines, StopOneStopAllAndDeactivationEndRoutines) {
  int a = 0, b = 0;
  ww::RoutineHandle ha = timer->StartCoroutine(timer->Ticks(&a));
  timer->StartCoroutine(timer->Ticks(&b));
  Step(2);
  // One count at the start plus one for each of two frames.
  EXPECT_EQ(a, 3);
  timer->StopCoroutine(ha);
  Step(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  timer->gameObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(b, 5);
  timer->gameObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(b, 5) << "reactivation does not restart routines";
  EXPECT_FALSE(timer->StartCoroutine(ww::Routine{}));
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
  int a = 0;
  timer->gameObject()->SetActive(false);
  // Calling Ticks only creates the routine; its body waits for StartCoroutine, which refuses here,
  // so not even the first count happens.
  EXPECT_FALSE(timer->StartCoroutine(timer->Ticks(&a)));
  EXPECT_EQ(a, 0);
}

TEST_F(Routines, DestroyedOwnersRoutineNeverRunsAgain) {
  int a = 0;
  timer->StartCoroutine(timer->Ticks(&a));
  engine.world().Destroy(timer->gameObject());
  Step(3);  // the sanitizer build catches any touch of the freed component
  // One count comes from the start and one from the first step, because Destroy does not remove
  // the object at once and the routine gets a last turn.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(Routines, InvokeFiresOnceAfterItsDelayAndCancelInvokeStopsIt) {
  timer->Invoke("Bump", 0.5f);
  timer->Invoke([t = timer] { t->Bump(); }, 1.0f);
  EXPECT_TRUE(timer->IsInvoking());
  StepUntil(0.49);
  EXPECT_EQ(timer->bumps, 0);
  StepUntil(0.5);
  EXPECT_EQ(timer->bumps, 1);
  // Half a second in, the call set for 1.0 s is still pending; stepping on to 2 s shows that it
  // was dropped.
  timer->CancelInvoke();
  StepUntil(2);
  EXPECT_EQ(timer->bumps, 1);
  EXPECT_FALSE(timer->IsInvoking());
}

TEST_F(Routines, InvokeSurvivesDeactivationButNotDestruction) {
  timer->Invoke("Bump", 0.2f);
  timer->gameObject()->SetActive(false);
  StepUntil(0.3);
  EXPECT_EQ(timer->bumps, 1);
  timer->Invoke("Bump", 0.2f);
  engine.world().Destroy(timer->gameObject());
  // Thirty frames are 0.5 s, past the pending call's 0.2 s delay. The component is gone by then,
  // so its bump count can no longer be read.
  Step(30);
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(Routines, CountdownsFirstShownValueIsOneFrameBelowItsStart) {
  auto* c = engine.world().CreateObject("C")->AddComponent<Countdown>();
  Step();
  ASSERT_EQ(c->shown.size(), 1u);
  EXPECT_FLOAT_EQ(c->shown[0], 25.f - 1.f / 60.f);
  // Cut to whole seconds, 24.983 shows as 24, so 25 never appears.
  EXPECT_EQ(int(c->shown[0]), 24);
}

TEST_F(Routines, FrameDeltaIsCappedAfterAStall) {
  engine.Frame(5.0f);
  EXPECT_LE(engine.time().deltaTime, engine.time().maximumDeltaTime);
}

}  // namespace
