#pragma once
// Delayed routines on C++20 coroutines. A component starts one with StartCoroutine(); the
// body runs at once up to its first co_await, then the engine resumes it once per frame,
// after the frame updates, whenever the awaited condition holds:
//
//   kb::Routine LoadingPage::ChangeScenewithDelay(float delay) {
//     co_await kb::WaitForSeconds(delay);
//     ...
//   }

#include <coroutine>
#include <cstdint>
#include <functional>

namespace kb {

class Routine {
 public:
  struct promise_type {
    std::function<bool()> ready;  // the awaited condition; empty = run at the next pass
    bool finished = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // `co_await OtherRoutine()` inside a routine runs the other one to its end first.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle waiting);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// A started routine; a default one names nothing. Stopping a stopped routine is harmless.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct ConditionAwaiter {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().ready = std::move(condition); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled game time (stands still while the time scale is 0).
detail::ConditionAwaiter WaitForSeconds(float seconds);
// Seconds of real time, unaffected by the time scale.
detail::ConditionAwaiter WaitForSecondsRealtime(float seconds);
// The next frame's routine pass.
detail::ConditionAwaiter NextFrame();
// Checked once per frame until it holds.
detail::ConditionAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace kb
