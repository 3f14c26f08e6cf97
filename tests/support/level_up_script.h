#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace gf::test {

// The level-up screen holds the waves until it is closed, as for a player who walks away. A script for a run
// that should play on through many waves, as a player who closes it each time: a tap on LevelUpUI.continue every
// half second from `from` to `until` seconds (while the screen is closed the tap finds nothing and is noted).
inline std::string ContinueTaps(double from, double until) {
  std::string script = "# close the level-up screen whenever it is up\n";
  for (double at = from; at <= until; at += 0.5) script += std::to_string(at) + " tap LevelUpUI.continue\n";
  return script;
}

inline std::filesystem::path WriteContinueScript(const std::filesystem::path& path, double from, double until) {
  std::ofstream(path, std::ios::binary) << ContinueTaps(from, until);
  return path;
}

}  // namespace gf::test
