#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"

namespace gf {
namespace {
// Frame times are sums of 1/60; a wait of exactly one second must end on the 60th tick, not the 61st.
constexpr double kTimeEpsilon = 1e-6;

void DestroyFrames(RoutineRecord& record) {
  Routine::Handle handle = record.current;
  while (handle) {
    std::coroutine_handle<> parent = handle.promise().continuation;
    handle.destroy();
    handle = parent ? Routine::Handle::from_address(parent.address()) : Routine::Handle{};
  }
  record.current = {};
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& record : records_)
    if (!record->ended) DestroyFrames(*record);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto record = std::make_unique<RoutineRecord>();
  record->id = ++nextId_;
  record->owner = &owner;
  record->scheduler = this;
  record->current = handle;
  handle.promise().record = record.get();
  RoutineRecord& started = *record;
  ++owner.routineCount_;
  records_.push_back(std::move(record));
  byId_[started.id] = &started;
  const RoutineHandle result{started.id};
  Drive(started);
  return result;
}

void RoutineScheduler::Drive(RoutineRecord& record) {
  record.running = true;
  while (!record.stopRequested) {
    Routine::Handle handle = record.current;
    record.wait = {};
    handle.resume();
    if (record.stopRequested) break;
    if (handle.done()) {
      std::coroutine_handle<> parent = handle.promise().continuation;
      handle.destroy();
      record.current = parent ? Routine::Handle::from_address(parent.address()) : Routine::Handle{};
      if (!record.current) break;
      continue;  // the awaiting routine goes on at once
    }
    if (record.wait.kind != RoutineWait::Kind::SubRoutine) break;
  }
  record.running = false;
  if (record.stopRequested || !record.current) End(record);
}

void RoutineScheduler::End(RoutineRecord& record) {
  if (record.ended) return;
  if (record.running) {
    // Stopped from inside its own code: it is torn down when it next suspends.
    record.stopRequested = true;
    return;
  }
  DestroyFrames(record);
  record.ended = true;
  --record.owner->routineCount_;
  byId_.erase(record.id);
  needsCompact_ = true;
  // Ended records are skipped wherever records are walked; they are dropped once they make up half of them, or
  // after the next pass, rather than on every end: a busy board stops and starts dozens of routines a frame.
  if (iterating_ == 0 && 2 * (records_.size() - byId_.size()) > records_.size()) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (auto it = byId_.find(handle.id); it != byId_.end()) End(*it->second);
}

void RoutineScheduler::StopAll(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  ++iterating_;
  for (size_t i = 0; i < records_.size() && owner.routineCount_ > 0; ++i)
    if (records_[i]->owner == &owner && !records_[i]->ended) End(*records_[i]);
  --iterating_;
  if (iterating_ == 0 && needsCompact_ && 2 * (records_.size() - byId_.size()) > records_.size()) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  return it != byId_.end() && !it->second->stopRequested;
}

bool RoutineScheduler::Due(const RoutineRecord& record) const {
  const RoutineWait& wait = record.wait;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return wait.armedFrame < time_.frameCount;
    case RoutineWait::Kind::ScaledTime:
      return time_.time + kTimeEpsilon >= wait.deadline;
    case RoutineWait::Kind::RealTime:
      return time_.realtimeSinceStartup + kTimeEpsilon >= wait.deadline;
    case RoutineWait::Kind::Until:
      return wait.armedFrame < time_.frameCount && wait.test();
    case RoutineWait::Kind::While:
      return wait.armedFrame < time_.frameCount && !wait.test();
    default:
      return false;
  }
}

template <typename Predicate>
void RoutineScheduler::ResumeWhere(Predicate due) {
  ++iterating_;
  // Routines started during this pass wait for the next one.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineRecord& record = *records_[i];
    if (!record.ended && !record.running && due(record)) Drive(record);
  }
  --iterating_;
  if (iterating_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::RunFramePhase() {
  ResumeWhere([this](const RoutineRecord& record) { return Due(record); });
}

void RoutineScheduler::RunEndOfFramePhase() {
  ResumeWhere([](const RoutineRecord& record) { return record.wait.kind == RoutineWait::Kind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  std::erase_if(records_, [](const auto& record) { return record->ended; });
  needsCompact_ = false;
}

}  // namespace gf
