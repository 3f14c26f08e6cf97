#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "game/ads/editor_ad.h"
#include "game/core/base_game_controller.h"
#include "game/core/game_behaviour.h"

namespace gf {

// The contract every rewarded feature talks to: whether a rewarded ad is ready, showing one, and whether it
// was watched to the end. Features do not show ads themselves; they go through AdLoaderUI, and ask
// IsIncentivizedAvailable() only to decide whether to offer their rewarded buttons. Main thread only.
class IAdController : public GameBehaviour {
 public:
  // Kinds of ad, as bit flags.
  enum class Preload : uint32_t { None = 0, Video = 2, Incentivized = 4, OfferWall = 16 };
  static constexpr Preload kAllPreloads = static_cast<Preload>(2u | 4u | 16u);
  // Whether value has the flag: (value AND flag) > 0.
  static bool Has(Preload value, Preload flag) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flag)) > 0;
  }
  static Preload Intersect(Preload a, Preload b) {
    return static_cast<Preload>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
  }

  // A result or failure callback of a rewarded request.
  using ResultCallback = std::function<void(bool)>;

  Ref<EditorAd> editorAd;
  PlainEvent onRewardedViewed;                  // a rewarded ad was watched to the end
  PlainEvent onRewardedCancel;                  // a rewarded ad was closed before the end
  PlainEvent onShow;                            // an ad came on screen
  PlainEvent onHide;                            // an ad left the screen
  PlainEvent onFailShow;                        // an ad failed to show
  PlainEvent onAvailable;                       // an ad became available
  PlainEvent onPreloadFail;                     // fetching an ad failed
  BoolEvent onAudio;                            // an ad starts (true) or stops (false) playing sound
  Preload automaticPreloading = Preload::None;  // kinds fetched right after start-up
  Preload uses = kAllPreloads;                  // kinds the game uses
  ResultCallback incentivizedCallback;          // the pending rewarded request's result callback
  ResultCallback incentivizedCallbackFailure;   // the pending rewarded request's failure callback
  bool showAds = true;                          // advertising enabled at all

  // Asks the SDK to fetch the selected kinds.
  virtual void PreloadAds(Preload selection) = 0;
  // True when a rewarded ad is ready to show.
  virtual bool IsIncentivizedAvailable() = 0;
  // False, doing nothing, when no rewarded ad is ready. Otherwise remembers both callbacks (replacing any
  // pending ones), shows the ad and answers true. In a later frame callback(true) follows a view to the end and
  // callback(false) an early close; failback(false) follows a failed show and failback(true) a failed fetch,
  // and then callback is not called. Each callback is called at most once.
  virtual bool ShowIncentivized(ResultCallback callback, ResultCallback failback) = 0;
  bool ShowIncentivized(ResultCallback callback) { return ShowIncentivized(std::move(callback), {}); }

  // Raise onAudio with true / false, only when the game has a sound manager.
  void AudioStarting();
  void AudioFinished();

 protected:
  void OnInitialize() override {}
};

}  // namespace gf
