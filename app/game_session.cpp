#include "app/game_session.h"

#include <fstream>

#include <fmt/format.h>

#include "app/run_setup.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/analytics_file.h"
#include "engine/services/system_trusted_clock.h"
#include "engine/services/tick_clock.h"
#include "engine/store/save_folder.h"

namespace gf {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += (all.empty() ? "" : "\n") + line;
  return all;
}

}  // namespace

GameSession::GameSession(CommandLineOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() = default;

std::optional<std::string> GameSession::Setup(RunKind kind) {
  SettingsLoadResult loaded = LoadSettingsForRun(options_);
  if (!loaded) return Joined(loaded.errors);
  settingsSource_ = options_.settingsFile.value_or("settings.toml (built in)");

  seed_ = SeedRandomForRun(options_);
  if (auto failure = OpenSaveFolder(kind)) return failure;

  if (kind == RunKind::Headless || options_.clockStart) {
    auto clock = std::make_unique<TickClock>(TrustedClockStartForRun(options_));
    scene_.AddSystem(*clock, FramePhase::Physics);
    clock_ = std::move(clock);
  } else {
    clock_ = std::make_unique<SystemTrustedClock>(saveFolder_);
    clock_->SetTestingOffsetSeconds(options_.clockOffsetSeconds);
  }
  clockStart_ = clock_->Now();

  if (kind == RunKind::Headless) {
    auto recorder = std::make_unique<AnalyticsRecorder>();
    recorder_ = recorder.get();
    analytics_ = std::move(recorder);
  } else {
    analytics_ = std::make_unique<AnalyticsFile>(saveFolder_, *clock_);
  }

  settings_ = &scene_.CreateObject("GameSettings").AddComponent<GameSettings>(std::move(*loaded.settings));
  if (auto failure = BuildSceneForRun(options_, scene_)) return failure;
  log::Info("Game run: seed {}, settings {}, saves in {}, clock {}", seed_, settingsSource_, saveFolder_.string(),
            clockStart_.ToIso8601Utc());
  return std::nullopt;
}

std::optional<std::string> GameSession::OpenSaveFolder(RunKind kind) {
  if (kind == RunKind::Headless && !options_.saveDir) {
    temporaryFolder_ = TemporaryFolder::Create("gloopfall-headless-");
    if (!temporaryFolder_) return "cannot create a temporary save folder (see the log); give one with --save-dir";
    saveFolder_ = temporaryFolder_->Path();
  } else {
    const auto folder =
        ResolveSaveFolder(options_.saveDir ? std::optional<std::filesystem::path>(*options_.saveDir) : std::nullopt);
    if (!folder) return "no save folder: HOME is not set; give one with --save-dir";
    saveFolder_ = *folder;
    if (!EnsureSaveFolder(saveFolder_))
      return fmt::format("--save-dir: cannot use {} as the save folder", saveFolder_.string());
  }
  saveStore_ = std::make_unique<SaveStore>(saveFolder_);
  preferenceStore_ = std::make_unique<PreferenceStore>(saveFolder_);
  return std::nullopt;
}

GameServices GameSession::Services() {
  GameServices services;
  services.scene = &scene_;
  services.saveStore = saveStore_.get();
  services.clock = clock_.get();
  services.analytics = analytics_.get();
  services.random = &Random::Shared();
  return services;
}

nlohmann::json GameSession::Report() {
  const FrameTime& time = scene_.Time();
  nlohmann::json report = {
      {"frames", time.frameCount},
      {"gameTime", time.time},
      {"realtimeSinceStartup", time.realtimeSinceStartup},
      {"seed", seed_},
      {"settings", settingsSource_},
      {"saveDir", temporaryFolder_ ? nlohmann::json() : nlohmann::json(saveFolder_.string())},
      {"clockStart", clockStart_.ToIso8601Utc()},
      {"clockNow", (clock_ ? clock_->Now() : clockStart_).ToIso8601Utc()},
  };
  if (recorder_) report["analytics"] = AnalyticsJson();
  return report;
}

nlohmann::json GameSession::AnalyticsJson() const {
  nlohmann::json events = nlohmann::json::array();
  for (const AnalyticsEvent& event : recorder_->Events()) events.push_back(nlohmann::json::parse(ToJsonLine(event)));
  return events;
}

std::optional<std::string> GameSession::WriteReport(std::ostream& out) {
  if (!options_.reportFile) return std::nullopt;
  const std::string text = Report().dump(2) + "\n";
  if (options_.ReportToStdout()) {
    out << text << std::flush;
    return out ? std::nullopt : std::optional<std::string>("--report: cannot write to standard output");
  }
  std::ofstream file(*options_.reportFile, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) return fmt::format("--report: cannot write the report to {}", *options_.reportFile);
  return std::nullopt;
}

}  // namespace gf
