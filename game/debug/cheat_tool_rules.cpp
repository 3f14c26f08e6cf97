/*
 * Stateless helpers that format the cheat menu's labels and read a typed time scale.
 */
#include "game/debug/cheat_tool_rules.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace gf {

std::string OfflineOffsetLabel(std::string_view widgetLabel, int offsetSeconds) {
  // Leftover seconds are dropped. For example, 93,784 seconds are 1,563 minutes, shown as
  // 01:02:03m.
  const int minutes = offsetSeconds / 60;
  return fmt::format("{} ({:02}:{:02}:{:02}m)", widgetLabel, minutes / (24 * 60), minutes / 60 % 24, minutes % 60);
}

std::optional<float> ParseTimeScale(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole trimmed text: " 1.5 " gives 1.5, while "1.5x" gives none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars also accepts "inf" and "nan", which are turned away here. Zero is allowed.
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

std::string TimeScaleText(float scale) { return fmt::format("{:.1f}", scale); }

std::string GitRowText(std::string_view branch, std::string_view commitHash) {
  return fmt::format("Git:{} [{}]", branch, commitHash.substr(0, 8));
}

std::string GitClipboardText(std::string_view branch, std::string_view commitHash) {
  return fmt::format("Git:{}[{}]", branch, commitHash);
}

}  // namespace gf
