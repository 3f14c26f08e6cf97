#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_run.h"

namespace gf {

// Runs the game without a window: the current session's scene stepped at the fixed tick (FrameTime::kTickSeconds)
// as fast as the machine allows. The real time since start-up and the trusted clock advance with the ticks, so a
// run with the same seed, settings, saves, script and clock start repeats exactly.
class HeadlessRunner : public GameRun {
 public:
  explicit HeadlessRunner(CommandLineOptions options, std::vector<ScriptCommand> script = {})
      : GameRun(std::move(options), SessionSetup::Kind::Headless, std::move(script)) {}

  // Prepares the run (GameRun::Prepare). A message naming what failed when the run cannot start (a bad settings
  // file, an option a headless run cannot serve); nothing runs then.
  std::optional<std::string> Prepare();

  // Ticks the frames the options ask for (over every session of the run), or until stopRequested returns true
  // (asked once per tick) when they name no count, or until the script quits; then the game hears the
  // application's quit. Call after a successful Prepare. A message when a restart cannot start its session.
  std::optional<std::string> Run(const std::function<bool()>& stopRequested = {});
};

}  // namespace gf
