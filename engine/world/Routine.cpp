/*
 * Records what a coroutine waits for: each await_transform overload fills the promise's wait and
 * returns an awaiter that suspends, so whoever resumed the handle can read the wait afterwards. A
 * Routine owns the coroutine frame until Release or a move empties it.
 */
#include "engine/world/Routine.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing recovers the exception's type. Returning normally afterwards takes the coroutine
    // to its final suspend point, where done() is true.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = RoutineWait{};
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = RoutineWait{RoutineWait::Kind::ScaledSeconds, 0.0, w.seconds, {}};
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = RoutineWait{RoutineWait::Kind::RealSeconds, 0.0, w.seconds, {}};
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = RoutineWait{RoutineWait::Kind::Until, 0.0, 0.0f, std::move(w.condition)};
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // Overwriting the handle without this would leak the frame held so far.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
