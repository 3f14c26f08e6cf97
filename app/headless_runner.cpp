#include "app/headless_runner.h"

#include <fstream>

#include <fmt/format.h>

#include "app/run_setup.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace gf {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += (all.empty() ? "" : "\n") + line;
  return all;
}

}  // namespace

HeadlessRunner::HeadlessRunner(CommandLineOptions options) : options_(std::move(options)) {}

std::optional<std::string> HeadlessRunner::Prepare() {
  // Refuse what this build cannot do rather than run something other than what was asked.
  if (options_.scriptFile) return "--script: this build cannot run input scripts yet";
  if (options_.screenshotFile) return "--screenshot: a headless run draws nothing to take a picture of";

  SettingsLoadResult loaded = LoadSettingsForRun(options_);
  if (!loaded) return Joined(loaded.errors);
  settingsSource_ = options_.settingsFile.value_or("settings.toml (built in)");

  seed_ = SeedRandomForRun(options_);
  clockStart_ = TrustedClockStartForRun(options_);
  clock_.emplace(clockStart_);
  scene_.AddSystem(*clock_, FramePhase::Physics);

  settings_ = &scene_.CreateObject("GameSettings").AddComponent<GameSettings>(std::move(*loaded.settings));
  if (auto failure = BuildSceneForRun(options_, scene_)) return failure;
  log::Info("Headless run: seed {}, settings {}, clock {}", seed_, settingsSource_, clockStart_.ToIso8601Utc());
  return std::nullopt;
}

GameServices HeadlessRunner::Services() {
  GameServices services;
  services.scene = &scene_;
  services.clock = clock_ ? &*clock_ : nullptr;
  services.analytics = &analytics_;
  services.random = &Random::Shared();
  return services;
}

void HeadlessRunner::Run(const std::function<bool()>& stopRequested) {
  if (options_.frames) {
    for (int64_t frame = 0; frame < *options_.frames; ++frame) scene_.Tick(FrameTime::kTickSeconds);
    return;
  }
  while (!(stopRequested && stopRequested())) scene_.Tick(FrameTime::kTickSeconds);
}

nlohmann::json HeadlessRunner::Report() {
  const FrameTime& time = scene_.Time();
  return {
      {"frames", time.frameCount},
      {"gameTime", time.time},
      {"realtimeSinceStartup", time.realtimeSinceStartup},
      {"seed", seed_},
      {"settings", settingsSource_},
      {"clockStart", clockStart_.ToIso8601Utc()},
      {"clockNow", clock_ ? clock_->Now().ToIso8601Utc() : clockStart_.ToIso8601Utc()},
      {"analytics", AnalyticsJson()},
  };
}

nlohmann::json HeadlessRunner::AnalyticsJson() const {
  nlohmann::json events = nlohmann::json::array();
  for (const AnalyticsEvent& event : analytics_.Events()) events.push_back(nlohmann::json::parse(ToJsonLine(event)));
  return events;
}

std::optional<std::string> HeadlessRunner::WriteReport(std::ostream& out) {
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
