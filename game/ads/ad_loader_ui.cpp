#include "game/ads/ad_loader_ui.h"

#include <memory>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/ads/ad_controller.h"
#include "game/core/game_controller.h"

namespace gf {

IAdController* AdLoaderUI::AdController() const { return gameController() ? gameController()->adController : nullptr; }

void AdLoaderUI::OnInitialize() { HideScreen(); }

void AdLoaderUI::AsyncLoadRewardedVideoAd(ResultCallback callbackResult) {
  ShowScreen(kAdWaitSeconds, [this] { StopAdWait(); });
  StopAdWait();
  currentAdWaitCallback_ = callbackResult;
  adWaitTask_ = StartRoutine(AdWaitRoutine(std::move(callbackResult)));
}

Routine AdLoaderUI::AdWaitRoutine(ResultCallback callbackResult) {
  while (!AdController() || !AdController()->IsIncentivizedAvailable()) co_await NextFrame{};
  CancelAutoHide();

  // One answer per request, whichever of the callbacks comes, and even if the SDK reports twice.
  auto answer = std::make_shared<ResultCallback>(std::move(callbackResult));
  const auto answerOnce = [answer](bool success) {
    if (ResultCallback callback = std::exchange(*answer, {})) callback(success);
  };
  const Ref<AdLoaderUI> self = RefAs<AdLoaderUI>();
  const bool ok = AdController()->ShowIncentivized(
      [self, answerOnce](bool success) {
        if (AdLoaderUI* loader = self.Get()) loader->HideScreen(true);
        answerOnce(success);
      },
      // A failed show or fetch leaves the requester with nothing on screen and no reward: answer false, so
      // requesters that disabled their buttons while waiting get them back.
      [self, answerOnce](bool /*fetchFailed*/) {
        if (AdLoaderUI* loader = self.Get()) loader->HideScreen(true);
        answerOnce(false);
      });
  if (!ok) {
    HideScreen(true);
    answerOnce(false);
  }
  adWaitTask_ = {};
  currentAdWaitCallback_ = {};
}

void AdLoaderUI::StopAdWait() {
  if (!Component::IsRunning(adWaitTask_)) return;
  // Settle the state first: the requester may make a new request from its answer.
  StopRoutine(adWaitTask_);
  if (ResultCallback callback = std::exchange(currentAdWaitCallback_, {})) callback(false);
}

void AdLoaderUI::ShowScreen(float autoHide, std::function<void()> callback) {
  currentCallback_ = std::move(callback);
  if (SceneObject* panel = screen.Get()) panel->SetActive(true);
  CancelAutoHide();
  if (autoHide > 0) autoHideTask_ = StartRoutine(AutoHideTimer(autoHide));
}

Routine AdLoaderUI::AutoHideTimer(float autoHide) {
  co_await WaitSeconds(autoHide);
  // Forget this timer before hiding: the hide answers the requester, who may start a new one at once.
  autoHideTask_ = {};
  if (ScreenStatus()) HideScreen(false);
}

void AdLoaderUI::HideScreen(bool cancelCallback) {
  if (SceneObject* panel = screen.Get()) panel->SetActive(false);
  std::function<void()> callback = std::exchange(currentCallback_, {});
  if (callback && !cancelCallback) callback();
}

void AdLoaderUI::CancelAutoHide() {
  if (Component::IsRunning(autoHideTask_)) StopRoutine(autoHideTask_);
  autoHideTask_ = {};
}

bool AdLoaderUI::ScreenStatus() const {
  const SceneObject* panel = screen.Get();
  return panel && panel->ActiveSelf();
}

void AdLoaderUI::Update() {
  if (!ScreenStatus()) return;
  timer_ -= Time().deltaTime;
  if (timer_ >= 0) return;
  timer_ = randomShapeDelay;
  ChangePicture();
}

void AdLoaderUI::ChangePicture() {
  Image* image = randomShapeImage.Get();
  if (!image) return;
  std::vector<const std::string*> others;
  for (const std::string& sprite : randomSprites)
    if (sprite != image->sprite) others.push_back(&sprite);
  if (!others.empty()) {
    Random& random =
        gameController() && gameController()->services.random ? *gameController()->services.random : Random::Shared();
    image->sprite = *others[static_cast<size_t>(random.Range(0, static_cast<int>(others.size())))];
  }
  if (gameController() && gameController()->services.tweens)
    gameController()->services.tweens->Restart(kShapeChangeTween);
}

}  // namespace gf
