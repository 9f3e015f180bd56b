#pragma once
// Routines: C++20 coroutines started on a component. A routine runs at once
// up to its first co_await, then is resumed by the frame loop (after Update,
// with the delayed calls). It stops, never to resume, when its object is
// deactivated or destroyed, or when it is stopped by handle.
//
//   engine::Routine Blink(Image* img) {
//     for (;;) { img->SetEnabled(!img->enabled()); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink(image));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until };
  Kind kind = Kind::NextFrame;
  double until = 0.0;              // absolute scaled or unscaled time
  float seconds = 0.0f;            // requested delay, turned into `until` when suspending
  std::function<bool()> condition;  // Kind::Until
};

struct NextFrame {};
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct WaitUntil { std::function<bool()> condition; };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();  // logs and ends the routine

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { Handle h = handle_; handle_ = {}; return h; }

 private:
  Handle handle_{};
};

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
