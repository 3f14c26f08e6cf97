#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "engine/core/object_template.h"
#include "game/core/setting_types.h"

namespace gf {

// The problems found in one settings file, each "FILE:LINE: FIELD: message", plus the line on which every
// field that was read stands, so checks across fields can point at the right place.
class SettingsErrors {
 public:
  explicit SettingsErrors(std::string fileName) : fileName_(std::move(fileName)) {}

  void Add(uint32_t line, std::string_view field, std::string_view message);
  // A problem of the file as a whole (its syntax), not of one field.
  void AddSyntax(uint32_t line, std::string_view message);
  void RecordLine(const std::string& field, uint32_t line) { lines_[field] = line; }
  // The line of a field that was read; 1 when unknown.
  uint32_t LineOf(const std::string& field) const;

  bool Empty() const { return messages_.empty(); }
  const std::vector<std::string>& Messages() const { return messages_; }
  std::vector<std::string> TakeMessages() { return std::move(messages_); }

 private:
  std::string fileName_;
  std::vector<std::string> messages_;
  std::map<std::string, uint32_t, std::less<>> lines_;
};

// The values a number may take: each bound is optional, `above` excludes its value.
struct Bounds {
  std::optional<double> atLeast;
  std::optional<double> above;
  std::optional<double> atMost;
};
inline Bounds AtLeast(double low) {
  Bounds bounds;
  bounds.atLeast = low;
  return bounds;
}
inline Bounds Above(double low) {
  Bounds bounds;
  bounds.above = low;
  return bounds;
}
inline Bounds Between(double low, double high) {
  Bounds bounds = AtLeast(low);
  bounds.atMost = high;
  return bounds;
}

// Reads the fields of one TOML table into typed values, reporting into SettingsErrors every missing field,
// wrong type and value out of bounds; Finish() then reports every key that was not asked for. A reader over a
// missing table reads nothing and reports nothing more (the table itself was reported).
class SettingsTableReader {
 public:
  SettingsTableReader(const toml::table* table, std::string path, SettingsErrors& errors);

  void Int(std::string_view key, int& out, Bounds bounds = {});
  void Double(std::string_view key, double& out, Bounds bounds = {});
  void Float(std::string_view key, float& out, Bounds bounds = {});
  void Template(std::string_view key, ObjectTemplate& out);
  // { start, min, max }: bounds limit start; start must lie within [min, max].
  void Setting(std::string_view key, IntSetting& out, Bounds bounds = {});
  void Setting(std::string_view key, FloatSetting& out, Bounds bounds = {});
  // { min, max }: bounds limit both; min must not exceed max.
  void Range(std::string_view key, MinMaxInt& out, Bounds bounds = {});
  void Range(std::string_view key, MinMaxFloat& out, Bounds bounds = {});
  // Arrays; bounds limit every entry.
  void IntList(std::string_view key, std::vector<int>& out, Bounds bounds = {});
  void Int64List(std::string_view key, std::vector<int64_t>& out, Bounds bounds = {});
  void FloatList(std::string_view key, std::vector<float>& out, Bounds bounds = {});
  void TemplateList(std::string_view key, std::vector<ObjectTemplate>& out);
  // A string of the form valid accepts; expected describes the form. Messages never quote the value (it may be
  // an account's key).
  void Text(std::string_view key, std::string& out, bool (*valid)(std::string_view), std::string_view expected);

  // The reader of a nested table.
  SettingsTableReader Table(std::string_view key);
  // Reports the keys of this table that no read asked for.
  void Finish();

  const std::string& Path() const { return path_; }

 private:
  // The node under key, or null after reporting it missing. Marks the key as known.
  const toml::node* Field(std::string_view key);
  std::string FieldPath(std::string_view key) const;
  uint32_t TableLine() const;

  const toml::table* table_;
  std::string path_;
  SettingsErrors& errors_;
  std::set<std::string, std::less<>> known_;
};

}  // namespace gf
