#include "game/scene/game_scene_text.h"

#include "game/core/embedded_files.h"

namespace gf {

std::string GameSceneText() {
  const auto scene = EmbeddedFile("scene.toml");
  if (!scene) return {};
  std::string text(*scene);
#ifdef GLOOPFALL_CHEAT_TOOL
  // Arrays of tables read on across files: the tool's objects simply join the scene's.
  if (const auto tool = EmbeddedFile("debug/cheat_tool.toml")) text += "\n" + std::string(*tool);
#endif
  return text;
}

}  // namespace gf
