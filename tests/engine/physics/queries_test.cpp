/*
 * Checks the overlap queries of the physics world and its colliders against a small fixed layout.
 * A query fills the caller's buffer and returns how many entries it wrote, and Names turns those
 * into a set so that the order of hits does not matter. No test steps the simulation, so the
 * answers come from where the objects are placed.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/physics/edge_collider.h"
#include "physics_test_scene.h"

namespace gf::physics_test {
namespace {

// A 2x2 box overlapped by two solid circles on layers 1 and 2 and a trigger on layer 1, with a fourth circle
// so close that the broad phase's fattened boxes meet but the shapes do not.
class QueriesTest : public ::testing::Test, public PhysicsTestScene {
 protected:
  Collider& Circle(const std::string& name, Vec2 at, int layer, bool trigger = false) {
    SceneObject& object = scene.CreateObject(name);
    object.SetPosition({at});
    object.SetLayer(layer);
    auto& circle = object.AddComponent<CircleCollider>(world, 0.3f);
    circle.SetTrigger(trigger);
    return circle;
  }

  // Reads only the first count entries, since a buffer reused between queries may hold older hits
  // after them.
  std::set<std::string> Names(std::span<Collider*> found, int count) {
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) names.insert(found[i]->Object().Name());
    return names;
  }

  // These initialisers can use the scene and world because the base class is constructed before
  // them.
  Collider& box = ColliderOf(Box("box", {0, 0}, {2, 2}));
  Collider& solid1 = Circle("solid1", {0.5f, 0}, 1);
  Collider& solid2 = Circle("solid2", {-0.5f, 0}, 2);
  Collider& trigger1 = Circle("trigger1", {0, 0.5f}, 1, /*trigger=*/true);
  Collider& near = Circle("near", {1.33f, 0}, 1);  // 0.02 from the box's skin
};

TEST_F(QueriesTest, OverlapColliderFiltersByLayerAndTriggersAndConfirmsShapes) {
  struct Case {
    const char* name;
    ContactFilter filter;
    std::set<std::string> expected;
  };
  // A filter is a layer mask followed by whether triggers count; an empty one lets everything
  // through.
  const std::vector<Case> cases{
      {"everything", {}, {"solid1", "solid2", "trigger1"}},
      {"layer 1 only", {ContactFilter::LayerBit(1), true}, {"solid1", "trigger1"}},
      {"layers 0 and 2", {ContactFilter::LayerBit(0) | ContactFilter::LayerBit(2), true}, {"solid2"}},
      {"no triggers", {0xffffffffu, false}, {"solid1", "solid2"}},
      {"no layer", {0, true}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Collider*, 8> found{};
    const int count = world.OverlapCollider(box, c.filter, found);
    EXPECT_EQ(Names(found, count), c.expected);  // never the box itself, never the near miss
  }
}

TEST_F(QueriesTest, OverlapColliderReportsAtMostTheBufferSize) {
  std::array<Collider*, 3> found{};
  // Three circles overlap the box, but the result is capped at the two slots given, and the third
  // stays null.
  EXPECT_EQ(box.Overlap({}, std::span(found).first(2)), 2);
  EXPECT_EQ(found[2], nullptr);
  EXPECT_EQ(box.Overlap({}, std::span(found).first(0)), 0);

  box.SetEnabled(false);
  EXPECT_EQ(box.Overlap({}, found), 0);  // no shape, nothing overlaps it
}

TEST_F(QueriesTest, OverlapColliderSkipsCollidersOfItsOwnBody) {
  SceneObject& carrier = scene.CreateObject("carrier");
  RigidBodyDef kinematic;
  kinematic.type = BodyType::Kinematic;
  carrier.AddComponent<RigidBody>(world, kinematic);
  auto& first = carrier.AddComponent<CircleCollider>(world, 0.4f);
  SceneObject& part = scene.CreateObject("part", &carrier);
  // The part has no body of its own, so it belongs to the carrier's. The two circles are 0.2 apart
  // with radii of 0.4 and do overlap; only the shared body keeps the part out of the result.
  part.SetLocalPosition({0.2f, 0});
  part.AddComponent<CircleCollider>(world, 0.4f);

  std::array<Collider*, 8> found{};
  const int count = world.OverlapCollider(first, {}, found);
  EXPECT_EQ(Names(found, count), (std::set<std::string>{"box", "solid1", "solid2", "trigger1"}));
}

TEST_F(QueriesTest, OverlapPointFindsShapesContainingThePoint) {
  SceneObject& wall = scene.CreateObject("wall");
  // The edge runs straight through the first tested point but encloses no area, so it is not
  // expected among the hits.
  wall.AddComponent<EdgeCollider>(world, Vec2{0.5f, -1}, Vec2{0.5f, 1});

  std::array<Collider*, 8> found{};
  EXPECT_EQ(Names(found, world.OverlapPoint({0.5f, 0}, {}, found)), (std::set<std::string>{"box", "solid1"}));
  EXPECT_EQ(Names(found, world.OverlapPoint({0.5f, 0}, {ContactFilter::LayerBit(1), true}, found)),
            std::set<std::string>{"solid1"});
  // The point is also inside trigger1, which reaches up to y 0.8, but this filter leaves triggers
  // out.
  EXPECT_EQ(Names(found, world.OverlapPoint({0, 0.7f}, {0xffffffffu, false}, found)), std::set<std::string>{"box"});
  // The box ends at x 1 and the near circle starts at 1.33 - 0.3 = 1.03.
  EXPECT_EQ(world.OverlapPoint({1.02f, 0}, {}, found), 0);  // between the box and the near miss
  EXPECT_EQ(world.OverlapPoint({1.33f, 0}), &near);
  EXPECT_EQ(world.OverlapPoint({5, 5}), nullptr);
  // solid1 spans x 0.2 to 0.8 at this height, so 0.7 is inside and 0.9 outside.
  EXPECT_TRUE(solid1.OverlapPoint({0.7f, 0}));
  EXPECT_FALSE(solid1.OverlapPoint({0.9f, 0}));
}

TEST_F(QueriesTest, QueriesSeeObjectsMovedByCodeAtOnce) {
  // There is no tick between the move and the queries: they must pick up the new position
  // themselves, both where the circle left and where it arrived.
  solid2.Object().SetPosition({10, 10});
  std::array<Collider*, 8> found{};
  EXPECT_EQ(Names(found, box.Overlap({}, found)), (std::set<std::string>{"solid1", "trigger1"}));
  EXPECT_EQ(world.OverlapPoint({10, 10}), &solid2);
}

}  // namespace
}  // namespace gf::physics_test
