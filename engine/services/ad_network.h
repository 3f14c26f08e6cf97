#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace gf {

// The display states an ad network reports to its rewarded-ad listener, spelled as the mediation SDK spells
// them. A listener compares the state it receives with these.
namespace ad_state {
inline constexpr std::string_view kLoaded = "loaded";
inline constexpr std::string_view kError = "error";
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kShow = "show";
inline constexpr std::string_view kHide = "hide";
inline constexpr std::string_view kFailed = "failed";
inline constexpr std::string_view kAvailable = "available";
inline constexpr std::string_view kFetchFailed = "fetch_failed";
inline constexpr std::string_view kAudioStarting = "audio_starting";
inline constexpr std::string_view kAudioFinished = "audio_finished";
inline constexpr std::string_view kIncentivizedResultComplete = "incentivized_result_complete";
inline constexpr std::string_view kIncentivizedResultIncomplete = "incentivized_result_incomplete";
}  // namespace ad_state

// The placement tag reported with every display state; this game shows its rewarded ads at one placement.
inline constexpr std::string_view kDefaultAdTag = "default";

// How one ShowRewarded ended.
enum class RewardedOutcome {
  Completed,  // watched to the end
  Cancelled,  // closed before the end
  Failed,     // nothing came on screen
};

// The ad-mediation SDK as the game speaks to it: start it, listen to its rewarded-ad display states, fetch a
// rewarded ad, ask whether one is ready and show it. Everything runs on the main thread. Display states and
// completions are never delivered from inside the call that causes them: they arrive in a later frame, from
// the network's frame step.
class AdNetwork {
 public:
  // Receives a display state (one of ad_state) and the placement tag.
  using DisplayListener = std::function<void(std::string_view state, std::string_view tag)>;
  // Called once when a show has ended, after its last display state.
  using ShowCompletion = std::function<void(RewardedOutcome outcome)>;

  virtual ~AdNetwork() = default;

  // The SDK key of one mediated network; given before Start. Never logged.
  virtual void SetNetworkKey(std::string key) = 0;
  // Starts the SDK for this publisher; option is the SDK's start flag value. Fetching needs a started SDK.
  // A second start, or one without a publisher identifier, does nothing (logged).
  virtual void Start(std::string publisherId, int option) = 0;
  virtual bool IsStarted() const = 0;
  // Replaces the rewarded-ad display listener (an empty one stops the reports).
  virtual void SetRewardedListener(DisplayListener listener) = 0;
  // Asks for a rewarded ad; the answer is "available" or "fetch_failed". Nothing happens while an ad is
  // already ready or being fetched.
  virtual void FetchRewarded() = 0;
  // True while a fetched rewarded ad is ready to show.
  virtual bool IsRewardedAvailable() const = 0;
  // Shows the ready rewarded ad: "show", "audio_starting", then at its end "audio_finished", "hide" and
  // "incentivized_result_complete" or "incentivized_result_incomplete". With nothing ready (or an ad already
  // on screen) it reports "failed". done may be empty.
  virtual void ShowRewarded(ShowCompletion done) = 0;
  // Opens the SDK's mediation test screen (a development tool).
  virtual void OpenTestScreen() = 0;
};

}  // namespace gf
