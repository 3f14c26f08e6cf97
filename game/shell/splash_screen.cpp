#include "game/shell/splash_screen.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace gf {
namespace {

SceneObject& RootOf(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  return *root;
}

}  // namespace

void SplashScreen::Start() {
  if (sceneManager) {
    sceneLoaded_ = sceneManager->sceneLoaded.Subscribe([this](const std::string& name) { OnSceneLoaded(name); });
    // Only whole trees survive a load: the splash keeps the tree it stands in.
    sceneManager->DontDestroyOnLoad(RootOf(Object()));
  } else {
    log::Error("SplashScreen on '{}' has no scene manager: it will never fade", Object().Name());
  }
  if (auto* group = Object().GetComponent<CanvasGroup>()) canvasGroup = group->RefAs<CanvasGroup>();
  SetShown(AndroidObject, false);
  SetShown(IOSObjectIPad, false);
  SetShown(IOSObjectIPhone, false);
  SetShown(AndroidObject, true);
}

void SplashScreen::OnSceneLoaded(const std::string& name) {
  if (name != sceneToWaitFor || fading_) return;
  sceneLoaded_.Disconnect();
  fading_ = true;
  StartRoutine(FadeOut());
}

Routine SplashScreen::FadeOut() {
  float t = 0;
  co_await EndOfFrame{};
  while (t < fadeTime) {
    // Real frame time: a game that pauses itself as it starts (time scale 0) must not freeze the splash over it.
    t += Time().unscaledDeltaTime;
    if (CanvasGroup* group = canvasGroup.Get()) group->alpha = std::max(0.f, 1 - t / fadeTime);
    co_await EndOfFrame{};
  }
  GetScene().Destroy(Object());
}

}  // namespace gf
