/*
 * Each query hands the broad phase a box and confirms the fixtures it reports with an exact test,
 * passed in as a lambda. Hits go straight into the caller's span, and the search ends once that is
 * full.
 */
#include "engine/physics/overlap_queries.h"

#include <utility>

#include "engine/physics/box2d_convert.h"

namespace gf {
namespace {

// Collects the fixtures a query box touches that pass the filter and the exact test.
template <typename Test>
class OverlapQuery final : public b2QueryCallback {
 public:
  OverlapQuery(const ContactFilter& filter, std::span<Collider*> results, Test test)
      : filter_(filter), results_(results), test_(std::move(test)) {}

  // Returning true moves on to the next fixture, false ends the query. The write comes before the
  // size check, so results must hold at least one slot; both queries return early on an empty
  // span.
  bool ReportFixture(b2Fixture* fixture) override {
    Collider* collider = ColliderOf(fixture);
    if (!collider || !filter_.Accepts(*collider) || !test_(*fixture)) return true;
    results_[count_++] = collider;
    return count_ < results_.size();
  }
  int Count() const { return static_cast<int>(count_); }

 private:
  const ContactFilter& filter_;
  std::span<Collider*> results_;
  Test test_;
  size_t count_ = 0;
};

}  // namespace

int QueryOverlapsOf(b2World& world, const b2Fixture& fixture, const ContactFilter& filter,
                    std::span<Collider*> results) {
  if (results.empty()) return 0;
  const b2Body* ownBody = fixture.GetBody();
  const b2Transform& ownTransform = ownBody->GetTransform();
  b2AABB box;
  fixture.GetShape()->ComputeAABB(&box, ownTransform, 0);
  OverlapQuery query(filter, results, [&](const b2Fixture& candidate) {
    // The zeros are child indices: circles, polygons and two-sided edges have one child each.
    return candidate.GetBody() != ownBody && b2TestOverlap(fixture.GetShape(), 0, candidate.GetShape(), 0, ownTransform,
                                                           candidate.GetBody()->GetTransform());
  });
  world.QueryAABB(&query, box);
  return query.Count();
}

int QueryOverlapsAt(b2World& world, Vec2 point, const ContactFilter& filter, std::span<Collider*> results) {
  if (results.empty()) return 0;
  const b2Vec2 p = ToB2(point);
  b2AABB box;
  // The broad phase takes a box, so the point gets a tiny margin; TestPoint still decides with the
  // point itself.
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  OverlapQuery query(filter, results, [&](const b2Fixture& candidate) { return candidate.TestPoint(p); });
  world.QueryAABB(&query, box);
  return query.Count();
}

}  // namespace gf
