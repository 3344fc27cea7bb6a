/*
 * Collects functions from several threads under a mutex and runs them in batches on the draining
 * thread.
 */
#include "platform/services/MainLoopQueue.h"

namespace kb {

MainLoopQueue::MainLoopQueue() : mainThread_(std::this_thread::get_id()) {}

void MainLoopQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(fn));
}

void MainLoopQueue::RunOnMainLoop(std::function<void()> fn) {
  if (OnMainThread()) {
    fn();
    return;
  }
  Post(std::move(fn));
}

void MainLoopQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the batch and unlocking before running it lets a function call Post without
    // deadlocking on the mutex.
    batch.swap(pending_);
  }
  for (auto& fn : batch)
    if (fn) fn();
}

void MainLoopQueue::Clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

std::size_t MainLoopQueue::pending() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace kb
