#pragma once

#include <vector>

#include "engine/core/math.h"

namespace gf {

class SceneObject;

// Finds the world objects under a point, for the pointer's hit testing after the UI had none.
class IWorldRaycaster {
 public:
  virtual ~IWorldRaycaster() = default;
  // Appends every object whose enabled collider contains the world point, in any order.
  virtual void OverlapPoint(Vec2 worldPoint, std::vector<SceneObject*>& hits) = 0;
};

// The hit drawn on top: the highest sorting layer, then the highest order in layer (of the object's own
// SpriteRenderer, or else the first one below it), then the nearest z; inactive objects and objects being
// destroyed are skipped. Null when none is left.
SceneObject* TopmostWorldHit(const std::vector<SceneObject*>& hits);

}  // namespace gf
