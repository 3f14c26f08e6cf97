#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/core/embedded_files.h"
#include "game/core/game_settings.h"
#include "game/core/settings_loader.h"

namespace gf::test {

// The pacing that the scenario tests were written against, kept apart from the built-in pacing a designer tunes:
// cheap shapes (50 and 200 for the first ranks, x1.15 a purchase) and easy early waves (10, 20, 30, 45, 60, then
// 0.6 + 0.15 x (w / 10)^2 times the board), so a script's purchases, merges and waves land when its timings say.
// Everything else is the built-in tuning.
inline constexpr std::string_view kPinnedPacing[][2] = {
    {"PredefinedWaveThresholds = ", "PredefinedWaveThresholds = [10, 20, 30, 45, 60]"},
    {"BaseAverageScoreThreshold = ", "BaseAverageScoreThreshold = { start = 0.6, min = 0.0, max = 10.0 }"},
    {"AverageScoreThresholdIncrement = ", "AverageScoreThresholdIncrement = { start = 0.15, min = 0.0, max = 5.0 }"},
    {"PriceMultiplier = ", "PriceMultiplier = { start = 1.15, min = 1.0, max = 3.0 }"},
};
inline constexpr std::string_view kPinnedBasePrices =
    "BasePrices = [50, 200, 900, 4000, 18000, 80000, 360000, 1600000, 7200000, 32000000, 145000000, 650000000]";

// The text with [from, to) replaced by line. Built by appending: g++ 12 warns (-Wrestrict) on an in-place
// replace of a string's middle under -O3.
inline std::string WithSpanReplaced(const std::string& text, size_t from, size_t to, std::string_view line) {
  std::string result;
  result.reserve(text.size() + line.size());
  result.append(text, 0, from);
  result.append(line);
  result.append(text, std::min(to, text.size()), std::string::npos);
  return result;
}

// Where the line that begins with key starts, or npos.
inline size_t LineStart(const std::string& text, std::string_view key) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
    if (at == 0 || text[at - 1] == '\n') return at;
  return std::string::npos;
}

// The built-in settings file with the pinned pacing.
inline std::string PinnedPacingText() {
  std::string text(EmbeddedFile("settings.toml").value_or(""));
  for (const auto& [key, line] : kPinnedPacing) {
    const size_t at = LineStart(text, key);
    EXPECT_NE(at, std::string::npos) << key;
    if (at != std::string::npos) text = WithSpanReplaced(text, at, text.find('\n', at), line);
  }
  // The price list may span several lines: all of them, to the closing bracket's, give way to the pinned one.
  const size_t at = LineStart(text, "BasePrices = [");
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return text;
  return WithSpanReplaced(text, at, text.find('\n', text.find(']', at)), kPinnedBasePrices);
}

// The same as a settings record, for the scenes built in the test process.
inline GameSettingsRecord PinnedPacingSettings() {
  const SettingsLoadResult loaded = ParseGameSettings(PinnedPacingText(), "pinned settings");
  EXPECT_TRUE(loaded) << (loaded.errors.empty() ? "" : loaded.errors.front());
  return loaded.settings ? *loaded.settings : GameSettingsRecord{};
}

// The same as a file in folder, for runs of the whole game (--settings).
inline std::filesystem::path WritePinnedPacing(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / "pinned_settings.toml";
  std::ofstream(path, std::ios::binary) << PinnedPacingText();
  return path;
}

}  // namespace gf::test
