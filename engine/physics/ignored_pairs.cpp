#include "engine/physics/ignored_pairs.h"

#include <algorithm>

#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"

namespace gf {

bool IgnoredPairs::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider* a = ColliderOf(fixtureA);
  const Collider* b = ColliderOf(fixtureB);
  if (count_ > 0 && a && b && Contains(*a, *b)) return false;
  return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
}

bool IgnoredPairs::Contains(const Collider& a, const Collider& b) {
  if (a.ignored_.empty() || b.ignored_.empty()) return false;
  const auto& shorter = a.ignored_.size() <= b.ignored_.size() ? a.ignored_ : b.ignored_;
  const Collider* other = &shorter == &a.ignored_ ? &b : &a;
  return std::find(shorter.begin(), shorter.end(), other) != shorter.end();
}

void IgnoredPairs::Forget(size_t count) { count_ -= std::min(count, count_); }

void IgnoredPairs::Set(Collider& a, Collider& b, bool ignore) {
  if (&a == &b || Contains(a, b) == ignore) return;
  if (ignore) {
    a.ignored_.push_back(&b);
    b.ignored_.push_back(&a);
    ++count_;
  } else {
    std::erase(a.ignored_, &b);
    std::erase(b.ignored_, &a);
    --count_;
  }
  // The filter is asked again about existing contacts only when told to; new pairs need awake bodies to begin.
  for (Collider* collider : {&a, &b}) {
    if (!collider->fixture_) continue;
    collider->fixture_->Refilter();
    b2Body& body = *collider->fixture_->GetBody();
    body.SetAwake(true);
    // Box2D looks for the pairs a refilter makes possible only after a step; a teleport in place makes it
    // look before the next one, so a pair overlapping now touches in the very next step.
    if (!ignore) body.SetTransform(body.GetPosition(), body.GetAngle());
  }
}

}  // namespace gf
