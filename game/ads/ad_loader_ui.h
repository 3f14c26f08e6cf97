#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/game_behaviour.h"

namespace gf {

class IAdController;
class Image;
class SceneObject;
class TextLabel;

// The loading screen every rewarded request goes through. It covers the wait until a rewarded ad is ready
// (a shape picture that changes every randomShapeDelay seconds), polls the ad controller once per frame, shows
// the ad as soon as one is ready, and gives up after ten seconds. A requester receives exactly one answer:
// true when the ad was watched to the end; false when it was closed early, when none became ready in time,
// when a newer request replaced it, or when the ad failed to show.
class AdLoaderUI : public GameBehaviour {
 public:
  using ResultCallback = std::function<void(bool)>;

  // The tweens restarted at every picture change.
  static constexpr std::string_view kShapeChangeTween = "ShapeChange";
  // How long a request waits for an ad, in seconds of scaled game time.
  static constexpr float kAdWaitSeconds = 10;

  // Scene-set. screen is the panel shown and hidden (not this component's own object, which keeps ticking);
  // no rule writes loadingText.
  Ref<SceneObject> screen;
  Ref<TextLabel> loadingText;
  Ref<Image> randomShapeImage;
  float randomShapeDelay = 2;              // seconds between picture changes
  std::vector<std::string> randomSprites;  // at least two, so a different one can always be drawn

  // The rewarded request: shows the screen and waits up to ten seconds for an ad, then shows it. The answer
  // arrives later, or within this call when a newer request replaces a waiting one (that one's false).
  void AsyncLoadRewardedVideoAd(ResultCallback callbackResult);
  // Shows the screen; after autoHide seconds (scaled) it hides itself when autoHide > 0. callback runs when
  // the screen hides, unless the hide cancels it.
  void ShowScreen(float autoHide = 0, std::function<void()> callback = {});
  // Hides the screen and runs the pending hide callback unless cancelCallback.
  void HideScreen(bool cancelCallback = false);
  void CancelAutoHide();
  bool ScreenStatus() const;
  // Ends a running wait, answering its requester false.
  void StopAdWait();

 protected:
  // Hides the screen.
  void OnInitialize() override;
  // Cycles the picture while the screen is shown.
  void Update() override;

 private:
  Routine AutoHideTimer(float autoHide);
  Routine AdWaitRoutine(ResultCallback callbackResult);
  IAdController* AdController() const;
  void ChangePicture();

  std::function<void()> currentCallback_;
  RoutineHandle autoHideTask_;
  float timer_ = 0;
  RoutineHandle adWaitTask_;
  ResultCallback currentAdWaitCallback_;
};

}  // namespace gf
