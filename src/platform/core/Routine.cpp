/*
 * Implements the ownership of coroutine frames and the conditions that routines wait on. A Routine
 * destroys the frame it holds unless Release() has passed it on; the waits return predicates that
 * read the engine's clock each time they are asked.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kb {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception in flight so that its type can be told apart. Nothing leaves this
    // function for a std::exception or an unknown one, so the coroutine goes on to its final
    // suspend.
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine stopped by an error: ", e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown error");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Release() empties this Routine first; otherwise its destructor would destroy the child's frame
// while the engine still runs it.
void Routine::await_suspend(Handle waiting) { Engine::Get().StartChildRoutine(Release(), waiting); }

namespace {
// Waits compare against a deadline with a little slack, so that 0.05 s at 60 fps is three
// frames and not four because of rounding.
constexpr double kSlack = 1e-6;
}  // namespace

detail::ConditionAwaiter WaitForSeconds(float seconds) {
  // The deadline is fixed when the wait is created, not at the first check.
  double deadline = Engine::Get().clock().time + seconds;
  return {[deadline] { return Engine::Get().clock().time + kSlack >= deadline; }};
}

detail::ConditionAwaiter WaitForSecondsRealtime(float seconds) {
  double deadline = Engine::Get().clock().realtime + seconds;
  return {[deadline] { return Engine::Get().clock().realtime + kSlack >= deadline; }};
}

detail::ConditionAwaiter NextFrame() {
  long frame = Engine::Get().clock().frameCount;
  return {[frame] { return Engine::Get().clock().frameCount > frame; }};
}

detail::ConditionAwaiter WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace kb
