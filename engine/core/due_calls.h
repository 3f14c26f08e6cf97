#pragma once

#include <cstdint>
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
  size_t Count() const { return waiting_.size(); }

 private:
  struct Waiting {
    double dueTime;
    uint64_t order;
    Ref<Component> owner;
    std::function<void()> action;
  };
  static bool Later(const Waiting& a, const Waiting& b);

  std::vector<Waiting> waiting_;  // a min-heap on (dueTime, order)
  uint64_t nextOrder_ = 0;
};

}  // namespace gf
