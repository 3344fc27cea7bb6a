#include "platform/net/PictureWorker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <exception>
#include <string>

namespace kb {

PictureWorker::PictureWorker(PictureDecodeFn decode) : decode_(std::move(decode)) {}

PictureWorker::~PictureWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<PictureWorker::Job> PictureWorker::Decode(std::vector<std::uint8_t> bytes) {
  auto job = std::make_shared<Job>();
  job->bytes = std::move(bytes);
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) {
    // SDL_image sets up its decoders on first use; doing that here, on the caller's thread,
    // keeps the worker from racing a screenshot saved on the main thread.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    thread_ = std::thread([this] { Run(); });
  }
  queue_.push_back(job);
  wake_.notify_one();
  return job;
}

void PictureWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) {
      // SDL keeps its error text per thread and frees it only for threads it made itself.
      SDL_TLSCleanup();
      return;
    }
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    if (job->cancelled) continue;
    lock.unlock();
    try {
      job->picture = decode_(job->bytes);
    } catch (const std::exception& error) {
      job->picture = DecodedPicture{};
      job->picture.error = std::string("picture not decoded: ") + error.what();
    }
    std::vector<std::uint8_t>().swap(job->bytes);
    job->done.store(true, std::memory_order_release);
    lock.lock();
  }
}

}  // namespace kb
