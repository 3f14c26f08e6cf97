/*
 * Combines the settings of the enabled canvas groups found on an object and its ancestors. Nothing
 * is cached: each query walks the parents again and sees the fields as they are now.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace gf {

namespace {
// Goes on to the root without stopping at a canvas, and passes over destroyed groups still listed
// on their object.
template <typename Visit>
void ForEachEnabledGroup(const SceneObject& object, Visit visit) {
  for (const SceneObject* at = &object; at; at = at->Parent())
    for (const auto& component : at->Components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(component.get());
          group && group->Enabled() && !group->IsDestroyed())
        visit(*group);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1;
  // Two nested groups at 0.5 give 0.25.
  ForEachEnabledGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  ForEachEnabledGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
  bool allowed = true;
  ForEachEnabledGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
  return allowed;
}

}  // namespace gf
