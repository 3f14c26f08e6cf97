#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line_options.h"
#include "engine/core/scene.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/date_time.h"
#include "engine/services/trusted_clock.h"
#include "game/core/game_services.h"
#include "game/core/game_settings.h"

namespace gf {

class TickClock;

// One run of the game, set up from the command line the same way for the window and the headless runner: the
// settings, the random seed, the trusted clock, the analytics, the scene, and the report written at exit.
class GameSession {
 public:
  // How the trusted clock moves.
  enum class ClockKind {
    Ticks,   // with the scene's ticks, from --clock-start or the device time, plus --clock-offset: repeatable
    System,  // with the device's monotonic counter, moved by --clock-offset (a window without --clock-start)
  };

  explicit GameSession(CommandLineOptions options);
  virtual ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the settings, seeds the random source, starts the clock and builds the scene. A message naming what
  // failed when the run cannot start (a bad settings or scene file); nothing should run then.
  std::optional<std::string> Setup(ClockKind clockKind);

  // What the run did: frames, gameTime (scaled seconds), realtimeSinceStartup, seed, settings, clockStart and
  // clockNow (the trusted clock, ISO 8601 UTC), and analytics (every event sent, in order).
  nlohmann::json Report();
  // Writes the report where --report asks ("-": out, which then carries nothing else); a message on failure.
  std::optional<std::string> WriteReport(std::ostream& out);

  const CommandLineOptions& Options() const { return options_; }
  Scene& GetScene() { return scene_; }
  const GameSettings* Settings() const { return settings_; }
  // Valid after a successful Setup.
  TrustedClock& Clock() { return *clock_; }
  Analytics& GetAnalytics() { return analytics_; }
  // The services to hand the game controller: the scene, the clock, the analytics and the shared random
  // source; the rest stay null until the session owns them.
  GameServices Services();

 private:
  nlohmann::json AnalyticsJson() const;

  CommandLineOptions options_;
  // Declared before the scene, which may step the clock as a frame system: the scene goes first.
  std::unique_ptr<TrustedClock> clock_;
  AnalyticsRecorder analytics_;
  Scene scene_;
  GameSettings* settings_ = nullptr;  // owned by the scene
  std::string settingsSource_;
  uint64_t seed_ = 0;
  DateTime clockStart_;
};

}  // namespace gf
