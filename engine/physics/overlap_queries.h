#pragma once

// Private to engine/physics: the physics world answers its overlap queries with these.

#include <span>

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/physics/contact_filter.h"

namespace gf {

class Collider;

// Both search the world's broad phase and confirm each candidate exactly, since the broad phase matches fattened
// boxes and finds the querying fixture too. They read the world as it stands: bring it up to date first. Each
// writes the colliders found that pass the filter into results, in the order Box2D finds them, and returns how
// many: at most results.size().

// The colliders whose shapes overlap the fixture's, never one on the fixture's own body.
int QueryOverlapsOf(b2World& world, const b2Fixture& fixture, const ContactFilter& filter,
                    std::span<Collider*> results);
// The colliders whose shapes contain the world point (edges never do).
int QueryOverlapsAt(b2World& world, Vec2 point, const ContactFilter& filter, std::span<Collider*> results);

}  // namespace gf
