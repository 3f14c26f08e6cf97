#pragma once

// Private to engine/physics: the physics world owns one and hands it to Box2D as its contact filter.

#include <cstddef>

#include <box2d/box2d.h>

namespace gf {

class Collider;

// The pairs of colliders told never to touch. Each collider lists its partners (the list is kept symmetric and
// cleared when the collider is destroyed); this counts the pairs, so that while there are none the filter reads
// no collider: hundreds of balls make many new pairs each step. Other pairs are filtered as Box2D would.
class IgnoredPairs final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  static bool Contains(const Collider& a, const Collider& b);
  // Adds or removes the pair, and has Box2D reconsider both colliders' contacts: an ignored pair stops touching
  // at the next step, a pair no longer ignored that overlaps now touches in the next step.
  void Set(Collider& a, Collider& b, bool ignore);
  // A destroyed collider's pairs no longer count; the collider has taken itself off its partners' lists.
  void Forget(size_t count);

 private:
  size_t count_ = 0;
};

}  // namespace gf
