/*
 * Passes a component's requests on to its scene and object, which hold the update lists, contact
 * marks and routines. The base hooks are reached when a subclass has no override, so each one
 * withdraws the component from further calls of that kind. Routine calls go to the scene's
 * scheduler with this component as owner.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gf {
namespace {
// Takes action by value so that the coroutine frame owns it during the wait; a reference would
// dangle once Invoke had returned.
Routine DelayedCall(std::function<void()> action, float delaySeconds) {
  co_await WaitSeconds(delaySeconds);
  action();
}
}  // namespace

Component::~Component() = default;

void Component::Update() {
  hasUpdate_ = false;
  GetScene().updateList_.Remove(*this, &Component::updateSlot_);
}

void Component::LateUpdate() {
  hasLateUpdate_ = false;
  GetScene().lateList_.Remove(*this, &Component::lateSlot_);
}

void Component::OnCollisionEnter(const Collision& /*collision*/) {
  if (object_) object_->MarkLacking(*this, ContactHook::CollisionEnter);
}

void Component::OnTriggerEnter(Collider& /*other*/) {
  if (object_) object_->MarkLacking(*this, ContactHook::TriggerEnter);
}

void Component::OnTriggerExit(Collider& /*other*/) {
  if (object_) object_->MarkLacking(*this, ContactHook::TriggerExit);
}

Scene& Component::GetScene() const { return object_->GetScene(); }
const FrameTime& Component::Time() const { return object_->GetScene().Time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment there is no scene to tell, so only the flag is recorded.
  if (!object_) return;
  if (enabled)
    GetScene().EnableIfReady(*this);
  else
    GetScene().DisableIfEnabled(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->ActiveInHierarchy() || destroyed_) {
    // Deactivation stops routines, so one started on an inactive object would be lost anyway; say so.
    log::Error("Routine not started: object '{}' is inactive", object_ ? object_->Name() : std::string("?"));
    return {};
  }
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle) GetScene().Routines().Stop(handle);
  // Emptying the caller's handle makes a second stop with it do nothing.
  handle = {};
}

void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

bool Component::IsRunning(const RoutineHandle& handle) const {
  return handle && GetScene().Routines().IsRunning(handle);
}

// When StartRoutine refuses, the returned handle is empty and action does not run.
RoutineHandle Component::Invoke(std::function<void()> action, float delaySeconds) {
  return StartRoutine(DelayedCall(std::move(action), delaySeconds));
}

}  // namespace gf
