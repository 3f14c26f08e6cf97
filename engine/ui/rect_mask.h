#pragma once

#include "engine/core/component.h"

namespace gf {

// Clips the drawing and the hit testing of its object's descendants to the object's rectangle (a scroll
// view's viewport). Nested masks intersect. The clip is axis-aligned on screen.
class RectMask : public Component {};

}  // namespace gf
