#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/frame_system.h"
#include "engine/services/ad_display_channel.h"
#include "engine/services/ad_network.h"

namespace gf {

class Scene;

// What the scripted network does with the next rewarded request.
enum class ScriptedAdAnswer {
  Complete,  // an ad is ready and is watched to the end
  Cancel,    // an ad is ready and is closed before the end
  Fail,      // an ad is ready but showing it fails
  None,      // nothing is ready: no fetch is filled
};

// "complete", "cancel", "fail" or "none", as a test or the headless script writes them; nullopt otherwise.
std::optional<ScriptedAdAnswer> ParseScriptedAdAnswer(std::string_view word);

// A deterministic ad network for tests and headless runs: it answers every request as it is told. A fetch is
// filled in the frame after its request unless the answer in force is None; an answer set with AnswerNext
// applies to the next show and is then used up, except None, which stays in force until another answer is
// set (no show can use it up, since nothing is ready). Without a pending answer the default answer applies.
// Display states arrive in later frames: "show" and "audio_starting" in the frame after the show request, the
// end of the ad playFrames frames after that. It steps as a frame system of the scene it is given: it
// registers itself on construction and removes itself on destruction.
class ScriptedAdNetwork final : public AdNetwork, public FrameSystem {
 public:
  explicit ScriptedAdNetwork(Scene& scene, ScriptedAdAnswer defaultAnswer = ScriptedAdAnswer::Complete);
  ~ScriptedAdNetwork() override;
  ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
  ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

  // Frames an ad stays on screen (at least 1).
  int playFrames = 1;

  void AnswerNext(ScriptedAdAnswer answer) { next_ = answer; }
  void SetDefaultAnswer(ScriptedAdAnswer answer) { default_ = answer; }
  ScriptedAdAnswer AnswerInForce() const { return next_.value_or(default_); }

  void SetNetworkKey(std::string key) override { networkKey_ = std::move(key); }
  void Start(std::string publisherId, int option) override;
  bool IsStarted() const override { return started_; }
  void SetRewardedListener(DisplayListener listener) override { channel_.SetListener(std::move(listener)); }
  void FetchRewarded() override;
  bool IsRewardedAvailable() const override;
  void ShowRewarded(ShowCompletion done) override;
  void OpenTestScreen() override { ++testScreenOpenings_; }

  void Step(const FrameTime& time) override;

  // What the game asked for, for tests to check.
  const std::string& PublisherId() const { return publisherId_; }
  const std::string& NetworkKey() const { return networkKey_; }
  int StartOption() const { return startOption_; }
  int FetchRequests() const { return fetchRequests_; }
  int ShowRequests() const { return showRequests_; }
  int TestScreenOpenings() const { return testScreenOpenings_; }
  bool IsShowing() const { return showing_; }

 private:
  int64_t CurrentFrame() const;

  Scene& scene_;
  AdDisplayChannel channel_;
  ScriptedAdAnswer default_;
  std::optional<ScriptedAdAnswer> next_;
  std::string networkKey_;
  std::string publisherId_;
  int startOption_ = 0;
  bool started_ = false;
  bool ready_ = false;
  bool fetching_ = false;
  int64_t fetchFrame_ = 0;
  bool showing_ = false;
  int fetchRequests_ = 0;
  int showRequests_ = 0;
  int testScreenOpenings_ = 0;
};

}  // namespace gf
