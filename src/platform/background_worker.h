#pragma once
// One thread that runs slow, self-contained work (decoding a picture, making a tune) away
// from the frame loop, one job after another. A job gets everything it needs by value and
// touches nothing else; its result comes back through the future Run returns, which the
// main loop polls (ready) and takes when it needs it. The thread starts with the first job.
// Destroying the worker waits for the job that is running and drops those still queued
// (their futures then hold a broken promise).
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace ww {

class BackgroundWorker {
 public:
  BackgroundWorker() = default;
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  template <class F>
  auto Run(F job) -> std::future<decltype(job())> {
    using R = decltype(job());
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(job));
    std::future<R> result = task->get_future();
    Push([task] { (*task)(); });
    return result;
  }

  template <class R>
  static bool Ready(const std::future<R>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

 private:
  void Push(std::function<void()> job);
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ww
