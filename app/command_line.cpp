#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace gf {

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Gloopfall"};
  bool headless = false;
  app.add_flag("--headless", headless, "Run without a window at fixed ticks");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : 2;
  }
  return 0;
}

}  // namespace gf
