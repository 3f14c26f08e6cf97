#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

// The sorting layers back to front: "Default" (the board) below "UI" (what is dragged). Renderers and hit
// testing compare layers by this rank; an unknown name ranks with "Default".
inline int SortingLayerRank(std::string_view layer) { return layer == "UI" ? 1 : 0; }

// Draws a named procedural sprite at its object's transform. The window draws it; the engine only holds it.
// Sorting: layers by name ("Default" below "UI"), then orderInLayer ascending, then z.
class SpriteRenderer : public Component {
 public:
  std::string sprite;  // a procedural drawing's name, e.g. "shape.3", "ball", "cell"
  Color color;
  std::string sortingLayer = "Default";
  int orderInLayer = 0;
  Vec2 size{1, 1};  // world units at scale 1
  bool flipX = false;
};

// A fading trail behind a moving object, sampled by the window from the object's positions.
class TrailRenderer : public Component {
 public:
  float time = 0.25f;  // seconds a point stays
  float width = 0.2f;
  float widthMultiplier = 1;
  Color color;
  bool emitting = true;
  std::string sortingLayer = "Default";
  int orderInLayer = -1;
};

// A straight line between two points in world space (a wall).
class LineRenderer : public Component {
 public:
  Vec2 start;
  Vec2 end;
  float width = 0.12f;
  Color color;
  Color outlineColor{0, 0, 0, 1};
  std::string sortingLayer = "Default";
  int orderInLayer = 0;
};

}  // namespace gf
