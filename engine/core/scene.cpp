/*
 * Runs a scene frame by frame and takes its components through waking, enabling, starting, ticking
 * and destruction. Hooks can create, disable or destroy things in the middle of a pass, so
 * requests wait in pending lists that are moved out before they are walked. A component added to
 * an active object wakes at once or when the outermost build closes; a later Tick starts it and
 * lets it tick. Destruction disables it, calls OnDestroy, stops its routines and then frees it,
 * near the end of Tick or in FlushDestroys.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

namespace gf {

Scene::Scene() = default;

Scene::~Scene() {
  tearingDown_ = true;
  // Tears down the whole scene before freeing any of it, so an OnDestroy hook can still reach
  // objects under other roots.
  for (size_t i = 0; i < roots_.size(); ++i) TearDown(*roots_[i]);
  roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& created = *object;
  created.parent_ = parent;
  // Set directly rather than through Activate: the object has no components yet to wake.
  created.activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return created;
}

SceneObject* Scene::Instantiate(std::string_view templateName, SceneObject* parent) {
  const TemplateFactory* factory = templates_.Find(templateName);
  if (!factory) {
    log::Error("Unknown template '{}'", templateName);
    return nullptr;
  }
  // The lookup comes first, so an unknown name leaves the build depth untouched. Inside an outer
  // build, the EndBuild below just lowers the depth, and the returned tree is still asleep.
  BeginBuild();
  SceneObject& root = (*factory)(*this, parent);
  EndBuild();
  return &root;
}

void Scene::EndBuild() {
  assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
  if (--buildDepth_ > 0) return;
  // Moved out first, because a hook below may open a build of its own and queue into pendingWake_
  // while this list is walked.
  std::vector<Ref<Component>> waking = std::move(pendingWake_);
  pendingWake_.clear();
  // Two passes, so the whole batch has had Awake before the first OnEnable in it runs. A component
  // whose object has become inactive is passed over here and woken later by Activate.
  for (auto& ref : waking)
    if (Component* component = ref.Get(); component && component->object_->ActiveInHierarchy()) Wake(*component);
  for (auto& ref : waking)
    if (Component* component = ref.Get()) EnableIfReady(*component);
}

// A slot of SIZE_MAX means the component is not in this list, which makes repeated adds and
// removes harmless.
void Scene::TickList::Add(Component& component, size_t Component::*slot) {
  if (component.*slot != SIZE_MAX) return;
  component.*slot = entries.size();
  entries.push_back(&component);
}

void Scene::TickList::Remove(Component& component, size_t Component::*slot) {
  if (component.*slot == SIZE_MAX) return;
  // Nulled rather than erased: RunUpdates may be walking the list by index, and the other
  // components' slots must stay correct.
  entries[component.*slot] = nullptr;
  component.*slot = SIZE_MAX;
  hasHoles = true;
}

void Scene::TickList::Compact(size_t Component::*slot) {
  if (!hasHoles) return;
  std::erase(entries, nullptr);
  // Closing holes shifts entries, so slots are renumbered: in [A, null, C], C moves from slot 2 to
  // slot 1.
  for (size_t i = 0; i < entries.size(); ++i) entries[i]->*slot = i;
  hasHoles = false;
}

void Scene::OnComponentAttached(Component& component) {
  // Numbering starts at 1, which leaves 0 for references RunStarts finds expired.
  component.attachOrder_ = ++attachCount_;
  if (!component.object_->ActiveInHierarchy()) return;
  if (buildDepth_ > 0) {
    pendingWake_.push_back(component.RefAs<Component>());
    return;
  }
  Wake(component);
  EnableIfReady(component);
}

void Scene::Activate(SceneObject& object) {
  // Index loops: a hook may add components to its own object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (buildDepth_ > 0 && !component.awoken_) {
      pendingWake_.push_back(component.RefAs<Component>());
      continue;
    }
    Wake(component);
    EnableIfReady(component);
  }
}

void Scene::Deactivate(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) DisableIfEnabled(*object.components_[i]);
}

void Scene::Wake(Component& component) {
  if (component.awoken_ || component.destroyed_) return;
  // Set before the hook, so that an activation caused by Awake itself cannot call it a second
  // time.
  component.awoken_ = true;
  component.Awake();
}

void Scene::EnableIfReady(Component& component) {
  if (!component.awoken_ || !component.enabled_ || component.onEnableCalled_ || component.destroyed_) return;
  if (!component.object_->ActiveInHierarchy()) return;
  component.onEnableCalled_ = true;
  component.OnEnable();
  // Queued on being enabled, not on being attached: the many components of inactive objects (pooled texts,
  // closed panels) would otherwise be looked at again in every frame until they first show.
  if (!component.started_ && !component.startQueued_ && !component.destroyed_) {
    component.startQueued_ = true;
    pendingStart_.push_back(component.RefAs<Component>());
  }
  // Puts a component that has already started back in the tick lists. A new one stays out until
  // RunStarts has started it.
  RefreshTicking(component);
}

void Scene::DisableIfEnabled(Component& component) {
  if (!component.onEnableCalled_) return;
  component.onEnableCalled_ = false;
  RefreshTicking(component);
  // Routines stop before OnDisable runs, so one started by OnDisable survives this call; the
  // destroy paths stop routines again for that reason.
  routines_.StopAll(component);
  component.OnDisable();
}

void Scene::RefreshTicking(Component& component) {
  component.ticking_ = component.started_ && component.onEnableCalled_ && !component.destroyed_;
  if (component.ticking_ && component.hasUpdate_)
    updateList_.Add(component, &Component::updateSlot_);
  else
    updateList_.Remove(component, &Component::updateSlot_);
  if (component.ticking_ && component.hasLateUpdate_)
    lateList_.Add(component, &Component::lateSlot_);
  else
    lateList_.Remove(component, &Component::lateSlot_);
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
  // The delay counts scaled time: 2 seconds asked for at time 10 fall due at 12, which takes 4
  // unscaled seconds at a time scale of 0.5.
  if (delaySeconds > 0) {
    timedDestroys_.push_back({object.Self(), time_.time + delaySeconds});
    return;
  }
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  pendingDestroy_.push_back(object.Self());
}

// The same component may be queued twice; ApplyDestroys then finds the second reference expired
// and skips it.
void Scene::Destroy(Component& component) { pendingComponentDestroy_.push_back(component.RefAs<Component>()); }

void Scene::AddSystem(FrameSystem& system, FramePhase phase) { systems_.emplace_back(&system, phase); }

void Scene::RemoveSystem(FrameSystem& system) {
  std::erase_if(systems_, [&](const auto& entry) { return entry.first == &system; });
}

void Scene::Tick(double deltaSeconds) {
  // Advanced before anything runs: a NextFrame wait armed in frame 7 is due once the count reads
  // 8, and one armed during this frame's Updates is not yet due in the routine phase below.
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(deltaSeconds);
  time_.deltaTime = static_cast<float>(deltaSeconds * time_.timeScale);
  time_.time += deltaSeconds * time_.timeScale;
  time_.unscaledTime += deltaSeconds;
  time_.realtimeSinceStartup = realtimeSource_ ? realtimeSource_() : time_.realtimeSinceStartup + deltaSeconds;

  // Starts come before the updates are counted, so a component gets its Start and its first Update
  // in the same frame.
  RunStarts();
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].second == FramePhase::Physics) systems_[i].first->Step(time_);
  RunUpdates(false);
  dueCalls_.RunDue(time_.time);
  routines_.RunFramePhase();
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].second == FramePhase::Animation) systems_[i].first->Step(time_);
  RunUpdates(true);
  routines_.RunEndOfFramePhase();
  // Due timed requests join the pending list first, so that ApplyDestroys carries them out in this
  // frame. EndOfFrame systems then step without the destroyed objects.
  ApplyTimedDestroys();
  ApplyDestroys();
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].second == FramePhase::EndOfFrame) systems_[i].first->Step(time_);
}

void Scene::RunStarts() {
  if (pendingStart_.empty()) return;
  // A component enabled by a Start below goes into the emptied list and starts in the next frame.
  std::vector<Ref<Component>> waiting = std::move(pendingStart_);
  pendingStart_.clear();
  // Queued as they were enabled; they start in the order they were added, whatever woke them first.
  const auto order = [](const Ref<Component>& ref) { return ref ? ref->attachOrder_ : 0; };
  std::stable_sort(waiting.begin(), waiting.end(),
                   [&order](const Ref<Component>& a, const Ref<Component>& b) { return order(a) < order(b); });
  for (auto& ref : waiting) {
    Component* component = ref.Get();
    if (!component) continue;
    component->startQueued_ = false;
    // One disabled again before its first frame is queued anew when it is next enabled.
    if (component->destroyed_ || component->started_ || !component->onEnableCalled_) continue;
    // Set before Start, so that disabling and enabling itself inside the hook does not queue it
    // again.
    component->started_ = true;
    component->Start();
    // Start may have disabled the component, in which case this keeps it out of the tick lists.
    // The pointer is still good because destruction is deferred.
    RefreshTicking(*component);
  }
}

void Scene::RunUpdates(bool late) {
  TickList& list = late ? lateList_ : updateList_;
  // Components that begin ticking during this pass are appended and wait for the next frame. A component
  // without the hook drops itself from the list on its first call (see Component::Update).
  // Hundreds of components lie all over the heap: each is asked for a few calls ahead, so that the waits for
  // them overlap instead of adding up.
  constexpr size_t kPrefetchAhead = 6;
  const size_t count = list.entries.size();
  const auto prefetch = [&list, count](size_t i) {
    // With 10 entries, calls 0 to 3 fetch entries 6 to 9 and the later calls have nothing left to
    // fetch.
    if (i + kPrefetchAhead >= count) return;
    // Its first two lines: the base's state and the start of the derived component's own fields.
    const char* ahead = reinterpret_cast<const char*>(list.entries[i + kPrefetchAhead]);
    if (!ahead) return;  // a hole left by a component that stopped ticking
    __builtin_prefetch(ahead);
    __builtin_prefetch(ahead + 64);
  };
  if (late) {
    for (size_t i = 0; i < count; ++i) {
      prefetch(i);
      if (Component* component = list.entries[i]) component->LateUpdate();
    }
  } else {
    for (size_t i = 0; i < count; ++i) {
      prefetch(i);
      // Read from the list afresh at each step: an earlier Update may have nulled this entry, or
      // grown the vector and moved its storage.
      if (Component* component = list.entries[i]) component->Update();
    }
  }
}

void Scene::ApplyTimedDestroys() {
  if (timedDestroys_.empty()) return;
  std::vector<TimedDestroy> waiting = std::move(timedDestroys_);
  timedDestroys_.clear();
  for (auto& entry : waiting) {
    SceneObject* object = entry.object.Get();
    if (!object) continue;
    // The tolerance absorbs rounding in the summed frame times: 11.9999995 counts as having
    // reached 12.
    if (time_.time + 1e-6 >= entry.dueTime)
      Destroy(*object);
    else
      timedDestroys_.push_back(entry);
  }
}

void Scene::FlushDestroys() { ApplyDestroys(); }

void Scene::ApplyDestroys() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Ref<Component>> components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : components) {
      Component* component = ref.Get();
      if (!component || component->destroyed_) continue;
      DisableIfEnabled(*component);
      // Set before OnDestroy so that the hook cannot enable the component again. The refresh then
      // removes it from the tick lists, which hold plain pointers.
      component->destroyed_ = true;
      RefreshTicking(*component);
      if (component->awoken_) component->OnDestroy();
      // Catches routines started by OnDisable or OnDestroy. Their records point at the owner, so
      // they must end before it is freed.
      routines_.StopAll(*component);
      SceneObject& holder = *component->object_;
      std::erase_if(holder.components_, [&](const auto& entry) { return entry.get() == component; });
      holder.ComponentsChanged();
    }
    std::vector<Ref<SceneObject>> objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : objects) {
      SceneObject* object = ref.Get();
      // A child queued along with its parent may already have been freed with it; its reference
      // then reads as none.
      if (!object || object->destroyed_) continue;
      TearDown(*object);
      auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
      std::erase_if(siblings, [&](const auto& entry) { return entry.get() == object; });
    }
  }
  // Holes are closed here, after the update passes, because moving entries during a pass would
  // make it skip some.
  updateList_.Compact(&Component::updateSlot_);
  lateList_.Compact(&Component::lateSlot_);
}

void Scene::TearDown(SceneObject& object) {
  // Marks the whole subtree as it descends, so a Destroy called on one of these objects by a hook
  // adds no second request.
  object.destroyRequested_ = true;
  // Children go first, so their hooks run while the parent's components are still intact.
  for (size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (component.destroyed_) continue;
    DisableIfEnabled(component);
    component.destroyed_ = true;
    RefreshTicking(component);
    if (component.awoken_) component.OnDestroy();
    routines_.StopAll(component);
  }
  object.destroyed_ = true;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
    // A destroyed object hides its whole subtree from the walk; inactive objects are still
    // visited.
    if (object.destroyed_) return;
    visit(object);
    for (size_t i = 0; i < object.children_.size(); ++i) walk(*object.children_[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Scene::ForEachComponent(const std::function<void(Component&)>& visit) const {
  ForEachObject([&](SceneObject& object) {
    // Components that have not woken are left out, so they get no application notices.
    // ComponentCount does include them.
    for (size_t i = 0; i < object.components_.size(); ++i)
      if (!object.components_[i]->destroyed_ && object.components_[i]->awoken_) visit(*object.components_[i]);
  });
}

size_t Scene::ComponentCount() const {
  size_t count = 0;
  ForEachObject([&](SceneObject& object) { count += object.components_.size(); });
  return count;
}

SceneObject* Scene::FindByName(std::string_view name) const {
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject& object) {
    // The walk cannot stop early, so a call costs a pass over the whole scene even when the first
    // object matches.
    if (!found && object.Name() == name) found = &object;
  });
  return found;
}

void Scene::SendApplicationPause(bool paused) {
  ForEachComponent([&](Component& component) { component.OnApplicationPause(paused); });
  NoticeDelivered();
}

void Scene::SendApplicationFocus(bool focused) {
  ForEachComponent([&](Component& component) { component.OnApplicationFocus(focused); });
  NoticeDelivered();
}

void Scene::SendApplicationQuit() {
  ForEachComponent([](Component& component) { component.OnApplicationQuit(); });
  NoticeDelivered();
}

void Scene::NoticeDelivered() {
  // Systems hear of a notice after the components have handled it, whatever their phase; one
  // registered for two phases is called twice.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].first->AfterApplicationNotice();
}

}  // namespace gf
