#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/date_time.h"

namespace gf {

// What the command line asked for, validated.
struct CommandLineOptions {
  bool headless = false;
  // --verbose: standard error also takes the information lines, not only the errors.
  bool verbose = false;
  // Ticks to run (--frames N, or --seconds S as S x 60 ticks rounded to the nearest); none: run until quit.
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
  std::optional<std::string> settingsFile;
  std::optional<std::string> sceneFile;
  std::optional<std::string> saveDir;
  std::optional<std::string> logFile;     // none: gloopfall.log in the save folder (not a headless temporary one)
  std::optional<std::string> reportFile;  // "-" for standard output
  std::optional<std::string> scriptFile;
  std::optional<std::string> screenshotFile;
  std::optional<std::string> traceFile;
  // --autoplay: the built-in player plays; with "ads" it also takes the rewarded offers.
  bool autoplay = false;
  bool autoplayAds = false;
  std::optional<DateTime> clockStart;  // UTC; none: the device time
  double clockOffsetSeconds = 0;

  bool ReportToStdout() const { return reportFile && *reportFile == "-"; }
};

// The outcome of parsing: the options to run with, a request for help, or a usage error.
struct CommandLineParse {
  enum class Outcome { Run, Help, UsageError };

  Outcome outcome = Outcome::Run;
  CommandLineOptions options;  // valid when outcome is Run
  std::string message;         // what was wrong (UsageError)
  std::string usage;           // the option list (Help and UsageError)
};

// Parses the arguments after the program name. A pure function: it reads no file and prints nothing.
CommandLineParse ParseCommandLine(const std::vector<std::string>& args);

}  // namespace gf
