#pragma once

// How far ahead the physics loops ask the memory for what they read next; private to engine/physics.

#include <cstddef>
#include <vector>

namespace gf {

// Bodies and colliders, their objects and their Box2D bodies lie all over the heap, and each frame's loops over
// hundreds of them would wait on memory at every one: each asks for its parts a few turns ahead, the component
// first and what it points at once that has arrived, so that the waits overlap.
inline constexpr size_t kPrefetchComponentAhead = 12;
inline constexpr size_t kPrefetchPoseAhead = 6;

// Visits every item, prefetching those ahead. Index loop: a visit may add to the list (a refresh that rebuilds
// a collider).
template <typename Item, typename Visit>
void VisitPrefetching(const std::vector<Item*>& items, Visit&& visit) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kPrefetchComponentAhead < items.size()) items[i + kPrefetchComponentAhead]->PrefetchComponent();
    if (i + kPrefetchPoseAhead < items.size()) items[i + kPrefetchPoseAhead]->PrefetchPose();
    visit(*items[i]);
  }
}

}  // namespace gf
