#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class Face;

// A ball's changing face: one of a few expressions, picked afresh at spawn and on every strike.
class BallAnimator : public Component {
 public:
  // One expression: the eye and mouth drawings the face shows.
  struct FaceSprite {
    std::string eyes = "face.eye";
    std::string mouth = "mouth.smile";
  };

  // The faces a ball can show.
  std::vector<FaceSprite> faceSprites;
  // Shows the current face.
  Ref<Face> spriteRenderer;

  // Shows a face drawn uniformly from faceSprites (possibly the one already shown).
  void SetRandomSprite();
  void OnSpawn() { SetRandomSprite(); }
  void OnCollision() { SetRandomSprite(); }
};

}  // namespace gf
