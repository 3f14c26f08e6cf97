#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line_options.h"
#include "app/run_script.h"

namespace gf {

// Runs the game in a window, playing the script (already checked), and returns the exit code; out and err as for
// RunCommandLine. The window front end (app/window_front_end.h) is one, in builds that have a window.
using WindowRunner = std::function<int(const CommandLineOptions& options, std::vector<ScriptCommand> script,
                                       std::ostream& out, std::ostream& err)>;

// What the process supplies around the command line.
struct FrontEnd {
  WindowRunner runWindow;  // empty: this build has no window
  // Called once before a headless run without a frame count, which then ends when stopRequested turns true (the
  // process installs its interrupt handlers here, leaving them to the window otherwise).
  std::function<void()> watchForStop;
  std::function<bool()> stopRequested;
};

// Parses the arguments after the program name and runs the game in a window or headless. Returns the process
// exit code: 0 on success, 2 (after printing the usage on err) on a bad option or (after naming the line) a
// malformed --script, 1 (after a message on err) on a runtime failure such as a bad settings file. out receives
// only --help and the "--report -" JSON.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const FrontEnd& frontEnd = {});

}  // namespace gf
