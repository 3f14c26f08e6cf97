/*
 * Plays out rewarded-ad requests from a chosen answer instead of chance or real time. A fetch
 * waits for Step to fill it, while a show queues its whole course on channel_ at once, dated by
 * frame number, and Step delivers what is due. The pending answer next_ overrides default_ and
 * affects both filling and showing.
 */
#include "engine/services/scripted_ad_network.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace gf {

// The match is exact, case included, so "Complete" gives nullopt.
std::optional<ScriptedAdAnswer> ParseScriptedAdAnswer(std::string_view word) {
  if (word == "complete") return ScriptedAdAnswer::Complete;
  if (word == "cancel") return ScriptedAdAnswer::Cancel;
  if (word == "fail") return ScriptedAdAnswer::Fail;
  if (word == "none") return ScriptedAdAnswer::None;
  return std::nullopt;
}

ScriptedAdNetwork::ScriptedAdNetwork(Scene& scene, ScriptedAdAnswer defaultAnswer)
    : scene_(scene), default_(defaultAnswer) {
  scene_.AddSystem(*this, FramePhase::Animation);
}

ScriptedAdNetwork::~ScriptedAdNetwork() { scene_.RemoveSystem(*this); }

int64_t ScriptedAdNetwork::CurrentFrame() const { return scene_.Time().frameCount; }

void ScriptedAdNetwork::Start(std::string publisherId, int option) {
  if (started_ || publisherId.empty()) {
    log::Error("Ads: the scripted ad network refused to start ({})",
               started_ ? "already started" : "no publisher identifier");
    return;
  }
  publisherId_ = std::move(publisherId);
  startOption_ = option;
  started_ = true;
}

void ScriptedAdNetwork::FetchRewarded() {
  // Counted before the checks, so refused and redundant requests show up in the total too.
  ++fetchRequests_;
  if (!started_) {
    log::Error("Ads: fetch requested before the ad network was started");
    return;
  }
  if (ready_ || fetching_) return;
  fetching_ = true;
  fetchFrame_ = CurrentFrame();
}

bool ScriptedAdNetwork::IsRewardedAvailable() const {
  // An answer of None hides an ad already fetched without discarding it; it is available again
  // once the answer changes.
  return ready_ && !showing_ && AnswerInForce() != ScriptedAdAnswer::None;
}

void ScriptedAdNetwork::ShowRewarded(ShowCompletion done) {
  ++showRequests_;
  const int64_t next = CurrentFrame() + 1;
  const bool available = IsRewardedAvailable();
  // Read before next_ is cleared below, after which the default answer would be returned instead.
  const ScriptedAdAnswer answer = AnswerInForce();
  // With no ad available, the pending answer is kept for a later show.
  if (!available || answer == ScriptedAdAnswer::Fail) {
    // A failed show uses up the ad it tried, as a real one would have to be fetched again.
    if (available) {
      ready_ = false;
      next_.reset();
    }
    channel_.Report(ad_state::kFailed, next, [done = std::move(done)] {
      if (done) done(RewardedOutcome::Failed);
    });
    return;
  }
  ready_ = false;
  next_.reset();
  showing_ = true;
  // A show requested in frame 100 with playFrames 3 starts in frame 101 and ends in 104; a
  // playFrames of 0 or less counts as 1.
  const int64_t ends = next + std::max(playFrames, 1);
  const RewardedOutcome outcome =
      answer == ScriptedAdAnswer::Complete ? RewardedOutcome::Completed : RewardedOutcome::Cancelled;
  channel_.Report(ad_state::kShow, next);
  channel_.Report(ad_state::kAudioStarting, next);
  channel_.Report(ad_state::kAudioFinished, ends);
  channel_.Report(ad_state::kHide, ends);
  const std::string_view result = outcome == RewardedOutcome::Completed ? ad_state::kIncentivizedResultComplete
                                                                        : ad_state::kIncentivizedResultIncomplete;
  channel_.Report(result, ends, [this, done = std::move(done), outcome] {
    // Cleared before the callback runs, so the callback already sees the show as over.
    showing_ = false;
    if (done) done(outcome);
  });
}

void ScriptedAdNetwork::Step(const FrameTime& time) {
  // While None is in force the fetch stays pending, and it is filled by the first later step that
  // finds another answer.
  if (fetching_ && time.frameCount > fetchFrame_ && AnswerInForce() != ScriptedAdAnswer::None) {
    fetching_ = false;
    ready_ = true;
    channel_.Report(ad_state::kAvailable, time.frameCount);
  }
  channel_.Deliver(time.frameCount);
}

}  // namespace gf
