// A reminder reaches a desktop notification service: a private session bus (a dbus-daemon the
// test starts and stops) with a stand-in org.freedesktop.Notifications that records what it
// is asked to show. Skipped where no dbus-daemon is installed.

#include <gtest/gtest.h>

#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/LibnotifyDisplay.h"

// Has to be declared by the program, and outside the namespace, since inside kb the name would
// mean a different variable. It hands the test's environment on to the daemon.
extern char** environ;

namespace kb {
namespace {

// GDBus checks incoming calls against these signatures before OnCall sees them. Counted from zero,
// the inputs 3 and 4 of Notify are the summary and body that OnCall reads, so the order here and
// the indexes there belong together.
constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg direction="out" type="as"/></method>
    <method name="GetServerInformation">
      <arg direction="out" type="s"/><arg direction="out" type="s"/>
      <arg direction="out" type="s"/><arg direction="out" type="s"/>
    </method>
    <method name="Notify">
      <arg direction="in" type="s"/><arg direction="in" type="u"/><arg direction="in" type="s"/>
      <arg direction="in" type="s"/><arg direction="in" type="s"/><arg direction="in" type="as"/>
      <arg direction="in" type="a{sv}"/><arg direction="in" type="i"/><arg direction="out" type="u"/>
    </method>
    <method name="CloseNotification"><arg direction="in" type="u"/></method>
  </interface>
</node>)";

// The bus daemon, started with its address printed on a pipe.
class PrivateBus {
 public:
  // A failure on the way leaves address_ empty, which the test takes as the sign to skip.
  PrivateBus() {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, which is where
    // --print-address=1 sends the address.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The argument list needs writable characters, so the strings are kept as locals until the
    // spawn call returns. With --nofork the daemon stays the process that pid_ names, so the
    // destructor can stop it.
    std::string program = "dbus-daemon", session = "--session", nofork = "--nofork", print = "--print-address=1";
    char* argv[] = {program.data(), session.data(), nofork.data(), print.data(), nullptr};
    const bool started = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end; with it open, the read below would wait
    // forever if the daemon exited without printing.
    close(out[1]);
    if (!started) {
      // The value left by a failed spawn is not meaningful, so it is reset to keep the destructor
      // from signalling it.
      pid_ = 0;
      close(out[0]);
      return;
    }
    FILE* line = fdopen(out[0], "r");
    char buffer[512] = {};
    // Waits for the first line, which means the daemon has an address to connect to. The line end
    // is read too and trimmed below.
    if (line && fgets(buffer, sizeof buffer, line)) address_ = buffer;
    if (line) fclose(line);
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
  }
  ~PrivateBus() {
    // A pid of 0 would make kill signal the test's own process group. The wait afterwards collects
    // the exited daemon.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = 0;
  std::string address_;
};

// The stand-in notification service, answering on its own thread.
class FakeNotificationService {
 public:
  explicit FakeNotificationService(const std::string& address) : address_(address) {
    // Started in the constructor body because the mutex, condition and state are declared after
    // thread_ and must exist before Run uses them.
    thread_ = std::thread([this] { Run(); });
    std::unique_lock lock(mutex_);
    // Waits for success or failure, so ready() has its final answer once the constructor returns.
    // The condition also covers a thread that finished its setup before the wait began.
    ready_.wait(lock, [this] { return state_ != State::Starting; });
  }
  ~FakeNotificationService() {
    if (loop_) g_main_loop_quit(loop_);
    // Needed before the members go: Run still uses them, and destroying a joinable std::thread
    // ends the process.
    thread_.join();
  }
  bool ready() const { return state_ == State::Ready; }
  // Returns a copy made under the lock, because OnCall appends on the service thread.
  std::vector<std::pair<std::string, std::string>> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }

 private:
  enum class State { Starting, Ready, Failed };

  void Run() {
    GMainContext* context = g_main_context_new();
    // GDBus delivers calls to the context that is the thread's default when the object is
    // registered. Pushing this one first makes OnCall run on this thread's loop.
    g_main_context_push_thread_default(context);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    bool ok = connection && node;
    if (ok) {
      static const GDBusInterfaceVTable vtable = {&FakeNotificationService::OnCall, nullptr, nullptr, {}};
      // Registered before the name is requested, so a client that finds the name also finds the
      // object behind it. A result of 0 means failure, and this object travels along as the last
      // argument of OnCall.
      ok = g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", node->interfaces[0],
                                             &vtable, this, nullptr, nullptr) != 0;
      GVariant* reply = ok ? g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                         "org.freedesktop.DBus", "RequestName",
                                                         g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                         G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                                                         nullptr)
                           : nullptr;
      ok = reply != nullptr;
      if (reply) g_variant_unref(reply);
    }
    loop_ = g_main_loop_new(context, FALSE);
    {
      // Set only after loop_ exists, since the constructor returns as soon as the state changes
      // and the destructor then uses the loop.
      std::lock_guard lock(mutex_);
      state_ = ok ? State::Ready : State::Failed;
    }
    ready_.notify_all();
    if (ok) g_main_loop_run(loop_);
    g_main_loop_unref(loop_);
    if (node) g_dbus_node_info_unref(node);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  // Static because GDBus takes a plain function pointer; the service comes back through the user
  // data.
  static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* service = static_cast<FakeNotificationService*>(self);
    const std::string name = method;
    if (name == "GetCapabilities") {
      const gchar* caps[] = {"body", "sound", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "stand-in", "kerbside", "1", "1.2"));
    } else if (name == "Notify") {
      const gchar *summary = nullptr, *body = nullptr;
      // The "&s" format borrows the text from the parameters, so the strings are copied into
      // shown_ below before the reply gives the call back.
      g_variant_get_child(parameters, 3, "&s", &summary);
      g_variant_get_child(parameters, 4, "&s", &body);
      {
        std::lock_guard lock(service->mutex_);
        // Recorded before replying: once the caller has its answer, shown() already contains the
        // entry.
        service->shown_.emplace_back(summary ? summary : "", body ? body : "");
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
    } else {
      // Of the declared methods only CloseNotification gets here, and it has no output, so an
      // empty reply fits.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  std::string address_;
  std::thread thread_;
  GMainLoop* loop_ = nullptr;
  std::mutex mutex_;
  std::condition_variable ready_;
  State state_ = State::Starting;
  std::vector<std::pair<std::string, std::string>> shown_;
};

TEST(DesktopNotificationsTest, AReminderIsShownByTheSessionsNotificationService) {
  // Declared before the service and so destroyed after it, which lets the service close its
  // connection while the daemon is still running.
  PrivateBus bus;
  if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon to start a private session bus";
  FakeNotificationService service(bus.address());
  ASSERT_TRUE(service.ready());
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because the setenv below may invalidate the pointer from getenv.
  const std::string previous = saved ? saved : "";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);

  LocalNotification reminder;
  reminder.title = "Kerbside";
  // The leading space must arrive unchanged.
  reminder.message = " Your car misses you.";
  EXPECT_TRUE(ShowOnDesktop("Kerbside", reminder));
  auto shown = service.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Kerbside");
  EXPECT_EQ(shown[0].second, " Your car misses you.");

  // A variable that was not set before is removed, not left empty, so later tests see the
  // environment as it was.
  if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1); else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The bus goes with this test; the process (the game, here the test) stays.
}

}  // namespace
}  // namespace kb
