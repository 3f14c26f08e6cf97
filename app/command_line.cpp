#include "app/command_line.h"

#include <memory>

#include "app/headless_runner.h"
#include "app/run_setup.h"
#include "engine/core/log.h"

namespace gf {

namespace {

int RunHeadless(const CommandLineOptions& options, std::ostream& out, std::ostream& err, const FrontEnd& frontEnd) {
  if (!options.frames && frontEnd.watchForStop) frontEnd.watchForStop();
  HeadlessRunner runner(options);
  if (auto failure = runner.Prepare()) return ReportFailure(err, *failure);
  runner.Run(frontEnd.stopRequested);
  if (auto failure = runner.WriteReport(out)) return ReportFailure(err, *failure);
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

  std::unique_ptr<log::SinkRegistration> logFile;
  if (options.logFile) {
    logFile = log::OpenLogFile(*options.logFile);
    if (!logFile) return ReportFailure(err, "--log: cannot open " + *options.logFile + " for writing");
  }

  if (options.headless) return RunHeadless(options, out, err, frontEnd);
  if (!frontEnd.runWindow) return ReportFailure(err, "this build has no window front end; run it with --headless");
  return frontEnd.runWindow(options, out, err);
}

}  // namespace gf
