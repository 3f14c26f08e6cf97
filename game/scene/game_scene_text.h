#pragma once

#include <string>

namespace gf {

// The built-in game scene as this build has it: data/scene.toml, followed, in a build with the cheat tool, by the
// tool's own objects (data/debug/cheat_tool.toml). Empty when the scene is not built in.
std::string GameSceneText();

}  // namespace gf
