#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace gf {

class RoutineScheduler;
struct RoutineRecord;

// A timed routine: a C++20 coroutine that waits on the awaiters below. Created by calling a coroutine
// function returning Routine; it does nothing until a component starts it (Component::StartRoutine) or a
// running routine awaits it (the caller then resumes when it has finished).
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;       // set when started or awaited
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it as a sub-routine; the scheduler resumes it, so chains never nest on the stack.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Identifies a started routine; reads as not running once it has ended or been stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledTime, RealTime, Until, While, EndOfFrame, SubRoutine };
  Kind kind = Kind::None;
  double deadline = 0;         // ScaledTime: scene time; RealTime: real time since start-up
  int64_t armedFrame = 0;      // NextFrame: the frame in which the wait began
  std::function<bool()> test;  // Until / While
};

namespace detail {
void SetWait(Routine::Handle handle, RoutineWait wait);
double ScaledNow(Routine::Handle handle);
double RealNow(Routine::Handle handle);
int64_t FrameNow(Routine::Handle handle);

template <typename Derived>
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time (stands still while the time scale is 0).
struct WaitSeconds : detail::WaitAwaiter<WaitSeconds> {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {RoutineWait::Kind::ScaledTime, detail::ScaledNow(h) + seconds, 0, {}});
  }
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitRealtime : detail::WaitAwaiter<WaitRealtime> {
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {RoutineWait::Kind::RealTime, detail::RealNow(h) + seconds, 0, {}});
  }
};

// Resumes in the next frame's routine phase.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {RoutineWait::Kind::NextFrame, 0, detail::FrameNow(h), {}});
  }
};

// Resumes at the end of the current frame, after LateUpdate.
struct EndOfFrame : detail::WaitAwaiter<EndOfFrame> {
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, {RoutineWait::Kind::EndOfFrame, 0, 0, {}}); }
};

// Resumes in the first routine phase (from the next frame on) in which the predicate is true.
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {RoutineWait::Kind::Until, 0, detail::FrameNow(h), predicate});
  }
};

// Resumes in the first routine phase (from the next frame on) in which the predicate is false.
struct WaitWhile : detail::WaitAwaiter<WaitWhile> {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {RoutineWait::Kind::While, 0, detail::FrameNow(h), predicate});
  }
};

}  // namespace gf
