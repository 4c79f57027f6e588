#pragma once
// Cooperative routines as C++20 coroutines, resumed once a frame by the engine.
//
// Write routines as member functions that take their parameters by value:
//   ww::Routine Spawn(int count) { co_await ww::WaitForSeconds(1); ... }
// and start them with StartCoroutine(Spawn(5)). Never write a routine as a
// capturing lambda: the captures live in the lambda object, not in the frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace ww {

class AsyncOperation;

struct WaitState {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, SceneLoad };
  Kind kind = Kind::None;
  double deadline = 0;  // Seconds: scaled time; RealSeconds: unscaled time
  int64_t issuedFrame = 0;
  std::function<bool()> until;
  std::shared_ptr<AsyncOperation> operation;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::coroutine_handle<promise_type> child;  // a nested routine being awaited
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return bool(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine runs it as a nested routine; the caller continues when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept {
      parent.promise().child = child;
      parent.promise().wait = {};
    }
    void await_resume() const noexcept {}
  };

 private:
  friend Awaiter operator co_await(Routine&& r) noexcept;
  void Destroy() {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }
  Handle h_;
};

// The nested routine's frame is adopted by its parent's promise and freed by the scheduler.
inline Routine::Awaiter operator co_await(Routine&& r) noexcept { return {r.release()}; }

// Awaitables. Each records what the routine waits for; the engine decides when it is due.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Scaled game time: a pause (time scale 0) holds it.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSceneLoad {
  std::shared_ptr<AsyncOperation> operation;
  explicit WaitForSceneLoad(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace ww
