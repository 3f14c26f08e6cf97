/*
 * Gives each hit a key of layer rank, order and negated z, and keeps the largest in one pass.
 */
#include "engine/input/world_raycaster.h"

#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"

namespace gf {

namespace {
// Larger draws later, so larger is on top.
std::tuple<int, int, float> DrawKey(SceneObject& object) {
  const SpriteRenderer* renderer = object.GetComponentInChildren<SpriteRenderer>();
  // Negating z lets the smaller value win: z -1 gives 1 and beats z 2, which gives -2.
  if (!renderer) return {SortingLayerRank("Default"), 0, -object.Position().z};
  return {SortingLayerRank(renderer->sortingLayer), renderer->orderInLayer, -object.Position().z};
}
}  // namespace

SceneObject* TopmostWorldHit(const std::vector<SceneObject*>& hits) {
  SceneObject* top = nullptr;
  std::tuple<int, int, float> topKey;
  for (SceneObject* hit : hits) {
    if (!hit || !hit->ActiveInHierarchy() || hit->IsBeingDestroyed()) continue;
    const auto key = DrawKey(*hit);
    // Strictly greater, so equal keys keep the earlier hit.
    if (!top || key > topKey) {
      top = hit;
      topKey = key;
    }
  }
  return top;
}

}  // namespace gf
