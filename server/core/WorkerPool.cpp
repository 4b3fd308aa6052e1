/*
 * Runs submitted jobs on a fixed set of threads: trySubmit() queues and wakes one worker, and
 * work() takes jobs oldest first. Every access to jobs_ and stopping_ holds mutex_.
 */
#include "core/WorkerPool.h"

namespace vserver {

WorkerPool::WorkerPool(int threads, size_t capacity) : capacity_(capacity) {
  // Workers start at once, so threads_ must stay the last member declared: the mutex and queue
  // exist by then.
  for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool WorkerPool::trySubmit(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_ || jobs_.size() >= capacity_) return false;
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

size_t WorkerPool::waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping and nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs unlocked. A job must not throw, as that would end the process.
    job();
  }
}

}  // namespace vserver
