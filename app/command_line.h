#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line_options.h"

namespace gf {

// Runs the game in a window until it quits or stopRequested turns true; returns the exit code. The window
// front end provides it (app/window_runner.h declares `int RunWindow(const CommandLineOptions&, const
// std::function<bool()>&)` when the build has a window).
using WindowRunner = std::function<int(const CommandLineOptions& options, const std::function<bool()>& stopRequested)>;

// What the process supplies around the command line.
struct FrontEnd {
  WindowRunner runWindow;               // empty: this build has no window
  std::function<bool()> stopRequested;  // true once the process was asked to stop (an interrupt)
};

// Parses the arguments after the program name and runs the game in a window or headless. Returns the process
// exit code: 0 on success, 2 (after printing the usage on err) on a bad option, 1 (after a message on err) on a
// runtime failure such as a bad settings file. out receives only --help and the "--report -" JSON.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const FrontEnd& frontEnd = {});

}  // namespace gf
