#pragma once
// Timed routines as C++20 coroutines. A component method returning Routine
// is started by name and may wait on game time:
//
//   fo::Routine Reload() { reloading = true; co_await fo::wait(1.75f); reloading = false; }
//   ...
//   startRoutine("Reload", Reload());
//
// A started routine runs at once up to its first wait; it dies with its
// component, when stopped by name, or when its scene unloads.
#include <coroutine>
#include <exception>
#include <utility>

namespace fo {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds };

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::NextFrame;
    float waitSeconds = 0;
    std::exception_ptr failure;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  // Hands the coroutine to its runner.
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct WaitAwaiter {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = kind;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled; stops at time scale 0).
inline WaitAwaiter wait(float seconds) { return {WaitKind::GameSeconds, seconds}; }
// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter waitRealtime(float seconds) { return {WaitKind::RealSeconds, seconds}; }
// Waits until the next frame's routine phase.
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace fo
