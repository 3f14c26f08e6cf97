#include "game/shell/iphone_x_fix.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace gf {

void IPhoneXFix::OnEnable() {
  applied_ = false;
  Camera* camera = targetCamera.Get();
  if (!camera) {
    log::Error("IPhoneXFix on '{}' has no camera: the layout is left as it is", Object().Name());
    return;
  }
  // The camera follows the screen's shape from the window's first frame on; a fix woken before that reads the
  // screen directly.
  camera->MatchScreen(GetScene().ScreenSize());
  currentAspectRatio = camera->aspect;
  if (currentAspectRatio >= aspectRatioTrigger) return;
  camera->orthographicSize = orthographicSize;
  for (const Ref<RectTransform>& entry : transformsToMove)
    if (RectTransform* rect = entry.Get()) rect->anchoredPosition = rect->anchoredPosition + positionOffset;
  applied_ = true;
}

}  // namespace gf
