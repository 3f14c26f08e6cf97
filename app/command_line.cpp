#include "app/command_line.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "app/headless_runner.h"
#include "engine/core/log.h"

namespace gf {

namespace {

// Prints every line of the message after the program's name and returns the runtime failure code.
int Fail(std::ostream& err, const std::string& message) {
  size_t begin = 0;
  while (begin <= message.size()) {
    const size_t end = std::min(message.find('\n', begin), message.size());
    err << "gloopfall: " << std::string_view(message).substr(begin, end - begin) << "\n";
    begin = end + 1;
  }
  return 1;
}

int RunHeadless(const CommandLineOptions& options, std::ostream& out, std::ostream& err, const FrontEnd& frontEnd) {
  HeadlessRunner runner(options);
  if (auto failure = runner.Prepare()) return Fail(err, *failure);
  runner.Run(frontEnd.stopRequested);
  if (auto failure = runner.WriteReport(out)) return Fail(err, *failure);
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
    if (!logFile) return Fail(err, "--log: cannot open " + *options.logFile + " for writing");
  }

  if (options.headless) return RunHeadless(options, out, err, frontEnd);
  if (!frontEnd.runWindow) return Fail(err, "this build has no window front end; run it with --headless");
  return frontEnd.runWindow(options, frontEnd.stopRequested);
}

}  // namespace gf
