/*
 * Holds waiting calls in a sorted deque and a heap, and finds the next by comparing their two
 * fronts. Add numbers each call, which settles ties in due time, and RunDue takes calls until the
 * earliest is not yet due.
 */
#include "engine/core/due_calls.h"

#include <algorithm>

#include "engine/core/component.h"

namespace gf {

// A frame may run late by less than a microsecond, as timed destructions allow.
constexpr double kDueSlackSeconds = 1e-6;

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest there.
bool DueCalls::Later(const Waiting& a, const Waiting& b) {
  return a.dueTime != b.dueTime ? a.dueTime > b.dueTime : a.order > b.order;
}

void DueCalls::Add(Component& owner, double dueTime, std::function<void()> action) {
  Queue({dueTime, nextOrder_++, owner.RefAs<Component>(), std::move(action)});
}

void DueCalls::Queue(Waiting waiting) {
  // With the back due at 5, a new call also due at 5 has a higher order and joins the deque; one
  // due at 4 goes to the heap.
  if (inOrder_.empty() || Later(waiting, inOrder_.back())) {
    inOrder_.push_back(std::move(waiting));
    return;
  }
  outOfOrder_.push_back(std::move(waiting));
  std::push_heap(outOfOrder_.begin(), outOfOrder_.end(), Later);
}

const DueCalls::Waiting* DueCalls::Earliest() const {
  if (outOfOrder_.empty()) return inOrder_.empty() ? nullptr : &inOrder_.front();
  if (inOrder_.empty() || Later(inOrder_.front(), outOfOrder_.front())) return &outOfOrder_.front();
  return &inOrder_.front();
}

DueCalls::Waiting DueCalls::TakeEarliest() {
  if (!inOrder_.empty() && Earliest() == &inOrder_.front()) {
    Waiting earliest = std::move(inOrder_.front());
    inOrder_.pop_front();
    return earliest;
  }
  std::pop_heap(outOfOrder_.begin(), outOfOrder_.end(), Later);
  Waiting earliest = std::move(outOfOrder_.back());
  outOfOrder_.pop_back();
  return earliest;
}

void DueCalls::RunDue(double now) {
  const uint64_t addedBefore = nextOrder_;
  std::vector<Waiting> addedMeanwhile;
  for (const Waiting* earliest = Earliest(); earliest && earliest->dueTime <= now + kDueSlackSeconds;
       earliest = Earliest()) {
    // Taken out before it runs, since its action may call Add and change either container.
    Waiting due = TakeEarliest();
    if (due.order >= addedBefore) {
      // Requeued only after the loop, otherwise a call already due would be taken again endlessly.
      addedMeanwhile.push_back(std::move(due));
      continue;
    }
    if (due.owner && !due.owner->IsDestroyed()) due.action();
  }
  for (Waiting& waiting : addedMeanwhile) Queue(std::move(waiting));
}

}  // namespace gf
