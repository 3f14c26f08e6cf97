/*
 * Extends a local list of the engine's default link schemes with three app schemes.
 */
#include "game/settings/link_schemes.h"

#include "engine/services/links.h"

namespace gf {

std::vector<std::string> GameLinkSchemes() {
  std::vector<std::string> schemes = DefaultLinkSchemes();
  for (const char* deepLink : {"fb", "instagram", "twitter"}) schemes.emplace_back(deepLink);
  return schemes;
}

}  // namespace gf
