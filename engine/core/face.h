#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

// Eyes and a mouth drawn just above the SpriteRenderer of the same object, following its transform. The game
// blinks by easing eyeOpenness to 0 and back, and changes expression by naming other eye and mouth drawings.
// The window places the face where it suits the body's outline (lower on a triangle, for instance); offset
// and scale adjust that place.
class Face : public Component {
 public:
  // Mouth drawings: "mouth.smile", "mouth.o", "mouth.grin", "mouth.tongue", "mouth.wavy".
  std::string mouth = "mouth.smile";
  // Eye drawings: "face.eye" (round, blinks), "face.eye.happy" (closed arcs), "face.eye.squint" (> <).
  std::string eyes = "face.eye";
  float eyeOpenness = 1;  // 1 open, 0 closed: the lids come down from the top
  Vec2 look;              // where the pupils look, each axis in [-1, 1]
  Vec2 offset;            // moves the face within the body, in the sprite's size units
  float scale = 1;
  bool visible = true;
};

}  // namespace gf
