#include "platform/engine.h"

#include <cstdio>
#include <stdexcept>

#include "platform/content.h"
#include "platform/game_object.h"

namespace ww {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : scheduler_(time_), scenes_(*this), prefs_(std::make_unique<MemoryPreferenceStore>()) {
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Objects go first: their destroy hooks may still reach services and the store.
  world_.DestroyEverything();
  scheduler_.Clear();
  if (prefs_) prefs_->Commit();
  services_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::SetPreferences(std::unique_ptr<PreferenceStore> store) {
  if (prefs_) prefs_->Commit();
  prefs_ = std::move(store);
}

void Engine::SetContent(std::unique_ptr<ContentLibrary> content) { content_ = std::move(content); }

void Engine::NotifyDestroyed(GameObject* go) {
  for (auto& s : services_) s->OnObjectDestroyed(go);
}

void Engine::NotifySceneChanged() {
  for (auto& s : services_) s->OnSceneChanged();
}

void Engine::HandleAppEvent(AppEvent e) {
  const bool repeat = (e == AppEvent::Background && inBackground_) || (e == AppEvent::Foreground && !inBackground_);
  if (e == AppEvent::Background) inBackground_ = true;
  else if (e == AppEvent::Foreground) inBackground_ = false;
  if (!repeat) {
    if (onAppEvent) onAppEvent(e);
    for (auto& s : services_) s->OnAppEvent(e);
    // A listener may switch others off or make new ones; each one found now hears it once.
    for (IAppEventListener* l : world_.FindObjectsOfType<IAppEventListener>()) l->OnAppEvent(e);
  }
  if (e == AppEvent::Background || e == AppEvent::Terminating) prefs_->Flush();
  if (e == AppEvent::Terminating) quitRequested = true;
}

void Engine::RunStarts() {
  // Components that exist now and have never started, in attach order; those created
  // by a Start start on the next frame, before their first Update.
  if (!world_.TakeStartsPending()) return;  // nothing became ready since the last pass
  auto& pending = world_.unstarted();
  size_t n = pending.size();
  bool anyStarted = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = pending[i];
    if (c->started_ || !IsLive(c)) continue;
    c->started_ = true;
    anyStarted = true;
    c->Start();
  }
  if (anyStarted) std::erase_if(pending, [](const Component* c) { return c->started_; });
}

void Engine::ForEachStarted(const std::vector<Component*>& list, void (Component::*hook)()) {
  // Components added during the pass wait for the next one.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && IsLive(c)) (c->*hook)();
  }
}

void Engine::Frame(float unscaledDelta) {
  // The parts' times are read only while someone looks at them.
  using StatClock = FrameStats::Clock;
  const bool timed = stats_.enabled;
  StatClock::time_point t0, physics0, physics1, draw0, draw1;
  if (timed) t0 = StatClock::now();

  // 1. input: backends poll their events, then this frame's input state is set
  for (auto& s : services_) s->OnFrameStart();
  input_.BeginFrame();
  for (auto& s : services_) s->OnInput();

  // 2. time
  float dt = std::min(std::max(unscaledDelta, 0.f), time_.maximumDeltaTime);
  time_.frameCount += 1;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  // 3. fixed steps
  if (timed) physics0 = StatClock::now();
  if (time_.timeScale > 0) {
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-7) {
      time_.fixedTime += time_.fixedDeltaTime;
      time_.inFixedStep = true;
      ForEachStarted(world_.fixedUpdaters(), &Component::FixedUpdate);
      for (auto& s : services_) s->OnFixedStep(time_.fixedDeltaTime);
      time_.inFixedStep = false;
    }
  } else {
    time_.fixedTime = time_.time;
  }
  if (timed) physics1 = StatClock::now();

  // 4. Start, 5. Update
  RunStarts();
  ForEachStarted(world_.updaters(), &Component::Update);
  for (auto& s : services_) s->OnAfterUpdate();

  // 6. routines and due calls
  scheduler_.Run();

  // 7. LateUpdate
  ForEachStarted(world_.lateUpdaters(), &Component::LateUpdate);
  for (auto& s : services_) s->OnAfterLateUpdate();

  // 8. draw
  if (timed) draw0 = StatClock::now();
  for (auto& s : services_) s->OnDraw();
  if (timed) {
    draw1 = StatClock::now();
    auto& mark = scenes_.lastSwitch();
    if (mark.firstFrameDue) {
      mark.firstFrameDue = false;
      stats_.AddSwitch({mark.from, mark.to, std::chrono::duration<double>(draw1 - mark.asked).count()});
    }
    if (stats_.startupSeconds < 0)
      stats_.startupSeconds = std::chrono::duration<double>(draw1 - ProcessStart()).count();
  }

  // 9. end of frame
  world_.ProcessDestroyQueue(time_.time);
  scenes_.EndOfFrame();
  if (timed) {
    auto seconds = [](StatClock::duration d) { return std::chrono::duration<double>(d).count(); };
    const auto end = StatClock::now();
    stats_.Add({seconds((physics0 - t0) + (draw0 - physics1) + (end - draw1)), seconds(physics1 - physics0),
                seconds(draw1 - draw0)});
  }
  EndOfFrame();
}

void Engine::EndOfFrame() {
  for (auto& s : services_) s->OnEndOfFrame();
  prefs_->Commit();
}

void Engine::Step(int frames, float unscaledDelta) {
  for (int i = 0; i < frames && !quitRequested; ++i) Frame(unscaledDelta);
}

// ---- Time ----
namespace Time {
float deltaTime() {
  auto& t = Engine::current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float time() { return float(Engine::current().time().time); }
float unscaledTime() { return float(Engine::current().time().unscaledTime); }
float fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float timeScale() { return Engine::current().time().timeScale; }
void setTimeScale(float scale) { Engine::current().time().timeScale = std::max(0.f, scale); }
int64_t frameCount() { return Engine::current().time().frameCount; }
}  // namespace Time

}  // namespace ww
