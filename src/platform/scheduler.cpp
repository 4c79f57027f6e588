#include "platform/scheduler.h"

#include <algorithm>
#include <cstdio>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"

namespace ww {

// Waits compare against the frame clock with a little slack so that a wait of
// 0.1 s that ends exactly on a frame boundary is not pushed to the next frame.
constexpr double kTimeSlack = 1e-6;

namespace {
// Cheaper than assigning a fresh WaitState: most waits never set the callable or operation.
void ClearWait(WaitState& w) {
  w.kind = WaitState::Kind::None;
  if (w.until) w.until = nullptr;
  if (w.operation) w.operation.reset();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  ClearWait(w);
  w.kind = WaitState::Kind::NextFrame;
  w.issuedFrame = Engine::current().time().frameCount;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  ClearWait(w);
  w.kind = WaitState::Kind::Seconds;
  w.deadline = Engine::current().time().time + double(seconds);
  w.issuedFrame = Engine::current().time().frameCount;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  ClearWait(w);
  w.kind = WaitState::Kind::RealSeconds;
  w.deadline = Engine::current().time().unscaledTime + double(seconds);
  w.issuedFrame = Engine::current().time().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  auto& w = h.promise().wait;
  ClearWait(w);
  w.kind = WaitState::Kind::Until;
  w.until = std::move(condition);
  w.issuedFrame = Engine::current().time().frameCount;
}

bool WaitForSceneLoad::await_ready() const noexcept { return !operation || operation->isDone(); }

void WaitForSceneLoad::await_suspend(Routine::Handle h) noexcept {
  auto& w = h.promise().wait;
  ClearWait(w);
  w.kind = WaitState::Kind::SceneLoad;
  w.operation = std::move(operation);
  w.issuedFrame = Engine::current().time().frameCount;
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::DestroyChain(Routine::Handle h) {
  if (!h) return;
  DestroyChain(h.promise().child);
  h.destroy();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto e = std::make_unique<Entry>();
  e->owner = owner;
  e->life = owner->LifeToken();
  e->root = routine.release();
  e->id = nextId_++;
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  // Runs at once up to its first wait, as the caller expects.
  if (Step(raw->root, *raw)) raw->stopped = true;
  return {raw->id};
}

void Scheduler::Stop(RoutineHandle h) {
  for (auto& e : entries_)
    if (e->id == h.id) e->stopped = true;
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
}

bool Scheduler::IsRunning(RoutineHandle h) const {
  for (auto& e : entries_)
    if (e->id == h.id) return !e->stopped;
  return false;
}

size_t Scheduler::runningCount() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void Scheduler::Invoke(Component* owner, std::function<void()> call, float delay) {
  calls_.push_back({owner, owner->LifeToken(), time_.time + double(std::max(0.f, delay)), std::move(call)});
}

void Scheduler::CancelInvoke(const Component* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner) const {
  for (auto& c : calls_)
    if (c.owner == owner && !c.cancelled && !c.life.expired()) return true;
  return false;
}

bool Scheduler::Due(const WaitState& w) const {
  switch (w.kind) {
    case WaitState::Kind::None: return true;
    case WaitState::Kind::NextFrame: return time_.frameCount > w.issuedFrame;
    case WaitState::Kind::Seconds: return time_.frameCount > w.issuedFrame && time_.time + kTimeSlack >= w.deadline;
    case WaitState::Kind::RealSeconds:
      return time_.frameCount > w.issuedFrame && time_.unscaledTime + kTimeSlack >= w.deadline;
    case WaitState::Kind::Until: return w.until ? w.until() : true;
    case WaitState::Kind::SceneLoad: return !w.operation || w.operation->isDone();
  }
  return true;
}

bool Scheduler::Step(Routine::Handle h, Entry& e) {
  auto& p = h.promise();
  if (p.child) {
    if (!Step(p.child, e)) return false;
    // The nested routine ended: free it and let the parent go on in this same pass.
    p.child.destroy();
    p.child = {};
    if (e.stopped || e.life.expired()) return false;
  } else if (!Due(p.wait)) {
    return false;
  }
  ClearWait(p.wait);
  h.resume();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "wallward: a routine failed: %s\n", ex.what());
    } catch (...) {
      std::fprintf(stderr, "wallward: a routine failed\n");
    }
    p.error = nullptr;
    return true;
  }
  if (p.child && !h.done()) {
    // Just started awaiting a nested routine: run it up to its first wait now.
    return Step(h, e);
  }
  return h.done();
}

void Scheduler::Run() {
  running_ = true;
  // Only routines that existed when the pass began; those started now wait a frame.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (e.life.expired()) {
      e.stopped = true;
      continue;
    }
    if (Step(e.root, e)) e.stopped = true;
  }
  size_t m = calls_.size();
  for (size_t i = 0; i < m; ++i) {
    if (calls_[i].cancelled || calls_[i].life.expired()) continue;
    if (time_.time + kTimeSlack < calls_[i].due) continue;
    calls_[i].cancelled = true;
    auto fn = std::move(calls_[i].fn);  // the call may schedule more calls
    fn();
  }
  running_ = false;
  Sweep();
}

void Scheduler::Sweep() {
  if (running_) return;
  // One compacting walk, keeping the order; ended frames are freed after it, in order,
  // so that a frame's destructors never see the list half moved.
  std::vector<std::unique_ptr<Entry>> ended;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto& e = entries_[i];
    if (!e->stopped && e->life.expired()) e->stopped = true;
    if (e->stopped) ended.push_back(std::move(e));
    else if (kept != i) entries_[kept++] = std::move(e);
    else ++kept;
  }
  entries_.resize(kept);
  for (auto& e : ended) DestroyChain(e->root);
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.life.expired(); });
}

void Scheduler::Clear() {
  for (auto& e : entries_) DestroyChain(e->root);
  entries_.clear();
  calls_.clear();
}

}  // namespace ww
