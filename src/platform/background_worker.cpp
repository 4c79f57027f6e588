/*
 * Runs queued jobs one at a time on a single thread, with mutex_ guarding jobs_ and stopping_
 * between Push, Loop and the destructor.
 */
#include "platform/background_worker.h"

namespace ww {

BackgroundWorker::~BackgroundWorker() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // `dropped` goes here, outside the lock: each queued job's promise breaks.
}

void BackgroundWorker::Push(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
}

void BackgroundWorker::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The condition is checked under the lock, so a job pushed before the wait begins is not
      // missed.
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs unlocked, so Push never waits for a slow job.
    job();
  }
}

}  // namespace ww
