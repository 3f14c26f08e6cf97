#pragma once

namespace gf {

// Parses the options and runs the game in a window or headless. Returns the process exit code:
// 0 on success, 2 (after printing usage) on a bad option, 1 on a runtime failure.
int RunCommandLine(int argc, char** argv);

}  // namespace gf
