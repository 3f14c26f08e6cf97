/*
 * Carries a run from its first session to its report. Prepare settles the seed, save folder, log
 * and trace and then starts a GameSession; AfterTick acts on what the script asked for, and may
 * replace the session. What passes from one session to the next travels in setup_: pointers to the
 * services the run owns and, on a restart, the clock's state. The script player, the autoplay
 * player and the trace attach to each session in turn and must let go before it is destroyed.
 * Failures come back as messages, and an empty optional means success.
 */
#include "app/game_run.h"

#include <fstream>

#include <fmt/format.h>

#include "app/run_report.h"
#include "app/run_setup.h"
#include "engine/core/log.h"
#include "engine/services/recording_clipboard.h"
#include "engine/services/recording_links.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/save_folder.h"
#include "engine/store/save_store.h"
#include "game/settings/link_schemes.h"

namespace gf {

namespace {

// There is no default case, so a compiler that checks switches can point out an End value added
// without a name.
std::string_view EndName(GameRun::End end) {
  switch (end) {
    case GameRun::End::Running:
      return "running";
    case GameRun::End::Frames:
      return "frames";
    case GameRun::End::Quit:
      return "quit";
    case GameRun::End::Interrupted:
      return "interrupted";
    case GameRun::End::Closed:
      return "closed";
  }
  return "?";
}

}  // namespace

// The script has been moved into player_ by the time the body runs, so the body asks player_, not
// script, whether it answers ads.
GameRun::GameRun(CommandLineOptions options, SessionSetup::Kind kind, std::vector<ScriptCommand> script)
    : options_(std::move(options)), player_(std::move(script)) {
  setup_.kind = kind;
  setup_.recorder = &recorder_;
  SetLinks(std::make_unique<RecordingLinks>(GameLinkSchemes()));
  SetClipboard(std::make_unique<RecordingClipboard>());
  // Every run plays the local network's ads (seeded, so a headless run repeats), as a player sees them, unless
  // its script says how they are answered.
  setup_.scriptedAds = player_.Contains(ScriptCommand::Kind::Ad);
  if (options_.autoplay) autoplay_ = std::make_unique<AutoplayPlayer>(PlayerHabits{options_.autoplayAds});
}

// The session gets a copy of setup_ with the bare pointer. Replacing the object after a session
// has started would leave that session pointing at the destroyed one.
void GameRun::SetLinks(std::unique_ptr<Links> links) {
  links_ = std::move(links);
  setup_.links = links_.get();
}

void GameRun::SetClipboard(std::unique_ptr<Clipboard> clipboard) {
  clipboard_ = std::move(clipboard);
  setup_.clipboard = clipboard_.get();
}

GameRun::~GameRun() {
  DetachPlayers();
  session_.reset();
}

// The destructor calls this even if Prepare failed before anything was attached; the autoplay
// player and the trace may be absent.
void GameRun::DetachPlayers() {
  player_.Detach();
  if (autoplay_) autoplay_->Detach();
  if (trace_) trace_->Detach();
}

// The order matters: the log file lies in the save folder, and the session copies the seed and
// folder from setup_ and has the trace attached as it starts.
std::optional<std::string> GameRun::Prepare() {
  setup_.seed = SeedRandomForRun(options_);
  if (auto failure = OpenSaveFolder()) return failure;
  OpenLogFile();
  if (options_.traceFile) {
    std::string problem;
    trace_ = RunTrace::Open(*options_.traceFile, problem);
    if (!trace_) return problem;
  }
  if (auto failure = StartSession()) return failure;
  // Set for the first session alone; Restart leaves it, so the report keeps the time at which the
  // whole run began.
  clockStart_ = session_->ClockStart();
  log::Info("Game run: seed {}, saves in {}", setup_.seed, setup_.saveFolder.string());
  return std::nullopt;
}

std::optional<std::string> GameRun::OpenSaveFolder() {
  if (setup_.kind == SessionSetup::Kind::Headless && !options_.saveDir) {
    temporaryFolder_ = TemporaryFolder::Create("gloopfall-headless-");
    if (!temporaryFolder_) return "cannot create a temporary save folder (see the log); give one with --save-dir";
    setup_.saveFolder = temporaryFolder_->Path();
    return std::nullopt;
  }
  const auto folder =
      ResolveSaveFolder(options_.saveDir ? std::optional<std::filesystem::path>(*options_.saveDir) : std::nullopt);
  if (!folder) return "no save folder: HOME is not set; give one with --save-dir";
  setup_.saveFolder = *folder;
  if (!EnsureSaveFolder(setup_.saveFolder))
    return fmt::format("--save-dir: cannot use {} as the save folder", setup_.saveFolder.string());
  return std::nullopt;
}

void GameRun::OpenLogFile() {
  // A headless run's temporary folder goes with the run, and --log has already opened its file.
  if (temporaryFolder_ || options_.logFile) return;
  const std::filesystem::path path = setup_.saveFolder / kLogFileName;
  // Held by the run, so later sessions log to the same file. Failing to open it does not stop the
  // run.
  logFile_ = log::OpenLogFile(path.string());
  if (!logFile_) log::Error("Cannot open the log file {}; the log goes only to standard error", path.string());
}

std::optional<std::string> GameRun::StartSession() {
  session_ = std::make_unique<GameSession>(options_, setup_);
  // The players attach before Setup, when the session has its scene object but no stores, settings
  // or controller yet.
  player_.Attach(*session_);
  if (autoplay_) autoplay_->Attach(*session_);
  if (trace_) trace_->Attach(*session_);
  // Counted before Setup, so a session that fails to start is included.
  ++sessions_;
  if (auto failure = session_->Setup()) {
    end_ = End::Quit;
    return failure;
  }
  return std::nullopt;
}

std::optional<std::string> GameRun::AfterTick() {
  // A scene load is carried out if the script asks for no ending; a quit or restart on the same
  // tick leaves the request undone.
  switch (player_.PendingEnding()) {
    case ScriptPlayer::Ending::None:
      if (auto failure = session_->LoadRequestedScene()) {
        end_ = End::Quit;
        return failure;
      }
      return std::nullopt;
    case ScriptPlayer::Ending::Quit:
      end_ = End::Quit;
      return std::nullopt;
    case ScriptPlayer::Ending::Restart:
      return Restart();
  }
  return std::nullopt;
}

std::optional<std::string> GameRun::SaveEverything() {
  if (!session_) return std::nullopt;
  SaveStore& store = session_->GetSaveStore();
  if (store.Commit(true)) return std::nullopt;
  return fmt::format("{} change(s) could not be saved to {} (see the log)", store.UnsavedCount(),
                     store.Database().File().string());
}

std::optional<std::string> GameRun::Restart() {
  // A fresh session reads the file: what only this one's memory holds would be lost, so the run stops instead.
  if (auto failure = SaveEverything()) {
    end_ = End::Quit;
    return *failure + "; not restarting on a save that lacks them";
  }
  // The trusted clock goes on from where it was, as it would for a player who closes and reopens the game.
  TrustedClock& clock = session_->Clock();
  // Read while the old session still owns the clock. A device that ran 3600 ticks from 12:00:00
  // passes on 12:01:00, which then takes precedence over --clock-start. With the real device this
  // is empty, and the next session reads the system clock again.
  setup_.clockStart = session_->TickDeviceNow();
  setup_.clockOffsetSeconds = clock.TestingOffsetSeconds();
  DetachPlayers();
  // Destroyed before StartSession constructs its successor, so two sessions never exist side by
  // side.
  session_.reset();
  log::Info("Game run: restarting on the same saves");
  return StartSession();
}

void GameRun::Stop(End reason, bool sendQuit) {
  // The first reason stands: closing the window after the script has quit still reports "quit" and
  // sends nothing more.
  if (end_ != End::Running) return;
  end_ = reason;
  if (sendQuit && session_ && !player_.QuitSent()) session_->GetScene().SendApplicationQuit();
}

nlohmann::json GameRun::Report() {
  // The report reads the live session, so it must be made before that is destroyed. Frames count
  // over the whole run, while these times come from the current session's scene.
  const FrameTime& time = session_->GetScene().Time();
  nlohmann::json report = {
      {"frames", Frames()},
      {"sessions", sessions_},
      {"end", EndName(end_)},
      {"seed", setup_.seed},
      {"settings", session_->SettingsSource()},
      {"saveDir", temporaryFolder_ ? nlohmann::json() : nlohmann::json(setup_.saveFolder.string())},
      {"clockStart", clockStart_.value_or(session_->ClockStart()).ToIso8601Utc()},
      {"clockNow", session_->Clock().Now().ToIso8601Utc()},
      {"sceneTime", time.time},
      {"realtimeSinceStartup", time.realtimeSinceStartup},
  };
  // Merges the game's state into the top level, where a key of the same name would replace one set
  // above.
  report.update(GameStateReport(session_->Controller()));
  nlohmann::json events = nlohmann::json::array();
  // Each event's JSON text is parsed back so that it nests in the report as an object, not as a
  // quoted string.
  for (const AnalyticsEvent& event : recorder_.Events()) events.push_back(nlohmann::json::parse(ToJsonLine(event)));
  report["analytics"] = std::move(events);
  report["links"] = links_->Requested();
  report["script"] = player_.Log();
  return report;
}

std::optional<std::string> GameRun::WriteReport(std::ostream& out) {
  if (!options_.reportFile) return std::nullopt;
  // The whole text is built before the file is opened, so an error while building it leaves an
  // older report untouched.
  const std::string text = Report().dump(2) + "\n";
  if (options_.ReportToStdout()) {
    out << text << std::flush;
    return out ? std::nullopt : std::optional<std::string>("--report: cannot write to standard output");
  }
  std::ofstream file(*options_.reportFile, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes the buffer, so a full disk may show only now; the check has to follow it.
  file.close();
  if (!file) return fmt::format("--report: cannot write the report to {}", *options_.reportFile);
  return std::nullopt;
}

}  // namespace gf
