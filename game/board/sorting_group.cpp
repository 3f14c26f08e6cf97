/*
 * Shifts a tree's sprites together by adding one group order to each captured offset; the setters
 * reapply layer and order to the sprites still alive.
 */
#include "game/board/sorting_group.h"

#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"

namespace gf {

void SortingGroup::Capture(SceneObject& root, std::string layer, int order) {
  std::vector<SpriteRenderer*> sprites;
  root.GetComponentsInChildren(sprites);
  parts_.clear();
  // Offsets are read before Apply overwrites them, so Capture must see authored orders. An offset
  // of 2 in a group at 100 draws at 102.
  for (SpriteRenderer* sprite : sprites) parts_.push_back({sprite->RefAs<SpriteRenderer>(), sprite->orderInLayer});
  layer_ = std::move(layer);
  order_ = order;
  Apply();
}

void SortingGroup::SetSortingLayerName(std::string layer) {
  layer_ = std::move(layer);
  Apply();
}

void SortingGroup::SetSortingOrder(int order) {
  order_ = order;
  Apply();
}

void SortingGroup::Apply() {
  for (const Part& part : parts_) {
    if (SpriteRenderer* sprite = part.sprite.Get()) {
      sprite->sortingLayer = layer_;
      sprite->orderInLayer = order_ + part.authoredOrder;
    }
  }
}

}  // namespace gf
