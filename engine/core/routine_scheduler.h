#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/routine.h"

namespace gf {

class Component;

struct RoutineRecord {
  uint64_t id = 0;
  Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle current;  // the innermost running sub-routine
  RoutineWait wait;
  bool running = false;
  bool stopRequested = false;
  bool ended = false;
};

// Runs the routines of one scene. Each routine is resumed from here, never from inside another routine, so a
// chain of sub-routines costs no stack however long it is.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const { return byId_.size(); }

  // Resumes every routine whose wait is over: frame, time and predicate waits.
  void RunFramePhase();
  // Resumes routines waiting for the end of the frame.
  void RunEndOfFramePhase();

  const FrameTime& Time() const { return time_; }

 private:
  void Drive(RoutineRecord& record);
  void End(RoutineRecord& record);
  bool Due(const RoutineRecord& record) const;
  template <typename Predicate>
  void ResumeWhere(Predicate due);
  void Compact();

  const FrameTime& time_;
  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::unordered_map<uint64_t, RoutineRecord*> byId_;
  uint64_t nextId_ = 0;
  int iterating_ = 0;
  bool needsCompact_ = false;
};

}  // namespace gf
