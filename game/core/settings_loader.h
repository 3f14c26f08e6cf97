#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_settings.h"

namespace gf {

// The outcome of loading a settings file: the record, or every problem found, each as
// "FILE:LINE: FIELD: message" (for example "settings.toml:42: WaveSettings.BallSettings.SpawnHealth.max:
// expected an integer"). Exactly one of the two is set.
struct SettingsLoadResult {
  std::optional<GameSettingsRecord> settings;
  std::vector<std::string> errors;

  explicit operator bool() const { return settings.has_value(); }
};

// Parses settings written in TOML. Every field of GameSettingsRecord must be present with the right type and
// within its range, no unknown key may appear, and the fields must agree (a base price per shape template,
// and so on); fileName only names the source in messages. Never throws.
SettingsLoadResult ParseGameSettings(std::string_view text, std::string_view fileName);

// Reads and parses a settings file; an unreadable file is one error naming it.
SettingsLoadResult LoadGameSettingsFile(const std::string& path);

// The settings embedded in the binary from data/settings.toml.
SettingsLoadResult LoadDefaultGameSettings();

}  // namespace gf
