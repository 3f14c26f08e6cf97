#pragma once

// Private to engine/physics: the physics world owns one and hands it to Box2D as its contact listener.

#include <array>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace gf {

// Records the contacts that begin or end while Box2D steps (or while fixtures are destroyed), and delivers them
// to the components of both sides afterwards, when handlers may create and destroy objects, bodies and colliders
// freely. Box2D's callbacks only record: nothing may change the world while it steps.
class ContactDelivery final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Calls the handlers of what was recorded, oldest first, including contacts that the handlers themselves
  // cause, for a bounded number of rounds; the rest wait for the next call. Called again from inside a handler
  // (one that steps the world), it returns at once and the outer call picks up the new contacts.
  void Deliver();

 private:
  struct ContactEvent {
    enum class Kind { Collision, TriggerEnter, TriggerExit };
    Kind kind = Kind::Collision;
    Ref<Collider> a;
    Ref<Collider> b;
    Vec2 normal;  // from a toward b
    Vec2 velocityA;
    Vec2 velocityB;
    std::array<Vec2, 2> points{};
    int pointCount = 0;
  };

  static void DeliverOne(const ContactEvent& event);

  std::vector<ContactEvent> recorded_;
  std::vector<ContactEvent> batch_;  // being delivered
  bool delivering_ = false;
};

}  // namespace gf
