/*
 * Reads typed values out of a TOML table and collects every problem as a message instead of
 * throwing. The typed getters go through Find, which marks the key as read and then looks it up,
 * overrides first; on a wrong type they add an error and return the fallback, an empty list or
 * null. RejectUnknownKeys compares the marks with the keys present, so it has to run after all
 * reads.
 */
#include "engine/scene_data/field_reader.h"

#include <charconv>

#include <fmt/format.h>

namespace gf {

// Gives messages such as "level.toml:12: Ball.radius: must be above 0", with the line where the
// value begins.
void DataErrors::Add(std::string_view file, const toml::source_region& where, std::string_view field,
                     std::string_view problem) {
  messages_.push_back(fmt::format("{}:{}: {}: {}", file, where.begin.line, field, problem));
}

std::string DataErrors::Text() const {
  std::string text;
  for (const auto& message : messages_) text += message + "\n";
  return text;
}

// The table, the overrides and the error list are not copied, so they must outlive the reader.
FieldReader::FieldReader(const toml::table& table, std::string file, std::string context, DataErrors& errors,
                         const Overrides* overrides)
    : table_(table), overrides_(overrides), file_(std::move(file)), context_(std::move(context)), errors_(errors) {}

// An override hides the table's own value. Looking here, or through Has, does not mark the key as
// read: a caller that takes the value this way must also call Consume.
const toml::node* FieldReader::Node(std::string_view key) const {
  if (overrides_)
    if (auto it = overrides_->find(key); it != overrides_->end()) return it->second;
  return table_.get(key);
}

std::string FieldReader::FieldName(std::string_view key) const {
  return context_.empty() ? std::string(key) : fmt::format("{}.{}", context_, key);
}

// Points at the value in force, so an overridden field shows the override's line; an absent key
// shows the table's.
void FieldReader::Error(std::string_view key, std::string_view problem) {
  const toml::node* node = Node(key);
  errors_.Add(file_, node ? node->source() : table_.source(), FieldName(key), problem);
}

// Marks the key even when it is absent or turns out to have the wrong type, so a bad value is not
// reported a second time as an unknown field.
const toml::node* FieldReader::Find(std::string_view key) {
  Consume(key);
  return Node(key);
}

float FieldReader::Float(std::string_view key, float fallback) {
  const toml::node* node = Find(key);
  if (!node) return fallback;
  if (auto value = node->value<double>(); value && (node->is_floating_point() || node->is_integer()))
    return static_cast<float>(*value);
  Error(key, "expected a number");
  return fallback;
}

int FieldReader::Int(std::string_view key, int fallback) {
  const toml::node* node = Find(key);
  if (!node) return fallback;
  if (!node->is_integer()) {
    Error(key, "expected an integer");
    return fallback;
  }
  const int64_t value = **node->as_integer();
  // TOML integers have 64 bits: 3000000000 is above INT32_MAX and is refused here, where the cast
  // below would change its value.
  if (value < INT32_MIN || value > INT32_MAX) {
    Error(key, "integer out of range");
    return fallback;
  }
  return static_cast<int>(value);
}

bool FieldReader::Bool(std::string_view key, bool fallback) {
  const toml::node* node = Find(key);
  if (!node) return fallback;
  if (!node->is_boolean()) {
    Error(key, "expected true or false");
    return fallback;
  }
  return **node->as_boolean();
}

std::string FieldReader::String(std::string_view key, std::string fallback) {
  const toml::node* node = Find(key);
  if (!node) return fallback;
  if (!node->is_string()) {
    Error(key, "expected a string");
    return fallback;
  }
  return **node->as_string();
}

namespace {
// Nullopt means not an array, or an element that is not a number; an empty array gives an empty
// vector. Callers check the length themselves.
std::optional<std::vector<float>> NumberArray(const toml::node& node) {
  const toml::array* array = node.as_array();
  if (!array) return std::nullopt;
  std::vector<float> numbers;
  for (const toml::node& element : *array) {
    if (!element.is_number()) return std::nullopt;
    numbers.push_back(static_cast<float>(*element.value<double>()));
  }
  return numbers;
}
}  // namespace

Vec2 FieldReader::Vector2(std::string_view key, Vec2 fallback) {
  const toml::node* node = Find(key);
  if (!node) return fallback;
  auto numbers = NumberArray(*node);
  if (!numbers || numbers->size() != 2) {
    Error(key, "expected [x, y]");
    return fallback;
  }
  return {(*numbers)[0], (*numbers)[1]};
}

Vec3 FieldReader::Vector3(std::string_view key, Vec3 fallback) {
  const toml::node* node = Find(key);
  if (!node) return fallback;
  auto numbers = NumberArray(*node);
  if (!numbers || (numbers->size() != 2 && numbers->size() != 3)) {
    Error(key, "expected [x, y] or [x, y, z]");
    return fallback;
  }
  // With two numbers z becomes 0, not the fallback's z.
  return {(*numbers)[0], (*numbers)[1], numbers->size() == 3 ? (*numbers)[2] : 0.f};
}

std::optional<Color> ParseColour(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
  // from_chars stops at the first character that is not a hex digit: "#12g456" parses 12 without
  // an error, and only the end test refuses it.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (text.size() == 7) return Color::FromHex(value);
  // The last two digits are alpha: "#11223380" gives the colour 0x112233 and 0x80 / 255, about
  // 0.5.
  return Color::FromHex(value >> 8, static_cast<float>(value & 0xff) / 255.f);
}

Color FieldReader::Colour(std::string_view key, Color fallback) {
  const toml::node* node = Find(key);
  if (!node) return fallback;
  // A value that is not a string and a string that does not parse both fall through to the one
  // error below.
  if (node->is_string())
    if (auto colour = ParseColour(**node->as_string())) return *colour;
  Error(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  return fallback;
}

std::vector<std::string> FieldReader::Strings(std::string_view key) {
  std::vector<std::string> strings;
  const toml::node* node = Find(key);
  if (!node) return strings;
  const toml::array* array = node->as_array();
  if (!array) {
    Error(key, "expected an array of strings");
    return strings;
  }
  for (const toml::node& element : *array) {
    if (!element.is_string()) {
      Error(key, "expected an array of strings");
      return {};
    }
    strings.push_back(**element.as_string());
  }
  return strings;
}

std::vector<float> FieldReader::Floats(std::string_view key) {
  const toml::node* node = Find(key);
  if (!node) return {};
  auto numbers = NumberArray(*node);
  if (!numbers) {
    Error(key, "expected an array of numbers");
    return {};
  }
  return *numbers;
}

// The result points into the parsed document, so it is valid only as long as that is.
const toml::table* FieldReader::Table(std::string_view key) {
  const toml::node* node = Find(key);
  if (!node) return nullptr;
  if (!node->is_table()) {
    Error(key, "expected a table");
    return nullptr;
  }
  return node->as_table();
}

std::vector<const toml::table*> FieldReader::Tables(std::string_view key) {
  std::vector<const toml::table*> tables;
  const toml::node* node = Find(key);
  if (!node) return tables;
  const toml::array* array = node->as_array();
  if (!array) {
    Error(key, "expected an array of tables");
    return tables;
  }
  for (const toml::node& element : *array) {
    if (!element.is_table()) {
      Error(key, "expected an array of tables");
      return {};
    }
    tables.push_back(element.as_table());
  }
  return tables;
}

void FieldReader::RejectUnknownKeys() {
  // With the check off Consume records nothing, so without this return every key would be
  // reported.
  if (!checksUnknownKeys_) return;
  for (const auto& [key, node] : table_) {
    if (read_.count(key.str()) == 0) errors_.Add(file_, node.source(), FieldName(key.str()), "unknown field");
  }
  if (!overrides_) return;
  for (const auto& [key, node] : *overrides_) {
    // Keys also in the table were handled by the first loop; skipping them here keeps a misspelt
    // key present in both from being reported twice.
    if (read_.count(key) == 0 && !table_.contains(key))
      errors_.Add(file_, node->source(), FieldName(key), "unknown field");
  }
}

}  // namespace gf
