#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace gf {

class CanvasGroup;
class SceneManager;
class SceneObject;

// The splash that covers the loading of the game scene. It survives the change of scene and, once the scene it
// waits for has loaded, fades its group out over fadeTime seconds and removes itself. A scene loaded under any
// other name leaves it in place.
class SplashScreen : public Component {
 public:
  std::string sceneToWaitFor = "MainGame";
  float fadeTime = 0.6f;  // seconds
  // Taken from the splash's own object on start.
  Ref<CanvasGroup> canvasGroup;
  // The platform-specific splash art; this build shows the Android one.
  Ref<SceneObject> AndroidObject;
  Ref<SceneObject> IOSObjectIPad;
  Ref<SceneObject> IOSObjectIPhone;
  // Borrowed service; without it the splash never hears of a load (logged) and stays.
  SceneManager* sceneManager = nullptr;

  // True once the awaited scene has loaded and the fade has begun.
  bool IsFading() const { return fading_; }

 protected:
  void Start() override;

 private:
  void OnSceneLoaded(const std::string& name);
  Routine FadeOut();

  Connection sceneLoaded_;
  bool fading_ = false;
};

}  // namespace gf
