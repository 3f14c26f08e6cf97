#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "engine/core/math.h"

namespace gf {

// Errors found while reading a data file, each naming the file, the line and the field.
class DataErrors {
 public:
  void Add(std::string_view file, const toml::source_region& where, std::string_view field, std::string_view problem);
  void AddPlain(std::string message) { messages_.push_back(std::move(message)); }
  bool Empty() const { return messages_.empty(); }
  const std::vector<std::string>& Messages() const { return messages_; }
  // All messages, one per line.
  std::string Text() const;

 private:
  std::vector<std::string> messages_;
};

// Reads typed fields of one table of a data file. Every field read is remembered, so that a table's leftover
// keys can be reported as unknown: a misspelt field is an error, never silently ignored.
class FieldReader {
 public:
  // Values that replace the table's own (a derived template's overrides), by field name.
  using Overrides = std::map<std::string, const toml::node*, std::less<>>;

  FieldReader(const toml::table& table, std::string file, std::string context, DataErrors& errors,
              const Overrides* overrides = nullptr);

  bool Has(std::string_view key) const { return Node(key) != nullptr; }
  // The node under key (an override first), or null.
  const toml::node* Node(std::string_view key) const;
  float Float(std::string_view key, float fallback);
  int Int(std::string_view key, int fallback);
  bool Bool(std::string_view key, bool fallback);
  std::string String(std::string_view key, std::string fallback);
  Vec2 Vector2(std::string_view key, Vec2 fallback);
  Vec3 Vector3(std::string_view key, Vec3 fallback);
  // A colour written "#rrggbb" or "#rrggbbaa".
  Color Colour(std::string_view key, Color fallback);
  std::vector<std::string> Strings(std::string_view key);
  std::vector<float> Floats(std::string_view key);
  // A nested table, or null when absent (an error when present but not a table).
  const toml::table* Table(std::string_view key);
  // A nested array of tables; empty when absent.
  std::vector<const toml::table*> Tables(std::string_view key);
  // Marks a key as consumed by a caller that reads it by other means.
  void Consume(std::string_view key) {
    if (checksUnknownKeys_) read_.insert(std::string(key));
  }

  // Reports every key of the table that no call above has read.
  void RejectUnknownKeys();
  // Stops remembering the fields read, and RejectUnknownKeys reports nothing: for tables already checked once,
  // such as a template's, built again whenever the game instantiates it.
  void SkipUnknownKeyCheck() { checksUnknownKeys_ = false; }

  void Error(std::string_view key, std::string_view problem);
  const std::string& File() const { return file_; }
  const std::string& Context() const { return context_; }
  const toml::table& Raw() const { return table_; }
  DataErrors& Errors() { return errors_; }

 private:
  const toml::node* Find(std::string_view key);
  std::string FieldName(std::string_view key) const;

  const toml::table& table_;
  const Overrides* overrides_;
  std::string file_;
  std::string context_;
  DataErrors& errors_;
  std::set<std::string, std::less<>> read_;
  bool checksUnknownKeys_ = true;
};

// Parses "#rrggbb" / "#rrggbbaa".
std::optional<Color> ParseColour(std::string_view text);

}  // namespace gf
