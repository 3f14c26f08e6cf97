#include "app/game_session.h"

#include <fstream>

#include <fmt/format.h>

#include "app/run_setup.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/system_trusted_clock.h"
#include "engine/services/tick_clock.h"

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

std::optional<std::string> GameSession::Setup(ClockKind clockKind) {
  SettingsLoadResult loaded = LoadSettingsForRun(options_);
  if (!loaded) return Joined(loaded.errors);
  settingsSource_ = options_.settingsFile.value_or("settings.toml (built in)");

  seed_ = SeedRandomForRun(options_);
  if (clockKind == ClockKind::Ticks) {
    auto clock = std::make_unique<TickClock>(TrustedClockStartForRun(options_));
    scene_.AddSystem(*clock, FramePhase::Physics);
    clock_ = std::move(clock);
  } else {
    // No save folder yet, so the clock keeps no history between runs.
    clock_ = std::make_unique<SystemTrustedClock>(std::filesystem::path());
    clock_->SetTestingOffsetSeconds(options_.clockOffsetSeconds);
  }
  clockStart_ = clock_->Now();

  settings_ = &scene_.CreateObject("GameSettings").AddComponent<GameSettings>(std::move(*loaded.settings));
  if (auto failure = BuildSceneForRun(options_, scene_)) return failure;
  log::Info("Game run: seed {}, settings {}, clock {}", seed_, settingsSource_, clockStart_.ToIso8601Utc());
  return std::nullopt;
}

GameServices GameSession::Services() {
  GameServices services;
  services.scene = &scene_;
  services.clock = clock_.get();
  services.analytics = &analytics_;
  services.random = &Random::Shared();
  return services;
}

nlohmann::json GameSession::Report() {
  const FrameTime& time = scene_.Time();
  return {
      {"frames", time.frameCount},
      {"gameTime", time.time},
      {"realtimeSinceStartup", time.realtimeSinceStartup},
      {"seed", seed_},
      {"settings", settingsSource_},
      {"clockStart", clockStart_.ToIso8601Utc()},
      {"clockNow", (clock_ ? clock_->Now() : clockStart_).ToIso8601Utc()},
      {"analytics", AnalyticsJson()},
  };
}

nlohmann::json GameSession::AnalyticsJson() const {
  nlohmann::json events = nlohmann::json::array();
  for (const AnalyticsEvent& event : analytics_.Events()) events.push_back(nlohmann::json::parse(ToJsonLine(event)));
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
