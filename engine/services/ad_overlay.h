#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class Scene;
class SceneObject;
class TextLabel;

// The look of the local network's ad overlay.
// Sprites are the names of procedural drawings; an empty one draws a flat rectangle.
struct AdOverlayDef {
  int sortingOrder = 30000;  // above every canvas of the game
  std::string pictureSprite;
  Color backdropColor{0.05f, 0.04f, 0.12f, 0.92f};
  Color pictureColor{0.592f, 0.459f, 0.980f, 1};  // the rewarded-ad purple
  Color textColor{1, 1, 1, 1};
  // The close control: a button drawn with closeSprite in closeColor, and on it closeIconSprite, or a drawn
  // "×" when that is empty.
  std::string closeSprite;
  std::string closeIconSprite;
  Color closeColor{1.0f, 0.42f, 0.42f, 1};
  // The countdown ("Reward in 5") on a plate drawn with countdownSprite in countdownColor.
  std::string countdownSprite;
  Color countdownColor{0.106f, 0.09f, 0.251f, 1};
};

// The full-screen picture of a local rewarded ad, built as ordinary engine UI so the window draws it and the
// pointer reaches it like any canvas: a root canvas "AdOverlay" with a backdrop that takes every press, a
// picture, a countdown label "AdOverlay.countdown" and a close button "AdOverlay.close". Built by the
// constructor, destroyed (at the end of the frame) by the destructor. The scene must outlive this or be
// destroyed with it; a scene torn down first leaves nothing to destroy.
class AdOverlay {
 public:
  AdOverlay(Scene& scene, const AdOverlayDef& def);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Shows the whole seconds left, rounded up ("Reward in 5").
  void SetSecondsLeft(double seconds);
  // True once the player pressed close, or when something else destroyed the overlay.
  bool ClosedByPlayer() const { return closePressed_ || !root_; }

  Ref<SceneObject> Root() const { return root_; }

 private:
  Ref<SceneObject> root_;
  Ref<TextLabel> countdown_;
  Connection closeClicked_;
  bool closePressed_ = false;
};

}  // namespace gf
