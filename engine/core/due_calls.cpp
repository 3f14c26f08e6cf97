#include "engine/core/due_calls.h"

#include <algorithm>

#include "engine/core/component.h"

namespace gf {

// A frame may run late by less than a microsecond, as timed destructions allow.
constexpr double kDueSlackSeconds = 1e-6;

bool DueCalls::Later(const Waiting& a, const Waiting& b) {
  return a.dueTime != b.dueTime ? a.dueTime > b.dueTime : a.order > b.order;
}

void DueCalls::Add(Component& owner, double dueTime, std::function<void()> action) {
  waiting_.push_back({dueTime, nextOrder_++, owner.RefAs<Component>(), std::move(action)});
  std::push_heap(waiting_.begin(), waiting_.end(), Later);
}

void DueCalls::RunDue(double now) {
  const uint64_t addedBefore = nextOrder_;
  std::vector<Waiting> addedMeanwhile;
  while (!waiting_.empty() && waiting_.front().dueTime <= now + kDueSlackSeconds) {
    std::pop_heap(waiting_.begin(), waiting_.end(), Later);
    Waiting due = std::move(waiting_.back());
    waiting_.pop_back();
    if (due.order >= addedBefore) {
      addedMeanwhile.push_back(std::move(due));
      continue;
    }
    if (due.owner && !due.owner->IsDestroyed()) due.action();
  }
  for (Waiting& waiting : addedMeanwhile) {
    waiting_.push_back(std::move(waiting));
    std::push_heap(waiting_.begin(), waiting_.end(), Later);
  }
}

}  // namespace gf
