#pragma once
// Work handed to the main loop from other threads (SDK callbacks, worker continuations).
// Post is safe from any thread; Drain runs on the main loop, once per frame, in posting order.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kb {

class MainLoopQueue {
 public:
  MainLoopQueue();
  void Post(std::function<void()> fn);
  // Runs now on the main thread, or queues it when called from another thread.
  void RunOnMainLoop(std::function<void()> fn);
  // Runs what has been posted so far; work posted while draining waits for the next drain.
  void Drain();
  // Drops what is queued (its targets are going away).
  void Clear();
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // The thread that drains (the one that runs the frame loop).
  void SetMainThread(std::thread::id id) { mainThread_ = id; }
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::thread::id mainThread_;
};

}  // namespace kb
