#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#ifdef GLOOPFALL_HAS_WINDOW
#include "app/window_front_end.h"
#endif

namespace {

// The one process-wide flag: an interrupt or termination asks an endless headless run to end cleanly (and still
// write its report).
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void RequestStop(int /*signal*/) { stopSignalled = 1; }

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit must fail the write that crosses it (the save store keeps the value and says so), not
  // kill the game with the player's progress unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  gf::FrontEnd frontEnd;
  frontEnd.watchForStop = [] {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
  };
  frontEnd.stopRequested = [] { return stopSignalled != 0; };
#ifdef GLOOPFALL_HAS_WINDOW
  frontEnd.runWindow = gf::RunInWindow;
#endif
  return gf::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, frontEnd);
}
