/*
 * Takes the program from its arguments to an exit code: parse the options, open the log, load the
 * script, then hand over to the headless runner or the front end's window. Help returns 0, while a
 * bad option or a malformed script returns 2 before any game starts. Later failures go through
 * ReportFailure.
 */
#include "app/command_line.h"

#include <memory>

#include "app/headless_runner.h"
#include "app/run_script.h"
#include "app/run_setup.h"
#include "engine/core/log.h"

namespace gf {

namespace {

int RunHeadless(const CommandLineOptions& options, std::vector<ScriptCommand> script, std::ostream& out,
                std::ostream& err, const FrontEnd& frontEnd) {
  // A run without a frame count has no set end, so the stop watch is started before the game is
  // prepared.
  if (!options.frames && frontEnd.watchForStop) frontEnd.watchForStop();
  HeadlessRunner runner(options, std::move(script));
  if (auto failure = runner.Prepare()) return ReportFailure(err, *failure);
  if (auto failure = runner.Run(frontEnd.stopRequested)) return ReportFailure(err, *failure);
  // A failed save is held back until the report has been written, so the report still comes out,
  // and only then decides the exit code.
  const std::optional<std::string> unsaved = runner.SaveEverything();
  if (auto failure = runner.WriteReport(out)) return ReportFailure(err, *failure);
  if (unsaved) return ReportFailure(err, *unsaved);
  return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const FrontEnd& frontEnd) {
  const CommandLineParse parse = ParseCommandLine(args);
  switch (parse.outcome) {
    case CommandLineParse::Outcome::Help:
      out << parse.usage;
      return 0;
    case CommandLineParse::Outcome::UsageError:
      err << "gloopfall: " << parse.message << "\n\n" << parse.usage;
      return 2;
    case CommandLineParse::Outcome::Run:
      break;
  }
  const CommandLineOptions& options = parse.options;

  // Standard error is for what went wrong; the information lines go to the log file (and to --verbose).
  log::SetStderrShowsInfo(options.verbose);
  // Held until this function returns, so the log file's registration spans the whole run.
  std::unique_ptr<log::SinkRegistration> logFile;
  if (options.logFile) {
    logFile = log::OpenLogFile(*options.logFile);
    if (!logFile) return ReportFailure(err, "--log: cannot open " + *options.logFile + " for writing");
  }

  // A malformed script is refused like a bad option, before anything starts.
  std::vector<ScriptCommand> script;
  if (options.scriptFile) {
    ScriptParse parsed = LoadScript(*options.scriptFile);
    if (parsed.error) {
      err << "gloopfall: " << *parsed.error << "\n";
      return 2;
    }
    script = std::move(parsed.commands);
  }

  if (options.headless) return RunHeadless(options, std::move(script), out, err, frontEnd);
  // runWindow may be empty, in which case only headless runs are possible.
  if (!frontEnd.runWindow) return ReportFailure(err, "this build has no window front end; run it with --headless");
  return frontEnd.runWindow(options, std::move(script), out, err);
}

}  // namespace gf
