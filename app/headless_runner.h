#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line_options.h"
#include "engine/core/scene.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/date_time.h"
#include "engine/services/tick_clock.h"
#include "game/core/game_services.h"
#include "game/core/game_settings.h"

namespace gf {

// Runs the game without a window: a scene stepped at the fixed tick (FrameTime::kTickSeconds) as fast as the
// machine allows. The real time since start-up and the trusted clock advance with the ticks, so a run with the
// same seed, settings and clock start repeats exactly. Analytics events are kept for the report.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(CommandLineOptions options);

  // Loads the settings, seeds the random source and builds the scene. A message naming what failed when the
  // run cannot start (a bad settings file, an option this build cannot serve); nothing runs then.
  std::optional<std::string> Prepare();

  // Ticks the frames the options ask for, or until stopRequested returns true (asked once per tick) when they
  // name no count. Call after a successful Prepare.
  void Run(const std::function<bool()>& stopRequested = {});

  // What the run did: frames, gameTime (scaled seconds), realtimeSinceStartup, seed, settings, clockStart and
  // clockNow (the trusted clock, ISO 8601 UTC), and analytics (every event sent, in order).
  nlohmann::json Report();
  // Writes the report where --report asks ("-": out, which then carries nothing else); a message on failure.
  std::optional<std::string> WriteReport(std::ostream& out);

  Scene& GetScene() { return scene_; }
  const GameSettings* Settings() const { return settings_; }
  // The services of the run; valid after a successful Prepare.
  TrustedClock& Clock() { return *clock_; }
  Analytics& GetAnalytics() { return analytics_; }
  // The services to hand the game controller: the scene, the clock, the analytics and the shared random
  // source; the rest stay null until the runner owns them.
  GameServices Services();

 private:
  nlohmann::json AnalyticsJson() const;

  CommandLineOptions options_;
  // Declared before the scene, which steps the clock as a frame system: the scene goes first.
  std::optional<TickClock> clock_;
  AnalyticsRecorder analytics_;
  Scene scene_;
  GameSettings* settings_ = nullptr;  // owned by the scene
  std::string settingsSource_;
  uint64_t seed_ = 0;
  DateTime clockStart_;
};

}  // namespace gf
