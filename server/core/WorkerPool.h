// A few worker threads with a bounded queue of jobs. The game server runs
// logins (their password work) on one, so that a flood of logins waits in
// its own queue, or is refused when that is full, instead of taking the
// threads that serve play. Any thread may submit; jobs run on the workers.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vserver {

class WorkerPool {
 public:
  WorkerPool(int threads, size_t capacity);
  ~WorkerPool();  // drops what waits, lets running jobs end and joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues the job; false (the job is dropped) when `capacity` jobs wait.
  bool trySubmit(std::function<void()> job);
  size_t waiting() const;

 private:
  void work();

  const size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vserver
