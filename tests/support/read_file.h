#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gf::test {

// The whole file as text; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace gf::test
