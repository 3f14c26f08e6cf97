#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/autoplay/autoplay_policy.h"
#include "app/autoplay/ball_arrivals.h"
#include "app/pointer_gesture.h"
#include "engine/core/frame_system.h"

namespace gf {

class GameSession;

// A player that never sleeps: it looks at the screen a few times a second, asks the policy (autoplay_policy.h)
// what a sensible player would do, and does it with a finger through the session's pointer input, exactly as
// the script player's taps and drags do; it never calls the game to act. Between looks it watches where the
// balls fall, cell by cell, as a player's eye follows them. It steps as a system of the current session's
// scene, after the script player.
class AutoplayPlayer final : public FrameSystem {
 public:
  // Ticks between two looks at the screen (three looks a second at 60 ticks a second).
  static constexpr int kTicksBetweenLooks = 20;

  explicit AutoplayPlayer(PlayerHabits habits) : habits_(habits) {}
  ~AutoplayPlayer() override;
  AutoplayPlayer(const AutoplayPlayer&) = delete;
  AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

  // Plays in this session from now on; a session being replaced must be detached (or destroyed) first.
  void Attach(GameSession& session);
  void Detach();

  void Step(const FrameTime& time) override;

  // Taps and drags made so far, over every session.
  int64_t Actions() const { return actions_; }

 private:
  void WatchBalls();
  void Act(const PlayerAction& action);

  PlayerHabits habits_;
  PlayerMemory memory_;
  GameSession* session_ = nullptr;
  std::optional<PointerGesture> gesture_;
  int ticksToNextLook_ = kTicksBetweenLooks;
  int watchedWave_ = -1;
  BallArrivals arrivals_;  // this wave's
  int64_t actions_ = 0;
};

}  // namespace gf
