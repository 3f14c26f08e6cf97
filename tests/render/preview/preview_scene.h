#pragma once

#include <cstdint>

#include "render/draw/view.h"

namespace gf {

class Scene;

struct PreviewOptions {
  int maxBalls = 36;          // the turret keeps this many balls in play
  bool prefill = false;       // start with all of them already falling (for the frame-time benchmark)
  bool endlessBalls = false;  // balls never break and come back in at the top: a steady load
  uint64_t seed = 7;
};

// A lively stand-in for the game scene, for the render tests and the render benchmark: a board of cells with two shapes
// of every rank (faces blinking and changing mouths), the golden shape, a lifted shape with its shadow, two walls, and
// the turret firing balls that bounce off the shapes with trails and pop into particles. The balls move by a small
// built-in motion, not by the physics engine. Deterministic for a seed.
void BuildPreviewScene(Scene& scene, const PreviewOptions& options = {});

// The world box the preview is laid out for.
WorldView PreviewView();

}  // namespace gf
