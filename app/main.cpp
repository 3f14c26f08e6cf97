#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

// The window front end plugs in by providing app/window_runner.h (declaring gf::RunWindow) in a build that has
// a window; until then the binary runs headless only.
#if defined(GLOOPFALL_HAS_WINDOW) && __has_include("app/window_runner.h")
#include "app/window_runner.h"
#define GLOOPFALL_RUN_WINDOW 1
#endif

namespace {

// The one process-wide flag: an interrupt or termination asks the run to end cleanly (and still report).
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void RequestStop(int /*signal*/) { stopSignalled = 1; }

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  gf::FrontEnd frontEnd;
  frontEnd.stopRequested = [] { return stopSignalled != 0; };
#ifdef GLOOPFALL_RUN_WINDOW
  frontEnd.runWindow = gf::RunWindow;
#endif
  return gf::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, frontEnd);
}
