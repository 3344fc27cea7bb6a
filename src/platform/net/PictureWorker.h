#pragma once
// Internal to the net module (included by its sources only): decodes downloaded pictures on
// a thread of its own, one at a time, so a large picture never holds up a frame and the
// memory that decoding takes is never needed for more than one picture at once.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/PictureDecoder.h"

namespace kb {

class PictureWorker {
 public:
  struct Job {
    std::vector<std::uint8_t> bytes;  // released once decoded
    DecodedPicture picture;           // the worker's until `done`, the waiting side's after
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
  };

  explicit PictureWorker(PictureDecodeFn decode);
  // Waits for the picture being decoded; those still queued are dropped.
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  std::shared_ptr<Job> Decode(std::vector<std::uint8_t> bytes);

 private:
  void Run();

  PictureDecodeFn decode_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  std::thread thread_;  // started with the first picture
};

}  // namespace kb
