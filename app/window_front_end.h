#pragma once

#include <ostream>
#include <vector>

#include "app/command_line_options.h"
#include "app/run_script.h"

namespace gf {

// Runs the game in the SDL2 window until it is closed, or for --frames/--seconds ticks (one tick per frame then,
// so the count is exact), playing the script's commands at their ticks, saving --screenshot at the end and
// writing --report at exit. The trusted clock follows the device's clock moved by --clock-offset, or starts at
// --clock-start and moves with the ticks. Returns the exit code: 0, or 1 with a message on err. Only in builds
// with a window (GLOOPFALL_HAS_WINDOW).
int RunInWindow(const CommandLineOptions& options, std::vector<ScriptCommand> script, std::ostream& out,
                std::ostream& err);

}  // namespace gf
