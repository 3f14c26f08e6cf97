#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class Camera;
class RectTransform;

// Adjusts the layout for very tall screens (more than twice as tall as wide, where the phone's notch and rounded
// corners eat into the top of the field): when enabled on such a screen, the camera's view is resized and the
// listed UI elements are moved by positionOffset. On other screens nothing changes.
class IPhoneXFix : public Component {
 public:
  float aspectRatioTrigger = 0.5f;  // width / height below which the tall layout applies
  std::vector<Ref<RectTransform>> transformsToMove;
  Vec2 positionOffset;  // canvas units, added to each element's anchored position
  Ref<Camera> targetCamera;
  float orthographicSize = 0;  // the camera's size on a tall screen
  // The camera's aspect when the fix was last enabled.
  float currentAspectRatio = 0;

  // True when the tall layout was applied (since it moves the elements, it applies once per enable).
  bool Applied() const { return applied_; }

 protected:
  void OnEnable() override;

 private:
  bool applied_ = false;
};

}  // namespace gf
