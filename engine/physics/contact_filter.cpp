/*
 * Decides whether an overlap query keeps a collider.
 */
#include "engine/physics/contact_filter.h"

#include "engine/physics/collider.h"

namespace gf {

bool ContactFilter::Accepts(const Collider& collider) const {
  if (collider.IsTrigger() && !includeTriggers) return false;
  // Layers outside 0..31 have no bit and never pass.
  return (layerMask & LayerBit(collider.Layer())) != 0;
}

}  // namespace gf
