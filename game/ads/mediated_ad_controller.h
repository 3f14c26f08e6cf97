#pragma once

#include <string_view>

#include "game/ads/ad_controller.h"

namespace gf {

class AdNetwork;

// The ad controller over the ad-mediation SDK (the game services' AdNetwork): it starts the SDK with the
// account of the game settings' [Ads] group, keeps a rewarded ad fetched, turns the SDK's display states into the
// contract's callbacks and events, and pauses the game while an ad is on screen.
class MediatedAdController : public IAdController {
 public:
  // The option value the SDK is started with.
  static constexpr int kStartOption = 1;

  using IAdController::ShowIncentivized;
  void PreloadAds(Preload selection) override;
  bool IsIncentivizedAvailable() override;
  bool ShowIncentivized(ResultCallback callback, ResultCallback failback) override;
  // Opens the SDK's mediation test screen.
  void OpenConsole();

  // The SDK's rewarded-ad display listener.
  void AdStateIncentivized(std::string_view state, std::string_view tag);
  // Acts on one display state of the given kind of ad; an empty state does nothing.
  void AdState(std::string_view adState, std::string_view adTag, Preload type);

 protected:
  // Starts the SDK when showAds is set.
  void OnInitialize() override;

 private:
  void StartMediation();
  AdNetwork* Network();
  bool networkMissingLogged_ = false;
};

}  // namespace gf
