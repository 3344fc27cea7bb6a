/*
 * Runs WebClient against a real HTTP server in the same process, with routes that answer well,
 * fail, stall, redirect or never stop sending. The test thread polls the client until a request is
 * done or a time limit passes, while the server answers on its own threads and reports what it saw
 * through atomic flags. Two further tests need no server: one connects to a port where nobody
 * listens, the other asks for addresses that are not web pages. Limits are kept small so that each
 * failure shows up quickly.
 */
#include "platform/net/WebClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace kb {
namespace {

using namespace std::chrono_literals;

// Body limit in bytes for these tests; the route with a known length sends five times as much,
// 5000 bytes.
constexpr std::size_t kSmallCap = 1000;
// How long the stalling route holds its answer: far longer than the stall limit under test.
constexpr std::chrono::seconds kStallHold{20};

// A real HTTP server on 127.0.0.1 with one route per way a host can misbehave.
class LoopbackServer {
 public:
  LoopbackServer() {
    AddRoutes();
    // The port has to be known before the listening thread starts, since Url and the ftp redirect
    // both build addresses from it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (auto until = std::chrono::steady_clock::now() + 5s; !server_.is_running();) {
      if (std::chrono::steady_clock::now() > until) break;
      std::this_thread::sleep_for(1ms);
    }
  }

  // Handlers must be let go before the server is stopped, or a stalled one could hold up the
  // shutdown for the rest of its 20 seconds. The flag is set under the mutex so that a handler
  // between checking it and going to sleep cannot miss the wake-up.
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    release_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // These are read on the test thread while handlers write them, hence the atomic fields behind
  // them.
  bool StreamWasCut() const { return streamCut_; }
  bool StallAnswered() const { return stallAnswered_; }
  bool StreamStarted() const { return streamStarted_; }
  std::size_t EndlessBytesSent() const { return endlessBytesSent_; }

 private:
  void AddRoutes() {
    server_.Get("/good", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello kerbside", "text/plain"); });
    // The status comes from the path, so /status/404 answers 404, with a body as well.
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("server says no", "text/plain");
    });
    server_.Get("/big-with-length", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5 * kSmallCap, 'x'), "text/plain");
    });
    server_.Get("/big-without-length", [this](const httplib::Request&, httplib::Response& res) { ServeEndless(res); });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) { Stall(res); });
    server_.Get("/slow-stream", [this](const httplib::Request&, httplib::Response& res) { ServeSlowly(res); });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    server_.Get("/to-gopher", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("gopher://127.0.0.1/"); });
    // curl follows ftp redirects unless told otherwise.
    server_.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
      // Points back at this server's own port, so a client that did follow it would reach a live
      // listener and not fail merely for want of one.
      res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/");
    });
    server_.Get("/to-good", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/good"); });
    // Redirects to itself, so only the client's redirect limit ends it.
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  }

  // Chunked, so no Content-Length warns the client; bounded so a client that never
  // stops reading still ends the test.
  void ServeEndless(httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
      const std::string chunk(512, 'y');
      // Returning false ends the stream, either past 64 MiB or when the client has gone and the
      // write fails.
      if (endlessBytesSent_ > 64u * 1024 * 1024 || !sink.write(chunk.data(), chunk.size())) return false;
      endlessBytesSent_ += chunk.size();
      return true;
    });
  }

  // Holds its answer longer than the client's stall limit; held to the end of the test
  // unless the client never gives up.
  void Stall(httplib::Response& res) {
    std::unique_lock lock(mutex_);
    // Wakes early when the destructor sets the flag. The answered flag is set in that case too, so
    // it means something only while the server is alive.
    release_.wait_for(lock, kStallHold, [this] { return released_.load(); });
    stallAnswered_ = true;
    res.set_content("too late", "text/plain");
  }

  void ServeSlowly(httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
      // Lets the stream end at shutdown even if the client is still reading.
      if (released_) return false;
      // A failed write is how the server learns that the client closed the connection. It may take
      // several ticks, because the first writes after the close can still be accepted by the
      // system.
      if (!sink.write("tick", 4)) {
        streamCut_ = true;
        return false;
      }
      streamStarted_ = true;
      std::this_thread::sleep_for(10ms);
      return true;
    });
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable release_;
  std::atomic<bool> released_{false};
  std::atomic<bool> streamCut_{false};
  std::atomic<bool> stallAnswered_{false};
  std::atomic<bool> streamStarted_{false};
  std::atomic<std::size_t> endlessBytesSent_{0};
};

// A real peer answers in real time, so this is the one place the tests wait on the clock.
bool PollUntil(WebClient& client, const std::function<bool()>& condition, std::chrono::milliseconds limit = 5000ms) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // Tested before the time limit, so a condition met during the last Poll still counts as success.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

bool PollUntilDone(WebClient& client, const WebRequest& request, std::chrono::milliseconds limit = 5000ms) {
  return PollUntil(client, [&] { return request.IsDone(); }, limit);
}

// Tight enough to fail fast, yet loose enough for the good routes: one redirect fits within three,
// and a one-second stall limit is far below the server's 20-second hold.
WebLimits SmallLimits() {
  WebLimits limits;
  limits.maxBodyBytes = kSmallCap;
  limits.connectTimeout = 2000ms;
  limits.stallTimeout = 1s;
  limits.maxRedirects = 3;
  return limits;
}

// The client is declared after the server and so destroyed first, which ends its transfers before
// the server shuts down.
class WebClientTest : public ::testing::Test {
 protected:
  // The server shares this process, and writing to a connection the client has dropped could raise
  // SIGPIPE, whose default action would kill the whole test run.
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
  LoopbackServer server;
  WebClient client;
};

