#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/frame_system.h"
#include "engine/core/random.h"
#include "engine/services/ad_display_channel.h"
#include "engine/services/ad_network.h"
#include "engine/services/ad_overlay.h"

namespace gf {

class Scene;

// How the local network behaves. Times are seconds of real time since start-up, as the scene's frame ticks
// advance it (the ad keeps counting while the game's time scale is 0).
struct LocalAdNetworkDef {
  double fetchDelaySeconds = 2;  // from a fetch request to its answer
  double fillRate = 1;           // the chance, in [0, 1], that a fetch finds an ad
  // After a fetch finds nothing the next one waits twice as long as the last, up to this, so an account with
  // no fill is not asked again every frame; a filled fetch restores fetchDelaySeconds.
  double maxRetryDelaySeconds = 60;
  double adSeconds = 5;          // the length of one ad; closing it earlier is an incomplete view
  std::optional<uint64_t> seed;  // seeds the fill decisions; none: from entropy
  AdOverlayDef overlay;
};

// The wait before the fetch that follows `failures` fetches in a row that found nothing.
double LocalFetchDelay(const LocalAdNetworkDef& def, int failures);

// A rewarded-ad network that runs inside the game: fetches succeed after a delay with a seeded fill rate, and an
// ad is a full-screen overlay (AdOverlay) with a countdown that completes the view at zero, unless the player
// presses "AdOverlay.close" first. It steps as a frame system of the scene it is given: it registers itself
// on construction and removes itself on destruction, so create it after the scene and destroy it before.
class LocalAdNetwork final : public AdNetwork, public FrameSystem {
 public:
  LocalAdNetwork(Scene& scene, LocalAdNetworkDef def);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void SetNetworkKey(std::string key) override { networkKey_ = std::move(key); }
  void Start(std::string publisherId, int option) override;
  bool IsStarted() const override { return started_; }
  void SetRewardedListener(DisplayListener listener) override { channel_.SetListener(std::move(listener)); }
  void FetchRewarded() override;
  bool IsRewardedAvailable() const override { return ready_; }
  void ShowRewarded(ShowCompletion done) override;
  void OpenTestScreen() override;

  void Step(const FrameTime& time) override;

  const std::string& PublisherId() const { return publisherId_; }
  bool HasNetworkKey() const { return !networkKey_.empty(); }
  bool IsFetching() const { return fetching_; }
  // True from the show request until the ad has ended.
  bool IsShowing() const { return phase_ != Phase::Idle; }
  // The overlay while an ad is on screen; none otherwise.
  const AdOverlay* Overlay() const { return overlay_.get(); }

 private:
  enum class Phase { Idle, Opening, Playing };

  int64_t CurrentFrame() const;
  double Now() const;
  void AdvanceFetch(const FrameTime& time);
  void AdvanceShow(const FrameTime& time);
  void Finish(RewardedOutcome outcome, int64_t frame);

  Scene& scene_;
  LocalAdNetworkDef def_;
  Random random_;
  AdDisplayChannel channel_;
  std::string networkKey_;
  std::string publisherId_;
  bool started_ = false;

  bool ready_ = false;
  bool fetching_ = false;
  int64_t fetchFrame_ = 0;
  double fetchDue_ = 0;
  int failuresInRow_ = 0;

  Phase phase_ = Phase::Idle;
  int64_t showFrame_ = 0;
  double showEnds_ = 0;
  ShowCompletion done_;
  std::unique_ptr<AdOverlay> overlay_;
};

}  // namespace gf
