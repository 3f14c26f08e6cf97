#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace gf {

class Scene;
class SceneObject;
class Component;
class SpriteRenderer;
class TrailRenderer;
class LineRenderer;
class ParticleEffect;
class Face;
class TextLabel;

// An object's place in the world, accumulated down the tree exactly as SceneObject computes it.
struct WorldTransform {
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
  float z = 0;
};

// One thing to draw this frame, in drawing order once sorted.
struct DrawItem {
  enum class Kind { Sprite, Trail, Line, Particles, Text };
  Kind kind = Kind::Sprite;
  Component* component = nullptr;
  const Face* face = nullptr;  // a sprite's face, drawn just above it
  WorldTransform transform;
  int layer = 0;
  int order = 0;
  size_t sequence = 0;  // scene order, which breaks the remaining ties

  const SpriteRenderer& Sprite() const;
  TrailRenderer& Trail() const;
  const LineRenderer& Line() const;
  const ParticleEffect& Particles() const;
  const TextLabel& Text() const;
};

// Every enabled renderer of every active object, and every text label that stands in the world (outside the
// canvases, which the UI draws), in drawing order: sorting layer, then order in layer, then depth (larger z is
// farther away and drawn first), then scene order.
std::vector<DrawItem> CollectDrawItems(const Scene& scene);
// The same into items, whose storage is reused from frame to frame; when canvases is given, it receives the
// active objects carrying a canvas that the walk stopped at, in scene order, for the UI's draw list.
void CollectDrawItems(const Scene& scene, std::vector<DrawItem>& items, std::vector<SceneObject*>* canvases = nullptr);

}  // namespace gf
