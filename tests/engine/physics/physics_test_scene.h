#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace gf::physics_test {

// Records what the physics world delivers to its object; handlers may be attached to act on it.
class ContactLog : public Component {
 public:
  std::vector<Collision> collisions;
  std::vector<std::string> entered;  // names of the objects of the colliders that entered / were entered
  std::vector<std::string> exited;
  std::function<void(const Collision&)> onCollision;

  void OnCollisionEnter(const Collision& collision) override {
    collisions.push_back(collision);
    if (onCollision) onCollision(collision);
  }
  void OnTriggerEnter(Collider& other) override { entered.push_back(other.Object().Name()); }
  void OnTriggerExit(Collider& other) override { exited.push_back(other.Object().Name()); }
};

// A real scene and physics world with a few builders; the world is declared after the scene, as it must be.
struct PhysicsTestScene {
  Scene scene;
  PhysicsWorld world{scene};

  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }

  // A dynamic circle with its collider on the same object.
  SceneObject& Ball(std::string name, Vec2 position, float radius = 0.5f, float bounciness = 0) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.SetPosition({position});
    object.AddComponent<RigidBody>(world);
    object.AddComponent<CircleCollider>(world, radius).SetBounciness(bounciness);
    object.AddComponent<ContactLog>();
    return object;
  }

  // A box with no body: static.
  SceneObject& Box(std::string name, Vec2 center, Vec2 size, bool trigger = false) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.SetPosition({center});
    object.AddComponent<BoxCollider>(world, size).SetTrigger(trigger);
    object.AddComponent<ContactLog>();
    return object;
  }

  static ContactLog& Log(SceneObject& object) { return *object.GetComponent<ContactLog>(); }
  static RigidBody& Body(SceneObject& object) { return *object.GetComponent<RigidBody>(); }
  static Collider& ColliderOf(SceneObject& object) { return *object.GetComponentInChildren<Collider>(); }
};

}  // namespace gf::physics_test
