#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace gf {

class SceneObject;
class SpriteRenderer;

// Draws a whole object tree as one: every sprite below the root takes the group's sorting layer, and its order
// in layer is the group's order plus the offset the sprite was authored with, so the parts of a shape keep
// their stacking while the shape as a whole rises above the board (a drag) and back.
class SortingGroup {
 public:
  // Collects the sprites below root (root included) and their authored orders; the group starts on the layer
  // and order given.
  void Capture(SceneObject& root, std::string layer = "Default", int order = 0);

  const std::string& SortingLayerName() const { return layer_; }
  int SortingOrder() const { return order_; }
  void SetSortingLayerName(std::string layer);
  void SetSortingOrder(int order);

 private:
  void Apply();

  struct Part {
    Ref<SpriteRenderer> sprite;
    int authoredOrder = 0;
  };
  std::vector<Part> parts_;
  std::string layer_ = "Default";
  int order_ = 0;
};

}  // namespace gf
