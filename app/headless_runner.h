#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/game_session.h"

namespace gf {

// Runs the game without a window: the session's scene stepped at the fixed tick (FrameTime::kTickSeconds) as fast
// as the machine allows. The real time since start-up and the trusted clock advance with the ticks, so a run
// with the same seed, settings, saves and clock start repeats exactly.
class HeadlessRunner : public GameSession {
 public:
  explicit HeadlessRunner(CommandLineOptions options) : GameSession(std::move(options)) {}

  // Sets the session up for a headless run (see GameSession::RunKind). A message naming what failed when the run cannot
  // start (a bad settings file, an option a headless run cannot serve); nothing runs then.
  std::optional<std::string> Prepare();

  // Ticks the frames the options ask for, or until stopRequested returns true (asked once per tick) when they
  // name no count. Call after a successful Prepare.
  void Run(const std::function<bool()>& stopRequested = {});
};

}  // namespace gf
