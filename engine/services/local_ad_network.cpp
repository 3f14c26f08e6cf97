/*
 * Simulates a rewarded-ad network with two small state machines, one for fetching and one for
 * showing. FetchRewarded and ShowRewarded only note a request and its frame; Step later advances
 * both machines, which report display states to channel_ for delivery. They meet in ready_, which
 * a filled fetch sets and an accepted show clears. Start must have succeeded before a fetch is
 * accepted.
 */
#include "engine/services/local_ad_network.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gf {

double LocalFetchDelay(const LocalAdNetworkDef& def, int failures) {
  // A negative delay counts as 0, and a cap below the base is raised to it. With the defaults 2
  // and 60, no failures give 2 s, three give 16 s, and five would give 64 s but are held to 60.
  const double base = std::max(def.fetchDelaySeconds, 0.0);
  const double longest = std::max(def.maxRetryDelaySeconds, base);
  // Past 2^20 the cap has long been reached; stop the power before it overflows anything.
  return std::min(base * std::pow(2.0, std::clamp(failures, 0, 20)), longest);
}

// random_ reads the seed from def_, not from the moved-from parameter, so def_ must stay declared
// before random_.
LocalAdNetwork::LocalAdNetwork(Scene& scene, LocalAdNetworkDef def)
    : scene_(scene), def_(std::move(def)), random_(def_.seed ? Random(*def_.seed) : Random()) {
  scene_.AddSystem(*this, FramePhase::Animation);
}

LocalAdNetwork::~LocalAdNetwork() { scene_.RemoveSystem(*this); }

int64_t LocalAdNetwork::CurrentFrame() const { return scene_.Time().frameCount; }

double LocalAdNetwork::Now() const { return scene_.Time().realtimeSinceStartup; }

void LocalAdNetwork::Start(std::string publisherId, int /*option*/) {
  if (started_) {
    log::Error("Ads: the local ad network is already started");
    return;
  }
  if (publisherId.empty()) {
    log::Error("Ads: the local ad network cannot start without a publisher identifier");
    return;
  }
  publisherId_ = std::move(publisherId);
  started_ = true;
  log::Info("Ads: local ad network started for publisher {}", publisherId_);
}

void LocalAdNetwork::FetchRewarded() {
  if (!started_) {
    log::Error("Ads: fetch requested before the ad network was started");
    return;
  }
  // At most one ad is held or on its way; a repeated request is dropped and leaves the due time
  // alone.
  if (ready_ || fetching_) return;
  fetching_ = true;
  fetchFrame_ = CurrentFrame();
  fetchDue_ = Now() + LocalFetchDelay(def_, failuresInRow_);
}

void LocalAdNetwork::ShowRewarded(ShowCompletion done) {
  // The refusal is dated one frame ahead, so the caller hears of it from a later Step.
  const int64_t next = CurrentFrame() + 1;
  if (!ready_ || phase_ != Phase::Idle) {
    channel_.Report(ad_state::kFailed, next, [done = std::move(done)] {
      if (done) done(RewardedOutcome::Failed);
    });
    return;
  }
  // The ad is used up at the request, which lets the next fetch start while this one plays.
  ready_ = false;
  phase_ = Phase::Opening;
  showFrame_ = CurrentFrame();
  done_ = std::move(done);
}

void LocalAdNetwork::OpenTestScreen() {
  log::Info("Ads: local ad network test screen: started {}, network key {}, ad ready {}, fetching {}, showing {}",
            started_, HasNetworkKey() ? "set" : "missing", ready_, fetching_, IsShowing());
}

void LocalAdNetwork::Step(const FrameTime& time) {
  AdvanceFetch(time);
  AdvanceShow(time);
  // Delivery comes last so that states reported above for this frame go out in the same step.
  channel_.Deliver(time.frameCount);
}

void LocalAdNetwork::AdvanceFetch(const FrameTime& time) {
  // A fetch is answered in a later frame than its request, however short its delay.
  if (!fetching_ || time.frameCount <= fetchFrame_ || time.realtimeSinceStartup < fetchDue_) return;
  fetching_ = false;
  if (random_.Value() < def_.fillRate) {
    ready_ = true;
    failuresInRow_ = 0;
    channel_.Report(ad_state::kAvailable, time.frameCount);
  } else {
    ++failuresInRow_;
    channel_.Report(ad_state::kFetchFailed, time.frameCount);
  }
}

void LocalAdNetwork::AdvanceShow(const FrameTime& time) {
  if (phase_ == Phase::Opening && time.frameCount > showFrame_) {
    overlay_ = std::make_unique<AdOverlay>(scene_, def_.overlay);
    // The countdown starts when the overlay appears, not at the request: opened at 12.0 with
    // adSeconds 5, it ends at 17.0.
    showEnds_ = time.realtimeSinceStartup + def_.adSeconds;
    phase_ = Phase::Playing;
    channel_.Report(ad_state::kShow, time.frameCount);
    channel_.Report(ad_state::kAudioStarting, time.frameCount);
  }
  if (phase_ != Phase::Playing) return;
  // Real time is summed tick by tick; a hair's breadth before the end is the end.
  const double left = showEnds_ - time.realtimeSinceStartup;
  const bool over = left <= 1e-6;
  // The end wins over the close button, so a close noticed on the final tick still counts as a
  // completed view.
  if (overlay_->ClosedByPlayer() && !over)
    Finish(RewardedOutcome::Cancelled, time.frameCount);
  else if (over)
    Finish(RewardedOutcome::Completed, time.frameCount);
  else
    overlay_->SetSecondsLeft(left);
}

void LocalAdNetwork::Finish(RewardedOutcome outcome, int64_t frame) {
  overlay_.reset();
  phase_ = Phase::Idle;
  channel_.Report(ad_state::kAudioFinished, frame);
  channel_.Report(ad_state::kHide, frame);
  const std::string_view result = outcome == RewardedOutcome::Completed ? ad_state::kIncentivizedResultComplete
                                                                        : ad_state::kIncentivizedResultIncomplete;
  // Taking done_ out leaves the member empty, so a show requested before delivery can store its
  // own callback without disturbing this one.
  channel_.Report(result, frame, [done = std::exchange(done_, {}), outcome] {
    if (done) done(outcome);
  });
}

}  // namespace gf
