#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/game_behaviour.h"
#include "game/core/game_settings.h"

namespace gf {

class ISaveController;
class UIRateUs;

// Asks now and then for a rating. Every completed wave counts one run (when the level-up screen, or the roulette
// after it, lets the waves go on); the popup comes first after minimumRuns runs and then every intervalRuns runs
// for as long as the player answers "later". "No" and "yes" end the asking for good; "yes" also opens the game's
// page in the app store. The countdown and the switch live in the game controller's saveGame.
class RateUsController : public GameBehaviour {
 public:
  static constexpr std::string_view SAVEKEY_REQUEST_COUNT = "rateUsRequestCount";  // int
  static constexpr std::string_view SAVEKEY_ENABLED = "rateUsEnabled";             // int, 1 / 0
  static constexpr std::string_view SAVEKEY_TRIES = "rateUsTries";                 // int

  // Scene-set.
  Ref<UIRateUs> uiRateUS;
  // The store's app-details address, to which the application id is appended (configuration: placeholders
  // until a release build puts the real ones).
  std::string storePageAddress = "https://play.google.com/store/apps/details?id=";
  std::string applicationId = "com.example.gloopfall";

  RateUsData data;
  bool answeredRateUs = false;

  int nextRequestCountdown() const { return requestCountdown_; }
  void set_nextRequestCountdown(int value);
  bool requestEnabled() const { return requestEnabled_; }
  void set_requestEnabled(bool value);
  int rateUsTries() const { return rateUsTries_; }
  void set_rateUsTries(int value);
  int MinimumRuns() const { return data.minimumRuns; }
  int IntervalRuns() const { return data.intervalRuns; }
  int MaxTries() const { return data.maxTries; }
  ISaveController* saveGame() const;

  // Counts one run and shows the popup when it is due; callback (if any) runs once that is over.
  void HandleRateUs(std::function<void()> callback = {});
  // The player's answer: 1 yes, 0 no, -1 later.
  void OnRequestAnswer(int answer);

 protected:
  // Registers with the current game controller, so every (re)start initialises it.
  void Awake() override;
  // The tuning, then the stored countdown, switch and tries.
  void OnInitialize() override;

 private:
  Routine HandleRateUsRoutine(std::function<void()> callback);
  void OpenStorePage() const;

  int requestCountdown_ = 0;
  bool requestEnabled_ = true;
  int rateUsTries_ = 0;
};

}  // namespace gf
