#include "game/ads/mediated_ad_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/ad_network.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf {
namespace {

// Forgets a pending callback before calling it, so that the call may make a new request.
void CallOnce(IAdController::ResultCallback& pending, bool value) {
  if (IAdController::ResultCallback callback = std::exchange(pending, {})) callback(value);
}

}  // namespace

AdNetwork* MediatedAdController::Network() {
  // The shop asks whether an ad is ready while the restart sequence initialises it, before this controller's
  // turn: no ad is ready yet then, and nothing is missing.
  if (!gameController()) return nullptr;
  AdNetwork* network = gameController()->services.adNetwork;
  if (!network && !networkMissingLogged_) {
    networkMissingLogged_ = true;
    log::Error("Ads: no ad network in the game services; no ad will be shown");
  }
  return network;
}

void MediatedAdController::OnInitialize() {
  IAdController::OnInitialize();
  if (showAds) StartMediation();
}

void MediatedAdController::StartMediation() {
  AdNetwork* network = Network();
  if (!network) return;
  // The controller is initialised again at every restart; the SDK is started once per process.
  if (!network->IsStarted()) {
    const AdSettingsGroup& account = gameSettings().Ads;
    // The key is set before Start, so the SDK has it when it starts.
    network->SetNetworkKey(account.networkKey);
    network->Start(account.publisherId, kStartOption);
  }
  if (Has(uses, Preload::Incentivized)) {
    // Set again at each initialisation, even when the SDK is already running. The listener holds a
    // Ref and not a bare pointer, so a state that arrives after the controller is gone is dropped.
    network->SetRewardedListener([self = RefAs<MediatedAdController>()](std::string_view state, std::string_view tag) {
      if (MediatedAdController* controller = self.Get()) controller->AdStateIncentivized(state, tag);
    });
  }
  PreloadAds(Intersect(automaticPreloading, uses));
}

void MediatedAdController::PreloadAds(Preload selection) {
  if (!showAds) return;
  if (Has(selection, Preload::Incentivized))
    if (AdNetwork* network = Network()) network->FetchRewarded();
}

bool MediatedAdController::IsIncentivizedAvailable() {
  AdNetwork* network = showAds ? Network() : nullptr;
  return network && network->IsRewardedAvailable();
}

bool MediatedAdController::ShowIncentivized(ResultCallback callback, ResultCallback failback) {
  // On false nothing has been stored, and neither callback will be called for this request.
  if (!IsIncentivizedAvailable()) return false;
  // Both are stored before ShowRewarded, so a state reported during that call already finds them.
  incentivizedCallback = std::move(callback);
  incentivizedCallbackFailure = std::move(failback);
  // Network() needs no null check here: IsIncentivizedAvailable has just found one.
  Network()->ShowRewarded({});
  return true;
}

void MediatedAdController::OpenConsole() {
  if (AdNetwork* network = Network()) network->OpenTestScreen();
}

void MediatedAdController::AdStateIncentivized(std::string_view state, std::string_view tag) {
  AdState(state, tag, Preload::Incentivized);
}

void MediatedAdController::AdState(std::string_view adState, std::string_view /*adTag*/, Preload type) {
  if (adState.empty()) return;
  GameController* controller = gameController();
  if (adState == ad_state::kShow) {
    if (controller) controller->PauseGame();
    onShow.Invoke();
  } else if (adState == ad_state::kHide) {
    if (controller) controller->UnpauseGame();
    onHide.Invoke();
  } else if (adState == ad_state::kFailed) {
    onFailShow.Invoke();
    PreloadAds(type);
    CallOnce(incentivizedCallbackFailure, false);
  } else if (adState == ad_state::kAvailable) {
    onAvailable.Invoke();
  } else if (adState == ad_state::kFetchFailed) {
    onPreloadFail.Invoke();
    // The failure callback gets true here and false after a failed display, so its owner can tell
    // the two apart; with no callback waiting, nothing is called.
    CallOnce(incentivizedCallbackFailure, true);
    PreloadAds(type);
  } else if (adState == ad_state::kAudioStarting) {
    AudioStarting();
  } else if (adState == ad_state::kAudioFinished) {
    AudioFinished();
  } else if (adState == ad_state::kIncentivizedResultComplete) {
    // A result ends its request: a failure callback left behind would otherwise answer a later fetch failure
    // on behalf of a request that has already been answered.
    incentivizedCallbackFailure = {};
    CallOnce(incentivizedCallback, true);
    onRewardedViewed.Invoke();
    PreloadAds(type);
  } else if (adState == ad_state::kIncentivizedResultIncomplete) {
    incentivizedCallbackFailure = {};
    CallOnce(incentivizedCallback, false);
    onRewardedCancel.Invoke();
    PreloadAds(type);
  }
  // "loaded", "error", "click" and any other state: nothing.
}

}  // namespace gf
