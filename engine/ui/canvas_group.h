#pragma once

#include "engine/core/component.h"

namespace gf {

class SceneObject;

// Fades and locks a whole UI subtree at once (a panel, a splash). The alpha of every group from the element
// up to its canvas multiplies; one group that is not interactable makes every control below it
// non-interactable; one that does not block raycasts lets the pointer pass through its subtree.
// A disabled group has no effect.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The product of the alphas of the enabled groups on this object and its ancestors.
  static float EffectiveAlpha(const SceneObject& object);
  // False when an enabled group on this object or an ancestor is not interactable.
  static bool AllowsInteraction(const SceneObject& object);
  // False when an enabled group on this object or an ancestor does not block raycasts.
  static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace gf
