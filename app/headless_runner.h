#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line_options.h"
#include "engine/core/scene.h"
#include "engine/services/date_time.h"
#include "game/core/game_settings.h"

namespace gf {

// Runs the game without a window: a scene stepped at the fixed tick (FrameTime::kTickSeconds) as fast as the
// machine allows. The real time since start-up advances with the ticks, so a run with the same seed, settings
// and clock start repeats exactly.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(CommandLineOptions options);

  // Loads the settings, seeds the random source and builds the scene. A message naming what failed when the
  // run cannot start (a bad settings file, an option this build cannot serve); nothing runs then.
  std::optional<std::string> Prepare();

  // Ticks the frames the options ask for, or until stopRequested returns true (asked once per tick) when they
  // name no count. Call after a successful Prepare.
  void Run(const std::function<bool()>& stopRequested = {});

  // What the run did: frames, gameTime (scaled seconds), realtimeSinceStartup, seed, settings, clockStart.
  nlohmann::json Report() const;
  // Writes the report where --report asks ("-": out, which then carries nothing else); a message on failure.
  std::optional<std::string> WriteReport(std::ostream& out) const;

  Scene& GetScene() { return scene_; }
  const GameSettings* Settings() const { return settings_; }

 private:
  CommandLineOptions options_;
  Scene scene_;
  GameSettings* settings_ = nullptr;  // owned by the scene
  std::string settingsSource_;
  uint64_t seed_ = 0;
  DateTime clockStart_;
};

}  // namespace gf
