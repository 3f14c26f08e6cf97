#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/key_value_database.h"

namespace gf {

// Small settings kept apart from the save: ints, floats and strings in preferences.db in the save folder, with
// the same file layout, durability and fault handling as the save store. A key stored under another type than
// the one asked for reads as its default and logs an error.
class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "preferences.db";

  explicit PreferenceStore(std::filesystem::path folder);

  const KeyValueDatabase& Database() const { return database_; }

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // Each returns true once the change is on disk.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Writes what earlier failed writes left in memory; true when nothing is left unsaved.
  bool Flush();

 private:
  std::optional<Bytes> Load(std::string_view key, std::string_view typeName) const;

  KeyValueDatabase database_;
};

}  // namespace gf
