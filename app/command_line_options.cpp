/*
 * Turns the argument list into typed options in two stages. CLI11 first matches the option names
 * and stores the values as plain texts, numbers and times in RawOptions and paths in a local
 * table, while the flags go straight into the result. The texts are then checked and converted
 * here rather than by CLI11, so a message can quote exactly what was typed. A bad option never
 * reaches the caller as an exception: it becomes an outcome with a message.
 */
#include "app/command_line_options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/frame_time.h"

namespace gf {

namespace {

// Longest run that --seconds accepts and farthest that --clock-offset moves the clock: about 317 years, far
// from overflowing a tick count or a date-time.
constexpr double kMaxSeconds = 1e10;

// The number must take up the whole text: "12x" stops at the x and gives none, as do a leading
// space, a plus sign and a value outside Integer's range. A minus sign is read for signed types
// alone, so "-1" is a number for --frames, which rejects it with its own message, but not for
// --seed.
template <typename Integer>
std::optional<Integer> ParseWhole(const std::string& text) {
  Integer value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Takes forms such as "1.5" and "1e3". from_chars also reads "inf" and "nan", hence the finite
// check: a NaN compares false with both limits in Convert and would slip past them.
std::optional<double> ParseDecimal(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The raw option texts, converted and validated after CLI11 has matched them.
struct RawOptions {
  std::string frames;
  std::string seconds;
  std::string seed;
  std::string clockStart;
  std::string clockOffset;
  std::string autoplay;
};

// Converts the numeric and time options; a message on the first bad one.
std::optional<std::string> Convert(const RawOptions& raw, const CLI::App& app, CommandLineOptions& options) {
  // The count tells whether the option was given; an empty text alone could not. Convert returns
  // at the first problem, so options may be partly filled by then.
  if (app.count("--frames")) {
    const auto frames = ParseWhole<int64_t>(raw.frames);
    if (!frames) return fmt::format("--frames: expected a whole number of frames, got '{}'", raw.frames);
    if (*frames < 0) return fmt::format("--frames: the number of frames must not be negative, got {}", *frames);
    options.frames = *frames;
  }
  if (app.count("--seconds")) {
    const auto seconds = ParseDecimal(raw.seconds);
    if (!seconds) return fmt::format("--seconds: expected a number of seconds, got '{}'", raw.seconds);
    if (*seconds < 0) return fmt::format("--seconds: the duration must not be negative, got {}", raw.seconds);
    if (*seconds > kMaxSeconds) return fmt::format("--seconds: at most {} seconds, got {}", kMaxSeconds, raw.seconds);
    // Rounds to the nearest tick: at 60 ticks per second 0.02 s is 1.2 ticks and runs 1, while
    // 0.001 s is 0.06 and runs none. The limit of 1e10 seconds gives 6e11 ticks, well inside
    // int64_t and what llround can return.
    options.frames = std::llround(*seconds / FrameTime::kTickSeconds);
  }
  if (app.count("--seed")) {
    const auto seed = ParseWhole<uint64_t>(raw.seed);
    if (!seed) return fmt::format("--seed: expected a whole number from 0 to 18446744073709551615, got '{}'", raw.seed);
    options.seed = *seed;
  }
  if (app.count("--clock-start")) {
    // A failed parse leaves the field empty, which would otherwise mean the device time, so it has
    // to be reported here.
    options.clockStart = DateTime::ParseIso8601Utc(raw.clockStart);
    if (!options.clockStart)
      return fmt::format("--clock-start: expected an ISO 8601 UTC time such as 2026-03-01T12:00:00Z, got '{}'",
                         raw.clockStart);
  }
  if (app.count("--clock-offset")) {
    const auto offset = ParseDecimal(raw.clockOffset);
    if (!offset) return fmt::format("--clock-offset: expected a number of seconds, got '{}'", raw.clockOffset);
    // The offset may be negative, so the limit applies to its size: -1e10 is still accepted.
    if (std::fabs(*offset) > kMaxSeconds)
      return fmt::format("--clock-offset: at most {} seconds either way, got {}", kMaxSeconds, raw.clockOffset);
    options.clockOffsetSeconds = *offset;
  }
  if (app.count("--autoplay")) {
    // An empty text stands for --autoplay given without a value; "ads" switches on both fields
    // below.
    if (!raw.autoplay.empty() && raw.autoplay != "ads")
      return fmt::format("--autoplay: expected nothing or 'ads', got '{}'", raw.autoplay);
    options.autoplay = true;
    options.autoplayAds = raw.autoplay == "ads";
  }
  return std::nullopt;
}

}  // namespace

// The app keeps references to raw, options and the path table, so all of them must stay in place
// until the parse is over.
CommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
  CLI::App app{"Gloopfall: an idle-and-merge game. Starts in a window unless --headless.", "gloopfall"};
  CommandLineParse result;
  CommandLineOptions& options = result.options;
  RawOptions raw;

  app.add_flag("--headless", options.headless, "Run without a window at fixed ticks, as fast as possible");
  app.add_flag("--verbose", options.verbose, "Print the log's information lines on standard error, not only errors");
  auto* frames = app.add_option("--frames", raw.frames, "Run N frame ticks (60 per second), then quit")->type_name("N");
  auto* seconds =
      app.add_option("--seconds", raw.seconds, "Run S seconds of ticks (S x 60), then quit")->type_name("S");
  // Both options end up in options.frames, where --seconds would overwrite --frames; giving both
  // is a usage error instead.
  frames->excludes(seconds);
  app.add_option("--seed", raw.seed, "Seed the random source, so a headless run repeats")->type_name("N");
  // Paths are taken as texts and set only when given, so an option given empty is told from one not given.
  struct PathOption {
    const char* name;
    const char* typeName;
    const char* help;
    // Points into result.options and is written after the parse, if the option was given.
    std::optional<std::string>* target;
    std::string text;
  };
  PathOption paths[] = {
      {"--settings", "FILE", "Tuning values (TOML) instead of the built-in ones", &options.settingsFile, {}},
      {"--scene", "FILE", "Scene description instead of the built-in one", &options.sceneFile, {}},
      {"--save-dir", "DIR", "Folder of the save and preference files", &options.saveDir, {}},
      {"--log", "FILE", "Append the log to FILE instead of gloopfall.log in the save folder", &options.logFile, {}},
      {"--report", "FILE", "Write a JSON report at exit; - for standard output", &options.reportFile, {}},
      {"--script", "FILE", "Feed scripted input from FILE", &options.scriptFile, {}},
      {"--screenshot", "FILE", "Save a picture of the last frame to FILE (PNG)", &options.screenshotFile, {}},
      {"--trace", "FILE", "Write a CSV sample of the game every game minute and wave to FILE", &options.traceFile, {}},
  };
  // The loop must go by reference: CLI11 writes into path.text during the parse, and a copy's text
  // would be gone by then.
  for (PathOption& path : paths) app.add_option(path.name, path.text, path.help)->type_name(path.typeName);
  app.add_option("--autoplay", raw.autoplay,
                 "The built-in player plays the game; 'ads' lets it take the rewarded offers too")
      ->expected(0, 1)
      ->type_name("[ads]");
  app.add_option("--clock-start", raw.clockStart, "Start the trusted clock at TIME (ISO 8601 UTC)")->type_name("TIME");
  app.add_option("--clock-offset", raw.clockOffset, "Move the trusted clock by SECONDS")->type_name("SECONDS");

  // Taken before the parse, so the usage is filled in whatever the outcome.
  result.usage = app.help();
  // The first entry fills the program name's place, which the parser skips. The other pointers
  // borrow from args, which outlives the call.
  std::vector<const char*> argv{"gloopfall"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  // CallForHelp derives from ParseError, so its handler has to come first or --help would be
  // reported as a usage error.
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    result.outcome = CommandLineParse::Outcome::Help;
    return result;
  } catch (const CLI::ParseError& error) {
    result.outcome = CommandLineParse::Outcome::UsageError;
    result.message = error.what();
    return result;
  }

  std::optional<std::string> problem;
  for (const PathOption& path : paths) {
    if (!app.count(path.name)) continue;
    // An empty name names no file; the run would only fail later with a vaguer message.
    if (path.text.empty() && !problem) problem = fmt::format("{}: expected a file or folder name, got ''", path.name);
    *path.target = path.text;
  }
  // A path problem is reported ahead of a numeric one, wherever they stood on the command line.
  if (!problem) problem = Convert(raw, app, options);
  if (problem) {
    result.outcome = CommandLineParse::Outcome::UsageError;
    result.message = *problem;
  }
  return result;
}

}  // namespace gf
