/*
 * Launches the opener command with the address as its last argument.
 */
#include "engine/services/system_links.h"

namespace gf {

bool SystemLinks::Open(const std::string& url) {
  std::vector<std::string> argv = opener_;
  argv.push_back(url);
  return children_.Launch(argv);
}

}  // namespace gf
