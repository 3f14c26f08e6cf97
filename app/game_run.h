#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplay_player.h"
#include "app/command_line_options.h"
#include "app/game_session.h"
#include "app/run_script.h"
#include "app/script_player.h"
#include "app/temporary_folder.h"
#include "app/trace/run_trace.h"
#include "engine/core/log.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/clipboard.h"
#include "engine/services/links.h"

namespace gf {

// One run of the process, the same for the window and the headless runner: the random seed, the save folder,
// the input script and the analytics recorder, which last the whole run, and the current GameSession, which a
// script's restart replaces by a fresh one on the same save folder. It writes the report at the end.
//
// The save folder is --save-dir, or else the player's data folder in a window and a fresh temporary folder
// (removed with the run) headless, so a headless run never touches the player's saves.
class GameRun {
 public:
  // The log file in the save folder (rotated at log::kLogFileLimitBytes).
  static constexpr const char* kLogFileName = "gloopfall.log";

  // How the run ended, as the report names it.
  enum class End {
    Running,      // not yet
    Frames,       // the counted ticks ran
    Quit,         // the script quit
    Interrupted,  // an endless run was asked to stop
    Closed,       // the window was closed
  };

  GameRun(CommandLineOptions options, SessionSetup::Kind kind, std::vector<ScriptCommand> script = {});
  virtual ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The window's sound manager for every session; call before Prepare.
  void SetSoundMaker(std::function<std::unique_ptr<SoundManager>()> makeSound) {
    setup_.makeSound = std::move(makeSound);
  }

  // What opens the addresses the game asks for, for every session (recorded, never opened, unless set); call
  // before Prepare.
  void SetLinks(std::unique_ptr<Links> links);
  // What takes the texts the game copies, for every session (recorded, the desktop's clipboard untouched, unless
  // set); call before Prepare.
  void SetClipboard(std::unique_ptr<Clipboard> clipboard);

  // The scene every session opens with (the game scene unless set); call before Prepare.
  void SetFirstScene(std::string name) { setup_.firstScene = std::move(name); }

  // Seeds the random source, opens the save folder and the --trace file, and starts the first session. A message naming
  // what failed when the run cannot start (a bad settings or scene file, a save folder that cannot be made); nothing
  // runs then.
  std::optional<std::string> Prepare();

  // The current session; valid after a successful Prepare.
  GameSession& Session() { return *session_; }
  ScriptPlayer& Player() { return player_; }
  const CommandLineOptions& Options() const { return options_; }
  const std::filesystem::path& SaveFolder() const { return setup_.saveFolder; }
  const AnalyticsRecorder& Recorder() const { return recorder_; }
  uint64_t Seed() const { return setup_.seed; }
  // Sessions started so far: 1, plus one per restart.
  int Sessions() const { return sessions_; }
  // Ticks run so far over every session.
  int64_t Frames() const { return player_.Ticks(); }
  End Ending() const { return end_; }

  // Call after every tick: acts on the script's quit (the run ends) or restart (the session is torn down and a
  // fresh one started). A message when the fresh session cannot start; the run has ended then.
  std::optional<std::string> AfterTick();
  // Ends the run for another reason; the current session hears the application's quit unless the script has
  // already sent it or sendQuit is false (the window sends its own).
  void Stop(End reason, bool sendQuit = true);
  // The autoplay player, when --autoplay asked for one.
  const AutoplayPlayer* Autoplay() const { return autoplay_.get(); }

  // Writes what the save store still holds in memory; a message with the count when some of it could not be
  // written (a full disk, a read-only save folder), which makes the run fail.
  std::optional<std::string> SaveEverything();

  // What the run did: frames, sessions, end, seed, settings, saveDir (null for a temporary one), clockStart (the
  // run's first time) and clockNow (the trusted clock, ISO 8601 UTC), sceneTime (scaled seconds of the current
  // session) and realtimeSinceStartup, the game's state (GameStateReport), analytics (every event sent, in
  // order), links (every address the game asked to open, in order) and script (every command run and
  // what it did).
  nlohmann::json Report();
  // Writes the report where --report asks ("-": out, which then carries nothing else); a message on failure.
  std::optional<std::string> WriteReport(std::ostream& out);

 private:
  std::optional<std::string> OpenSaveFolder();
  void OpenLogFile();
  std::optional<std::string> StartSession();
  std::optional<std::string> Restart();
  void DetachPlayers();

  CommandLineOptions options_;
  ScriptPlayer player_;  // outlives every session: it steps with each one's scene in turn
  // --autoplay and --trace, when asked for; like the script player they step with each session in turn.
  std::unique_ptr<AutoplayPlayer> autoplay_;
  std::unique_ptr<RunTrace> trace_;
  AnalyticsRecorder recorder_;
  std::unique_ptr<Links> links_;  // outlives every session: the report lists what all of them asked to open
  std::unique_ptr<Clipboard> clipboard_;
  std::optional<TemporaryFolder> temporaryFolder_;
  std::unique_ptr<log::SinkRegistration> logFile_;  // gloopfall.log in the save folder, unless --log
  SessionSetup setup_;
  std::unique_ptr<GameSession> session_;
  std::optional<DateTime> clockStart_;
  int sessions_ = 0;
  End end_ = End::Running;
};

}  // namespace gf
