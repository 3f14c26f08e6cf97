#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace gf {

// True when an active, enabled component of the object implements Handler.
template <typename Handler>
bool HasHandler(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  for (const auto& component : object.Components())
    if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return true;
  return false;
}

// The object itself or its nearest ancestor that handles Handler; null when none does.
template <typename Handler>
SceneObject* FindEventHandler(SceneObject* from) {
  for (SceneObject* at = from; at; at = at->Parent())
    if (HasHandler<Handler>(*at)) return at;
  return nullptr;
}

// Calls call(handler) on every active, enabled component of the object that implements Handler. Returns
// whether any did. The components are gathered first, so a handler may add or remove components.
template <typename Handler, typename Call>
bool ExecuteOn(SceneObject* object, Call call) {
  if (!object || !object->ActiveInHierarchy()) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& component : object->Components())
    if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled())
      targets.push_back(component->RefAs<Component>());
  bool any = false;
  for (const auto& target : targets) {
    Component* component = target.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(component));
    any = true;
  }
  return any;
}

}  // namespace gf
