#pragma once
// Runs the routines and delayed calls of components, once a frame after Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/coroutine.h"
#include "platform/object_ref.h"
#include "platform/time.h"

namespace ww {

class Component;

class Scheduler {
 public:
  explicit Scheduler(const TimeState& time) : time_(time) {}
  ~Scheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle h);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle h) const;
  size_t runningCount() const;

  void Invoke(Component* owner, std::function<void()> call, float delay);
  void CancelInvoke(const Component* owner);
  bool IsInvoking(const Component* owner) const;

  // One pass: resume every due routine, then fire every due call.
  void Run();
  // Drops everything that belongs to objects that are gone.
  void Sweep();
  void Clear();

 private:
  struct Entry {
    Component* owner;
    std::weak_ptr<char> life;
    Routine::Handle root;
    uint64_t id;
    bool stopped = false;
  };
  struct Call {
    Component* owner;
    std::weak_ptr<char> life;
    double due;
    std::function<void()> fn;
    bool cancelled = false;
  };
  bool Due(const WaitState& w) const;
  // Resumes the innermost awaited routine; returns true when the whole chain finished.
  bool Step(Routine::Handle h, Entry& e);
  static void DestroyChain(Routine::Handle h);

  const TimeState& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Call> calls_;
  uint64_t nextId_ = 1;
  bool running_ = false;
};

}  // namespace ww