TEST_F(WebClientTest, FetchesBodyAndFollowsRedirectsBetweenWebPages) {
  for (const char* path : {"/good", "/to-good"}) {
    SCOPED_TRACE(path);
    auto request = client.Get(server.Url(path), SmallLimits());
    // Nothing has been polled yet, so even a fast answer must not complete the request here.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PollUntilDone(client, *request));
    const WebResult& result = request->Result();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.Text(), "hello kerbside");
    EXPECT_EQ(result.error, "");
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
}

// A route and a piece of the error text expected from it; matching a part leaves the rest of the
// wording free.
struct FailureCase {
  const char* path;
  const char* errorPart;
};

// One client is used for the whole list, so each failure must also leave it able to serve the next
// request.
TEST_F(WebClientTest, MisbehavingHostsGiveErrorResults) {
  const FailureCase cases[] = {
      {"/status/404", "HTTP status 404"},
      {"/status/500", "HTTP status 500"},
      {"/big-with-length", "larger than the limit of 1000 bytes"},
      {"/big-without-length", "larger than the limit of 1000 bytes"},
      {"/to-file", "only http and https"},
      {"/to-gopher", "only http and https"},
      {"/to-ftp", "only http and https"},
      {"/loop", "redirect"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = client.Get(server.Url(c.path), SmallLimits());
    ASSERT_TRUE(PollUntilDone(client, *request));
    const WebResult& result = request->Result();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
  }
}

TEST_F(WebClientTest, StatusErrorsKeepStatusWhileCutTransfersDropTheirPartialBody) {
  auto missing = client.Get(server.Url("/status/404"), SmallLimits());
  auto endless = client.Get(server.Url("/big-without-length"), SmallLimits());
  // Both requests were started together, so the endless one may already be cut off while this loop
  // waits for the 404.
  ASSERT_TRUE(PollUntilDone(client, *missing));
  ASSERT_TRUE(PollUntilDone(client, *endless));
  EXPECT_EQ(missing->Result().status, 404);
  EXPECT_TRUE(endless->Result().body.empty());
  // The cap stops the download itself, not just what is kept of it.
  EXPECT_LT(server.EndlessBytesSent(), 16u * 1024 * 1024);
}

// The request ends by the client's own stall limit: the server is still holding its answer
// when the client gives up, so nothing here depends on how fast the machine is.
TEST_F(WebClientTest, StalledServerTimesOut) {
  WebLimits limits = SmallLimits();
  ASSERT_LT(limits.stallTimeout, kStallHold);
  auto request = client.Get(server.Url("/stall"), limits);
  // The limit is 30 seconds, longer than the server's hold. A client that never gave up would
  // therefore receive the late answer and fail on the next check, which tells more than a test
  // timeout.
  ASSERT_TRUE(PollUntilDone(client, *request, kStallHold + 10s));
  EXPECT_FALSE(server.StallAnswered());
  EXPECT_FALSE(request->Result().ok);
  EXPECT_NE(request->Result().error.find("Timeout"), std::string::npos) << request->Result().error;
}

TEST_F(WebClientTest, DroppingTheHandleCancelsTheTransfer) {
  auto request = client.Get(server.Url("/slow-stream"), SmallLimits());
  // Waits until data is flowing, so the drop hits a transfer in progress and not one still
  // connecting.
  ASSERT_TRUE(PollUntil(client, [&] { return server.StreamStarted(); }));
  client.Poll();
  request.reset();
  // The count falls without another Poll: dropping the handle is enough.
  EXPECT_EQ(client.ActiveCount(), 0u);
  // The server sees the connection go away instead of streaming on.
  ASSERT_TRUE(PollUntil(client, [&] { return server.StreamWasCut(); }));
}

TEST(WebClientNoServerTest, RefusedConnectionIsAnError) {
  // A bound socket that never listens: connecting to it is refused at once.
  const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero, so bind picks a free one and getsockname below reads back which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);

  WebClient client;
  auto request = client.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", SmallLimits());
  ASSERT_TRUE(PollUntilDone(client, *request));
  // Kept open until the request has finished, so no other process can take the port and start
  // answering on it.
  close(socketFd);
  EXPECT_FALSE(request->Result().ok);
  // Zero because no HTTP response ever arrived.
  EXPECT_EQ(request->Result().status, 0);
  EXPECT_NE(request->Result().error.find("connect"), std::string::npos) << request->Result().error;
}

// Besides other schemes, this covers an empty address, a scheme that merely starts with http, and
// a host without any scheme.
TEST(WebClientNoServerTest, OnlyWebAddressesAreFetched) {
  WebClient client;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "javascript:alert(1)",
                          "", "httpx://127.0.0.1/", "127.0.0.1/good"}) {
    SCOPED_TRACE(url);
    auto request = client.Get(url);
    // The refusal is immediate: the request is done without a single Poll.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Result().ok);
    EXPECT_NE(request->Result().error.find("only http and https"), std::string::npos);
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
}

// The handle outlives its client here. Destroying the client must complete the request with an
// error, or code still holding the handle would wait for a result that cannot come.
TEST_F(WebClientTest, ClientShutDownEndsRunningRequestsWithAnError) {
  auto local = std::make_unique<WebClient>();
  auto request = local->Get(server.Url("/stall"), SmallLimits());
  // One Poll gives the transfer a chance to start; the stalling route makes sure it cannot have
  // finished before the client goes away.
  local->Poll();
  local.reset();
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->Result().ok);
  EXPECT_NE(request->Result().error.find("shut down"), std::string::npos);
}

}  // namespace
}  // namespace kb
