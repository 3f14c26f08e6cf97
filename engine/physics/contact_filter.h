#pragma once

#include <cstdint>

namespace gf {

class Collider;

// Which colliders an overlap query reports: those whose object's layer is in the mask, and triggers only
// when asked for.
struct ContactFilter {
  uint32_t layerMask = 0xffffffffu;  // bit n stands for layer n (0..31)
  bool includeTriggers = true;

  static constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
  bool Accepts(const Collider& collider) const;
};

}  // namespace gf
