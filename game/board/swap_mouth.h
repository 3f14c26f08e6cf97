#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/setting_types.h"

namespace gf {

class Face;

// Changes a face's mouth now and then: after a random cooldown it restarts the "SwapMouth" tweens on its own
// object, waits animationDelay seconds of game time, then shows a mouth picked uniformly (possibly the same).
// The face draws the mouth on the shape's body, so the tweens live on this component's object.
class SwapMouth : public Component {
 public:
  // Mouth drawings to choose from ("mouth.smile", "mouth.o", ...).
  std::vector<std::string> mouthSprites;
  // The face whose mouth changes.
  Ref<Face> face;
  // Seconds between starting the swap tween and changing the picture.
  float animationDelay = 0.2f;
  // Seconds between two swaps.
  MinMaxFloat cooldown{3, 8};
  // Seconds left until the next swap.
  float timer = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowRandomMouth();
  Routine Swap();
};

}  // namespace gf
