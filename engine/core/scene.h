#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/due_calls.h"
#include "engine/core/frame_system.h"
#include "engine/core/frame_time.h"
#include "engine/core/object_template.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_object.h"

namespace gf {

// Owns the scene objects and runs the frame. Objects and components are created at any time; destruction
// is deferred to the end of the frame (or later, after a delay), so nothing is freed while it may be in use.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Creates an active object under parent (null: a root).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Builds the named template under parent; every component of the new tree is woken after the whole tree
  // is built. Returns null (and logs) for an unknown template.
  SceneObject* Instantiate(std::string_view templateName, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr) {
    return Instantiate(objectTemplate.name, parent);
  }
  TemplateRegistry& Templates() { return templates_; }

  // While a build is open, components added to active objects are not woken; closing the outermost build wakes
  // and enables them all, in the order they were added. Scene loading and templates build this way, so no
  // component wakes before the tree it belongs to is complete and wired.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // Destroys the object and its children at the end of this frame, or delaySeconds of scaled time later.
  void Destroy(SceneObject& object, float delaySeconds = 0);
  // Destroys one component at the end of this frame.
  void Destroy(Component& component);
  // Between frames only: carries out the destructions asked for so far at once, as the end of a frame would
  // (a scene load clears the old objects before it builds the new ones, whose names they share).
  void FlushDestroys();

  // Runs one frame of deltaSeconds (the fixed tick: FrameTime::kTickSeconds).
  void Tick(double deltaSeconds = FrameTime::kTickSeconds);

  const FrameTime& Time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale; }
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  void SetSleepTimeout(int timeout) { time_.sleepTimeout = timeout; }
  // The screen's size in pixels, as the window or the headless runner presents it; UI layout and cameras read
  // it. A phone-shaped portrait screen until the front end says otherwise.
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  // Supplies the real time since start-up; by default it advances with the ticks, so headless runs repeat.
  void SetRealtimeSource(std::function<double()> source) { realtimeSource_ = std::move(source); }

  RoutineScheduler& Routines() { return routines_; }
  // Calls action on behalf of owner once the scaled game time reaches dueTime, in the Update phase right after
  // the Updates, unless the owner is destroyed first. Nothing runs for it in the frames it waits through.
  void CallAt(Component& owner, double dueTime, std::function<void()> action) {
    dueCalls_.Add(owner, dueTime, std::move(action));
  }
  // Registers a system stepped every frame at its phase; it must outlive the scene or be removed.
  void AddSystem(FrameSystem& system, FramePhase phase);
  void RemoveSystem(FrameSystem& system);

  // Application notifications, as a phone delivers them; they reach every awake component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(size_t index) const { return *roots_[index]; }
  // The first object with this exact name, depth first; for tools, scripts and the scene builder.
  SceneObject* FindByName(std::string_view name) const;
  // Visits every live object depth first, parents before children.
  void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
  size_t ComponentCount() const;

 private:
  friend class SceneObject;
  friend class Component;

  // Called by SceneObject when a component is attached or activity changes.
  void OnComponentAttached(Component& component);
  void Activate(SceneObject& object);
  void Deactivate(SceneObject& object);
  void Wake(Component& component);
  void EnableIfReady(Component& component);
  void DisableIfEnabled(Component& component);
  void RefreshTicking(Component& component);
  void RunStarts();
  void RunUpdates(bool late);
  void ApplyTimedDestroys();
  void ApplyDestroys();
  void TearDown(SceneObject& object);
  void ForEachComponent(const std::function<void(Component&)>& visit) const;
  void NoticeDelivered();

  std::vector<std::unique_ptr<SceneObject>> roots_;
  TemplateRegistry templates_;
  FrameTime time_;
  RoutineScheduler routines_{time_};
  DueCalls dueCalls_;
  std::function<double()> realtimeSource_;
  Vec2 screenSize_{1080, 1920};
  std::vector<std::pair<FrameSystem*, FramePhase>> systems_;

  // The ticking components that have an Update or LateUpdate, in the order they began ticking. Dense, so a
  // frame touches only what it calls; removal leaves a hole that the end of the frame closes.
  struct TickList {
    std::vector<Component*> entries;
    bool hasHoles = false;
    void Add(Component& component, size_t Component::*slot);
    void Remove(Component& component, size_t Component::*slot);
    void Compact(size_t Component::*slot);
  };
  TickList updateList_;
  TickList lateList_;
  std::vector<Ref<Component>> pendingStart_;  // enabled, not yet started
  uint64_t attachCount_ = 0;
  std::vector<Ref<SceneObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct TimedDestroy {
    Ref<SceneObject> object;
    double dueTime;
  };
  std::vector<TimedDestroy> timedDestroys_;
  int buildDepth_ = 0;  // > 0 while a template builds: waking waits for the whole tree
  std::vector<Ref<Component>> pendingWake_;
  bool tearingDown_ = false;
};

}  // namespace gf
