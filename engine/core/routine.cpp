/*
 * Hands coroutine frames over between Routine objects, awaiting routines and the scheduler's
 * record. A Routine destroys its frame unless Release has given it away. Awaiting one links it to
 * its parent and makes it the record's current frame, and the awaiters reach the clock and their
 * wait slot through that record.
 */
#include "engine/core/routine.h"

#include <cassert>
#include <cstdio>
#include <exception>

#include "engine/core/routine_scheduler.h"

namespace gf {

void Routine::promise_type::unhandled_exception() noexcept {
  std::fputs("fatal: exception escaped a routine\n", stderr);
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) noexcept {
  RoutineRecord* record = parent.promise().record;
  assert(record && "a routine can only await another routine while it is run by a scheduler");
  // Released so that the Routine's destructor leaves the frame alone; the scheduler destroys it
  // from here on.
  Handle child = Release();
  child.promise().record = record;
  child.promise().continuation = parent;
  record->current = child;
  // This kind makes the scheduler's Drive loop resume the child at once.
  record->wait = {RoutineWait::Kind::SubRoutine, 0, 0, {}};
}

namespace detail {

static RoutineRecord& RecordOf(Routine::Handle handle) {
  RoutineRecord* record = handle.promise().record;
  assert(record && "routine awaiters need a routine started by a component");
  return *record;
}

void SetWait(Routine::Handle handle, RoutineWait wait) { RecordOf(handle).wait = std::move(wait); }
double ScaledNow(Routine::Handle handle) { return RecordOf(handle).scheduler->Time().time; }
double RealNow(Routine::Handle handle) { return RecordOf(handle).scheduler->Time().realtimeSinceStartup; }
int64_t FrameNow(Routine::Handle handle) { return RecordOf(handle).scheduler->Time().frameCount; }

}  // namespace detail
}  // namespace gf
