#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

// A picture filling its element's rectangle, tinted by color and faded by the element's canvas groups.
// The window draws it; the engine only holds it.
class Image : public Component {
 public:
  std::string sprite;  // a procedural drawing's name, as for SpriteRenderer; empty: a flat colour
  Color color;
  // Whether the pointer can hit this picture. An element is pressed only through a raycast target on it
  // or on one of its children.
  bool raycastTarget = true;
  // The picture's size in its object's local units when the object has no RectTransform: a world sprite
  // shown inside the UI is placed by its transform alone. Ignored when the object has a RectTransform.
  Vec2 size{1, 1};
};

}  // namespace gf
