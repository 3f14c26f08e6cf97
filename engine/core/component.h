#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace gf {

class Scene;
class SceneObject;
class Collider;
struct Collision;
struct FrameTime;

// The physics callbacks a component may have; a contact is offered only to the components known to have its.
enum class ContactHook : uint8_t { CollisionEnter, TriggerEnter, TriggerExit };

// Behaviour attached to a scene object. The scene calls the hooks, in this order for one component:
//   Awake       once, when the component's object is first active in the hierarchy (at once when it is added to
//               an active object; after the whole tree when a template is instantiated)
//   OnEnable    after Awake, and every time it becomes active and enabled again
//   Start       once, at the start of the first frame in which it is active and enabled, before any Update
//   Update      every frame while active and enabled; then LateUpdate, after routines and tweens
//   OnDisable   when it stops being active and enabled (also just before OnDestroy); its routines stop then
//   OnDestroy   at the end of the frame in which it (or its object) was destroyed
// Parents are woken and enabled before their children; children are disabled and destroyed before their parent.
// Application pause, focus and quit reach every awake component of the scene, whether active or not.
class Component {
 public:
  GF_ON_OBJECT_HEAP
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  const FrameTime& Time() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return onEnableCalled_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }

  // Starts a routine owned by this component; it runs at once until its first wait. A routine stops when it
  // returns, when stopped, when this component is disabled or its object deactivated, or when it is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRunning(const RoutineHandle& handle) const;
  // Calls action after delaySeconds of scaled time, as a routine of this component.
  RoutineHandle Invoke(std::function<void()> action, float delaySeconds);

  template <typename T>
  Ref<T> RefAs() {
    return Ref<T>(static_cast<T*>(this), life_);
  }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Overrides must not call these base versions: the first call of a base version tells the scene that the
  // component has no such hook, and the frame stops calling it.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 public:
  // Physics callbacks, delivered after the physics step to the components of both objects. As with Update,
  // overrides must not call these base versions: the first call of one tells the object that this component
  // has no such callback, and later contacts pass it by without reading it.
  virtual void OnCollisionEnter(const Collision& collision);
  virtual void OnTriggerEnter(Collider& other);
  virtual void OnTriggerExit(Collider& other);

 private:
  friend class Scene;
  friend class SceneObject;
  friend class RoutineScheduler;

  SceneObject* object_ = nullptr;
  LifeToken life_ = MakeLifeToken();
  size_t updateSlot_ = SIZE_MAX;  // index in the scene's update list, while in it
  size_t lateSlot_ = SIZE_MAX;    // index in the scene's late-update list, while in it
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;     // in the scene's list of components to start at the next frame
  uint64_t attachOrder_ = 0;     // starts of one frame run in the order the components were added
  bool onEnableCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  bool ticking_ = false;  // started, enabled and active: the frame calls Update/LateUpdate
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  // Its routines started and not yet ended: disabling the many components that never ran one (every pooled
  // text hidden again) then skips the look through the scene's routines.
  uint32_t routineCount_ = 0;
};

}  // namespace gf
