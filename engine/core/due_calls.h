#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/ref.h"

namespace gf {

class Component;

// Calls waiting for a moment of game time, each on behalf of a component. Waiting costs nothing per frame:
// only the earliest is looked at, so hundreds of short-lived things (floating texts, say) can each wait for
// their end without a per-frame hook of their own.
class DueCalls {
 public:
  // Queues action for the first RunDue whose time has reached dueTime (within a microsecond). It is dropped
  // if the owner is destroyed first.
  void Add(Component& owner, double dueTime, std::function<void()> action);
  // Runs, earliest first (the order they were added among equal times), every call due at `now`. Calls added
  // meanwhile wait for the next run, even when already due.
  void RunDue(double now);
  size_t Count() const { return inOrder_.size() + outOfOrder_.size(); }

 private:
  struct Waiting {
    double dueTime;
    uint64_t order;
    Ref<Component> owner;
    std::function<void()> action;
  };
  static bool Later(const Waiting& a, const Waiting& b);
  void Queue(Waiting waiting);
  // The earliest waiting call, or null when none waits.
  const Waiting* Earliest() const;
  Waiting TakeEarliest();

  // Together, every waiting call ordered by (dueTime, order). Calls mostly come due in the order they are
  // added (every floating text waits the same second), and those queue at the back of inOrder_ for nothing;
  // only one due before the last queued one goes to the heap.
  std::deque<Waiting> inOrder_;      // sorted
  std::vector<Waiting> outOfOrder_;  // a min-heap
  uint64_t nextOrder_ = 0;
};

}  // namespace gf
