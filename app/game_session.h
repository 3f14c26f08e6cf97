#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line_options.h"
#include "app/temporary_folder.h"
#include "engine/core/scene.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/date_time.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "game/core/game_services.h"
#include "game/core/game_settings.h"

namespace gf {

// One run of the game, set up from the command line the same way for the window and the headless runner: the
// settings, the random seed, the trusted clock, the analytics, the scene, and the report written at exit.
class GameSession {
 public:
  // Where the run happens, which decides its services:
  //  Headless  the trusted clock moves with the ticks (from --clock-start or the device time, plus
  //            --clock-offset), analytics are kept for the report, and without --save-dir the saves go to a
  //            fresh temporary folder removed at exit: a run repeats and never touches the player's saves.
  //  Window    the trusted clock follows the device (moved by --clock-offset; with --clock-start it moves with the
  //            ticks as headless), analytics are appended to the save folder, which is --save-dir or the
  //            player's data folder.
  enum class RunKind { Headless, Window };

  explicit GameSession(CommandLineOptions options);
  virtual ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the settings, seeds the random source, opens the save folder and its stores, starts the clock and the
  // analytics, and builds the scene. A message naming what failed when the run cannot start (a bad settings or
  // scene file, a save folder that cannot be made); nothing should run then.
  std::optional<std::string> Setup(RunKind kind);

  // What the run did: frames, gameTime (scaled seconds), realtimeSinceStartup, seed, settings, saveDir (null for
  // a temporary one), clockStart and clockNow (the trusted clock, ISO 8601 UTC), and headless the analytics
  // (every event sent, in order).
  nlohmann::json Report();
  // Writes the report where --report asks ("-": out, which then carries nothing else); a message on failure.
  std::optional<std::string> WriteReport(std::ostream& out);

  const CommandLineOptions& Options() const { return options_; }
  Scene& GetScene() { return scene_; }
  const GameSettings* Settings() const { return settings_; }
  // Valid after a successful Setup.
  const std::filesystem::path& SaveFolder() const { return saveFolder_; }
  SaveStore& GetSaveStore() { return *saveStore_; }
  PreferenceStore& GetPreferenceStore() { return *preferenceStore_; }
  TrustedClock& Clock() { return *clock_; }
  Analytics& GetAnalytics() { return *analytics_; }
  // The services to hand the game controller: the scene, the save store, the clock, the analytics and the
  // shared random source; the rest stay null until the session owns them.
  GameServices Services();

 private:
  std::optional<std::string> OpenSaveFolder(RunKind kind);
  nlohmann::json AnalyticsJson() const;

  CommandLineOptions options_;
  // Destroyed in reverse order: the scene first, then what it uses, the temporary save folder last.
  std::optional<TemporaryFolder> temporaryFolder_;
  std::filesystem::path saveFolder_;
  std::unique_ptr<SaveStore> saveStore_;
  std::unique_ptr<PreferenceStore> preferenceStore_;
  std::unique_ptr<TrustedClock> clock_;
  std::unique_ptr<Analytics> analytics_;
  AnalyticsRecorder* recorder_ = nullptr;  // analytics_ when the events are kept for the report
  Scene scene_;
  GameSettings* settings_ = nullptr;  // owned by the scene
  std::string settingsSource_;
  uint64_t seed_ = 0;
  DateTime clockStart_;
};

}  // namespace gf
