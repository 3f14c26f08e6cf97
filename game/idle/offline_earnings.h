#pragma once

#include <optional>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/game_behaviour.h"
#include "game/economy/big_value.h"

namespace gf {

class IdlePopupUI;

// Pays the player for time away. It stores the trusted clock's time whenever the player leaves (focus lost,
// paused, quitting) and, on every return (start-up, focus regained, resumed), measures the absence on the
// trusted clock; a long enough one becomes a reward handed to the idle popup, which alone credits it. The
// stored time moves on at every leave and after every return check past the tutorial test, so each absence is
// paid at most once. Before the tutorial is completed a return pays nothing and leaves the stored time alone.
// The application's notices are ignored until the restart sequence has initialised it.
class OfflineEarnings : public GameBehaviour {
 public:
  static constexpr std::string_view SAVEKEY_IDLE_EARNING_START = "idleEarningStartTime";  // date-time

  // Scene-set; initialised by this component.
  Ref<IdlePopupUI> idlePopupUI;

  // Stores the trusted clock's current time as the moment of leaving (one transaction with whatever the clock
  // writes of its own on that reading).
  void SaveCurrentTime();

 protected:
  // Initialises the popup (which hides itself) and starts a return check.
  void OnInitialize() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // The return check, one frame after the return: a reward for an absence long enough, shown once the level-up
  // screen is closed. Two may run side by side (focus and resume on one return): the second finds the time the
  // first stored, or sets the same reward again, which the popup replaces rather than adds.
  Routine OnGameResume();
  // What the absence since the stored leaving time pays: none for a first visit or a short absence. Needs the
  // store and the clock.
  std::optional<BigValue> RewardForAbsence();
  bool LevelUpOpen() const;
};

}  // namespace gf
