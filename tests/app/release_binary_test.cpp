// What the game binary of this build carries: a build without the cheat tool has none of its code or data, not
// merely a hidden menu. Read from the gloopfall executable itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gf {
namespace {

std::string GameBinary() {
  const std::filesystem::path path = std::filesystem::path(GLOOPFALL_BINARY_DIR) / "app" / "gloopfall";
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "no game binary at " << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Names only the cheat tool's code and data use: its components' loader names, its data file, its widgets and
// its log line.
constexpr const char* kCheatToolTraces[] = {
    "CheatToolMenu",         "CheatToolLinks", "CheatToolSettingsHelper", "FPSCounterAveraged",
    "debug/cheat_tool.toml", "FPSOverlay",     "reset all data",          "Error while deleting save game, continuing"};

TEST(GameBinary, CarriesTheCheatToolExactlyWhenTheBuildHasIt) {
  const std::string binary = GameBinary();
  ASSERT_NE(binary.find("TutorialController"), std::string::npos) << "the check reads the game's own names";
  for (const char* trace : kCheatToolTraces) {
#ifdef GLOOPFALL_CHEAT_TOOL
    EXPECT_NE(binary.find(trace), std::string::npos) << trace;
#else
    EXPECT_EQ(binary.find(trace), std::string::npos) << "a build without the cheat tool carries " << trace;
#endif
  }
}

}  // namespace
}  // namespace gf
