// Picture requests: the bytes are decoded off the polling thread and handed over by Poll,
// refused pictures come back as errors, and a dropped request stops waiting for its picture.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/WebClient.h"

namespace kb {
namespace {

using namespace std::chrono_literals;

// A 1x1 white GIF, and the same 35 bytes with a frame descriptor claiming 65535x65535.
const std::string kWhitePixel("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                              ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                              35);
// The explicit length is needed because the data holds zero bytes, at which a plain C string would
// end. The four FF bytes after the frame position are the width and height.
const std::string kBomb("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                        ",\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x44\x01\x00;",
                        35);

// Serves the two pictures from a thread of its own, so the test thread stays free to poll the
// client.
class PictureServer {
 public:
  PictureServer() {
    server_.Get("/white.gif", [](const httplib::Request&, httplib::Response& res) { res.set_content(kWhitePixel, "image/gif"); });
    server_.Get("/bomb.gif", [](const httplib::Request&, httplib::Response& res) { res.set_content(kBomb, "image/gif"); });
    // Binding before the thread starts means the port is known by the time Url is called, and
    // letting the system choose it avoids clashes between test runs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (auto until = std::chrono::steady_clock::now() + 5s; !server_.is_running();) {
      if (std::chrono::steady_clock::now() > until) break;
      std::this_thread::yield();
    }
  }
  ~PictureServer() {
    // Stopping makes the listening call return, so the join can finish; destroying a thread that
    // is still joinable would terminate the process.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A real peer answers in real time, so the tests wait on the clock for it (bounded).
bool PollUntil(WebClient& client, const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + 5s;
  // The condition is tested before the first Poll, so one that already holds returns without
  // touching the client.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    client.Poll();
    std::this_thread::yield();
  }
  return true;
}

// A decoder that holds each picture until the test lets it go, noting the thread it ran on.
class HeldDecoder {
 public:
  // The returned function keeps a pointer to this object, so the decoder must outlive the client
  // using it. The tests declare it before the client, which is then destroyed first.
  PictureDecodeFn Fn() {
    return [this](std::span<const std::uint8_t> bytes) {
      std::unique_lock lock(mutex_);
      thread_ = std::this_thread::get_id();
      started_ = true;
      changed_.notify_all();
      // Waiting gives up the mutex, so Started, Release and Thread can still be called meanwhile.
      // The time limit lets the worker go on if a test fails before it calls Release.
      changed_.wait_for(lock, 5s, [this] { return released_; });
      return DecodePicture(bytes);
    };
  }
  bool Started() {
    std::lock_guard lock(mutex_);
    return started_;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    // The flag is never reset, so pictures decoded after the first release pass straight through.
    released_ = true;
    changed_.notify_all();
  }
  std::thread::id Thread() {
    std::lock_guard lock(mutex_);
    return thread_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false, released_ = false;
  std::thread::id thread_;
};

TEST(WebClientPictureTest, APictureIsHandedOverDecodedAndAnOversizedOneIsRefusedWithALogLine) {
  PictureServer server;
  WebClient client;
  Log::ClearHistory();
  auto white = client.GetPicture(server.Url("/white.gif"));
  // Both requests are started before any polling, so a refused picture is shown not to disturb a
  // good one.
  auto bomb = client.GetPicture(server.Url("/bomb.gif"));
  ASSERT_TRUE(PollUntil(client, [&] { return white->IsDone() && bomb->IsDone(); }));

  ASSERT_TRUE(white->Result().ok) << white->Result().error;
  EXPECT_EQ(white->Result().picture.width, 1);
  EXPECT_EQ(white->Result().picture.rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));
  // A picture request hands over pixels only, not the downloaded bytes.
  EXPECT_TRUE(white->Result().body.empty());

  EXPECT_FALSE(bomb->Result().ok);
  // The download itself succeeded, so the HTTP status is kept even though the picture was refused.
  EXPECT_EQ(bomb->Result().status, 200);
  EXPECT_NE(bomb->Result().error.find("GIF frame of 65535x65535 exceeds the limit"), std::string::npos)
      << bomb->Result().error;
  EXPECT_TRUE(Log::HistoryContains("downloaded picture not used: " + server.Url("/bomb.gif")));
  EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(WebClientPictureTest, PollKeepsReturningWhileAPictureIsDecodedOnAnotherThread) {
  PictureServer server;
  HeldDecoder decoder;
  WebClient client(decoder.Fn());
  auto request = client.GetPicture(server.Url("/white.gif"));
  ASSERT_TRUE(PollUntil(client, [&] { return decoder.Started(); }));
  // The decoder is still held here. If Poll decoded or waited for the worker itself, these calls
  // would stall and the request could be finished by the check below.
  for (int frame = 0; frame < 3; ++frame) client.Poll();
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(client.ActiveCount(), 1u) << "a picture still decoding counts as under way";

  decoder.Release();
  ASSERT_TRUE(PollUntil(client, [&] { return request->IsDone(); }));
  EXPECT_TRUE(request->Result().ok) << request->Result().error;
  // The decoder noted its thread when it started, and this test thread is the one that polls.
  EXPECT_NE(decoder.Thread(), std::this_thread::get_id());
}

TEST(WebClientPictureTest, DroppingAPictureRequestWhileItDecodesForgetsIt) {
  PictureServer server;
  HeldDecoder decoder;
  WebClient client(decoder.Fn());
  auto dropped = client.GetPicture(server.Url("/white.gif"));
  ASSERT_TRUE(PollUntil(client, [&] { return decoder.Started(); }));
  // This was the only handle. The request must stop counting at once, although its decode is still
  // held on the worker.
  dropped.reset();
  EXPECT_EQ(client.ActiveCount(), 0u);
  // Released only after the count is checked, so the drop is sure to have happened in the middle
  // of a decode.
  decoder.Release();
  // The next picture still comes through the same worker.
  auto next = client.GetPicture(server.Url("/white.gif"));
  ASSERT_TRUE(PollUntil(client, [&] { return next->IsDone(); }));
  EXPECT_TRUE(next->Result().ok) << next->Result().error;
}

}  // namespace
}  // namespace kb
