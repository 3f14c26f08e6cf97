#pragma once

#include <string>
#include <vector>

namespace gf {

// The schemes the game's addresses use: the web and the store, and the app deep links of the publisher's social
// networks that the settings panel and the theme shop open.
std::vector<std::string> GameLinkSchemes();

}  // namespace gf
