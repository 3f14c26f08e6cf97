/*
 * Converts parsed TOML nodes into typed settings and collects problems as messages, so that one
 * bad field does not stop the reading of the next. A SettingsTableReader covers one table: Field
 * finds a key, marks it as known and records its line, then a converter checks type and bounds,
 * and the target is written only on success. Nested readers extend the dotted path and report to
 * the same SettingsErrors. Finish compares the table with the known keys and so has to follow the
 * last read. A reader without a table stays silent, since Table has already reported why there is
 * none.
 */
#include "game/core/settings_table_reader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace gf {

namespace {

uint32_t LineOf(const toml::node& node) {
  const uint32_t line = node.source().begin.line;
  return line == 0 ? 1 : line;
}

// Formats a number of a message the way a designer wrote it: integers without a fraction.
std::string Shown(double value) { return fmt::format("{}", value); }

// Reports and returns false when value breaks the bounds.
bool WithinBounds(double value, const Bounds& bounds, uint32_t line, std::string_view field, SettingsErrors& errors) {
  // Only the first broken bound is reported, so one value yields at most one message here.
  if (bounds.atLeast && value < *bounds.atLeast) {
    errors.Add(line, field, fmt::format("must be at least {} (got {})", Shown(*bounds.atLeast), Shown(value)));
    return false;
  }
  // The bound itself is excluded: Above(0) rejects 0 and accepts 0.5.
  if (bounds.above && !(value > *bounds.above)) {
    errors.Add(line, field, fmt::format("must be greater than {} (got {})", Shown(*bounds.above), Shown(value)));
    return false;
  }
  if (bounds.atMost && value > *bounds.atMost) {
    errors.Add(line, field, fmt::format("must be at most {} (got {})", Shown(*bounds.atMost), Shown(value)));
    return false;
  }
  return true;
}

// There is no conversion from float, so 3.0 is refused where 3 is accepted.
std::optional<int64_t> AsInt64(const toml::node& node, std::string_view field, SettingsErrors& errors) {
  if (const auto* integer = node.as_integer()) return integer->get();
  errors.Add(LineOf(node), field, "expected an integer");
  return std::nullopt;
}

std::optional<int> AsInt(const toml::node& node, std::string_view field, const Bounds& bounds, SettingsErrors& errors) {
  const auto value = AsInt64(node, field, errors);
  if (!value) return std::nullopt;
  // TOML integers have 64 bits. The range is tested before the cast below, which would otherwise
  // turn 3000000000 into a different number.
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    errors.Add(LineOf(node), field, fmt::format("expected a 32-bit integer (got {})", *value));
    return std::nullopt;
  }
  if (!WithinBounds(static_cast<double>(*value), bounds, LineOf(node), field, errors)) return std::nullopt;
  return static_cast<int>(*value);
}

// A TOML float or integer, finite; in single precision when asked.
std::optional<double> AsNumber(const toml::node& node, std::string_view field, const Bounds& bounds,
                               bool singlePrecision, SettingsErrors& errors) {
  double value = 0;
  // A whole number may be written without a fraction, so 2 is read as 2.0.
  if (const auto* integer = node.as_integer()) {
    value = static_cast<double>(integer->get());
  } else if (const auto* floating = node.as_floating_point()) {
    value = floating->get();
  } else {
    errors.Add(LineOf(node), field, "expected a number");
    return std::nullopt;
  }
  // TOML can spell inf and nan. NaN has to be stopped here, because its comparisons are all false
  // and it would slip through the atLeast and atMost tests.
  if (!std::isfinite(value)) {
    errors.Add(LineOf(node), field, "expected a finite number");
    return std::nullopt;
  }
  // Only the magnitude matters here, since converting a double beyond the float range is
  // undefined. A value such as 0.1 that merely loses digits is accepted.
  if (singlePrecision && std::fabs(value) > FLT_MAX) {
    errors.Add(LineOf(node), field, fmt::format("{} does not fit a single-precision number", Shown(value)));
    return std::nullopt;
  }
  if (!WithinBounds(value, bounds, LineOf(node), field, errors)) return std::nullopt;
  return value;
}

// Checks only that the name is a string and not empty, not that such a template exists.
std::optional<ObjectTemplate> AsTemplate(const toml::node& node, std::string_view field, SettingsErrors& errors) {
  const auto* text = node.as_string();
  if (!text) {
    errors.Add(LineOf(node), field, "expected a template name (a string)");
    return std::nullopt;
  }
  if (text->get().empty()) {
    errors.Add(LineOf(node), field, "a template name must not be empty");
    return std::nullopt;
  }
  return ObjectTemplate{text->get()};
}

// Reads every entry of an array with read(node, entryField); false when any entry failed.
template <typename T, typename Read>
bool ReadList(const toml::node* node, const std::string& field, SettingsErrors& errors, std::vector<T>& out,
              Read read) {
  // A null node was already reported by Field, or belongs to a reader without a table, so no
  // message is added.
  if (!node) return false;
  const auto* array = node->as_array();
  if (!array) {
    errors.Add(LineOf(*node), field, "expected an array");
    return false;
  }
  // Entries gather in a local list, so out keeps its old content unless every one of them is good.
  std::vector<T> values;
  bool ok = true;
  for (size_t index = 0; index < array->size(); ++index) {
    // Indexes count from 0, so the third entry of PredefinedWaveThresholds is named
    // PredefinedWaveThresholds[2].
    const std::string entryField = fmt::format("{}[{}]", field, index);
    std::optional<T> value = read(*array->get(index), entryField);
    if (value) {
      values.push_back(std::move(*value));
    } else {
      // The loop goes on after a bad entry so that the remaining ones are checked and reported as
      // well.
      ok = false;
    }
  }
  if (ok) out = std::move(values);
  return ok;
}

}  // namespace

void SettingsErrors::Add(uint32_t line, std::string_view field, std::string_view message) {
  messages_.push_back(fmt::format("{}:{}: {}: {}", fileName_, line == 0 ? 1 : line, field, message));
}

// Carries no field name, because parsing failed before fields could be told apart.
void SettingsErrors::AddSyntax(uint32_t line, std::string_view message) {
  messages_.push_back(fmt::format("{}:{}: not valid TOML: {}", fileName_, line == 0 ? 1 : line, message));
}

uint32_t SettingsErrors::LineOf(const std::string& field) const {
  auto it = lines_.find(field);
  return it == lines_.end() ? 1 : it->second;
}

// Keeps a pointer to the table without owning it, so the parsed document must outlive the reader.
// A null table is allowed and turns reads into no-ops.
SettingsTableReader::SettingsTableReader(const toml::table* table, std::string path, SettingsErrors& errors)
    : table_(table), path_(std::move(path)), errors_(errors) {}

// Path WaveSettings and key BallSettings give WaveSettings.BallSettings.
std::string SettingsTableReader::FieldPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
}

uint32_t SettingsTableReader::TableLine() const { return table_ ? LineOf(*table_) : 1; }

const toml::node* SettingsTableReader::Field(std::string_view key) {
  if (!table_) return nullptr;
  // Marked before any check, so a key whose value turns out to have the wrong type is not reported
  // a second time as unknown by Finish.
  known_.emplace(key);
  const toml::node* node = table_->get(key);
  if (!node) {
    // A missing key has no position of its own, so the message points at the table that should
    // hold it.
    errors_.Add(TableLine(), FieldPath(key), "missing");
    return nullptr;
  }
  errors_.RecordLine(FieldPath(key), LineOf(*node));
  return node;
}

// On a missing key, wrong type or broken bound, out keeps its value and the error list alone tells
// of the failure; the other readers of single values do the same.
void SettingsTableReader::Int(std::string_view key, int& out, Bounds bounds) {
  if (const toml::node* node = Field(key))
    if (auto value = AsInt(*node, FieldPath(key), bounds, errors_)) out = *value;
}

void SettingsTableReader::Double(std::string_view key, double& out, Bounds bounds) {
  // The false skips the single-precision limit, as the target is a double.
  if (const toml::node* node = Field(key))
    if (auto value = AsNumber(*node, FieldPath(key), bounds, false, errors_)) out = *value;
}

void SettingsTableReader::Float(std::string_view key, float& out, Bounds bounds) {
  if (const toml::node* node = Field(key))
    if (auto value = AsNumber(*node, FieldPath(key), bounds, true, errors_)) out = static_cast<float>(*value);
}

// The caller supplies the test as valid, and expected completes the message "must be ...".
void SettingsTableReader::Text(std::string_view key, std::string& out, bool (*valid)(std::string_view),
                               std::string_view expected) {
  const toml::node* node = Field(key);
  if (!node) return;
  const auto* text = node->as_string();
  if (!text) {
    errors_.Add(LineOf(*node), FieldPath(key), "expected a string");
  } else if (!valid(text->get())) {
    errors_.Add(LineOf(*node), FieldPath(key), fmt::format("must be {}", expected));
  } else {
    out = text->get();
  }
}

void SettingsTableReader::Template(std::string_view key, ObjectTemplate& out) {
  if (const toml::node* node = Field(key))
    if (auto value = AsTemplate(*node, FieldPath(key), errors_)) out = std::move(*value);
}

namespace {

// The reader of an inline table such as { start = 1, min = 0, max = 2 }, or null after reporting a wrong type.
std::optional<SettingsTableReader> RecordReader(const toml::node* node, const std::string& field,
                                                std::string_view expected, SettingsErrors& errors) {
  if (!node) return std::nullopt;
  const auto* table = node->as_table();
  if (!table) {
    errors.Add(LineOf(*node), field, fmt::format("expected a table {}", expected));
    return std::nullopt;
  }
  // The field becomes the path of the new reader, so its entries are reported as, for example,
  // KillY.start.
  return SettingsTableReader(table, field, errors);
}

// Reads min and max (and start when given) of a setting type, then checks their order.
template <typename Number, typename ReadNumber>
bool ReadBounded(SettingsTableReader& record, const toml::node& node, Number* start, Number& min, Number& max,
                 const Bounds& startBounds, const Bounds& rangeBounds, SettingsErrors& errors, ReadNumber read) {
  // The reads return nothing, so a failure shows only as a longer error list. The count is taken
  // first because the list may already hold messages about other fields.
  const size_t before = errors.Messages().size();
  Number readStart{};
  Number readMin{};
  Number readMax{};
  // A plain range passes a null start. The key is then never asked for, and a start written in the
  // file is reported by Finish as unknown.
  if (start) read(record, "start", readStart, startBounds);
  read(record, "min", readMin, rangeBounds);
  read(record, "max", readMax, rangeBounds);
  record.Finish();
  // Values that failed to read are still 0, so testing their order would only add false
  // complaints.
  if (errors.Messages().size() != before) return false;
  // Equal bounds are allowed and describe a fixed value.
  if (readMin > readMax) {
    errors.Add(LineOf(node), record.Path(), fmt::format("min ({}) exceeds max ({})", readMin, readMax));
    return false;
  }
  // Both ends are included: with min 0 and max 4, a start of 4 passes and 5 is rejected.
  if (start && (readStart < readMin || readStart > readMax)) {
    errors.Add(errors.LineOf(record.Path() + ".start"), record.Path() + ".start",
               fmt::format("{} lies outside min {} and max {}", readStart, readMin, readMax));
    return false;
  }
  // The targets are written together after the last check, so they never hold a mix of old and new
  // values.
  if (start) *start = readStart;
  min = readMin;
  max = readMax;
  return true;
}

// This function and the next give both number types the same call shape, which lets ReadBounded
// serve integers and floats alike.
void ReadIntNumber(SettingsTableReader& record, std::string_view key, int& out, Bounds bounds) {
  record.Int(key, out, bounds);
}
void ReadFloatNumber(SettingsTableReader& record, std::string_view key, float& out, Bounds bounds) {
  record.Float(key, out, bounds);
}

}  // namespace

void SettingsTableReader::Setting(std::string_view key, IntSetting& out, Bounds bounds) {
  const toml::node* node = Field(key);
  auto record = RecordReader(node, FieldPath(key), "{ start, min, max } of integers", errors_);
  // The bounds go to start and the empty ones to min and max. The node can be dereferenced because
  // RecordReader yields no record for a null one.
  if (record) ReadBounded(*record, *node, &out.start, out.min, out.max, bounds, {}, errors_, ReadIntNumber);
}

void SettingsTableReader::Setting(std::string_view key, FloatSetting& out, Bounds bounds) {
  const toml::node* node = Field(key);
  auto record = RecordReader(node, FieldPath(key), "{ start, min, max } of numbers", errors_);
  if (record) ReadBounded(*record, *node, &out.start, out.min, out.max, bounds, {}, errors_, ReadFloatNumber);
}

void SettingsTableReader::Range(std::string_view key, MinMaxInt& out, Bounds bounds) {
  const toml::node* node = Field(key);
  auto record = RecordReader(node, FieldPath(key), "{ min, max } of integers", errors_);
  // Here min and max share the bounds, and there is no start. The type is spelled out because it
  // cannot be deduced from nullptr.
  if (record) ReadBounded<int>(*record, *node, nullptr, out.min, out.max, {}, bounds, errors_, ReadIntNumber);
}

void SettingsTableReader::Range(std::string_view key, MinMaxFloat& out, Bounds bounds) {
  const toml::node* node = Field(key);
  auto record = RecordReader(node, FieldPath(key), "{ min, max } of numbers", errors_);
  if (record) ReadBounded<float>(*record, *node, nullptr, out.min, out.max, {}, bounds, errors_, ReadFloatNumber);
}

void SettingsTableReader::IntList(std::string_view key, std::vector<int>& out, Bounds bounds) {
  ReadList<int>(Field(key), FieldPath(key), errors_, out, [&](const toml::node& entry, const std::string& field) {
    return AsInt(entry, field, bounds, errors_);
  });
}

void SettingsTableReader::Int64List(std::string_view key, std::vector<int64_t>& out, Bounds bounds) {
  ReadList<int64_t>(Field(key), FieldPath(key), errors_, out,
                    [&](const toml::node& entry, const std::string& field) -> std::optional<int64_t> {
                      // The full 64-bit range is allowed. The bound is compared as a double, which
                      // is exact for magnitudes up to 2^53.
                      auto value = AsInt64(entry, field, errors_);
                      if (value && !WithinBounds(static_cast<double>(*value), bounds, LineOf(entry), field, errors_))
                        return std::nullopt;
                      return value;
                    });
}

void SettingsTableReader::FloatList(std::string_view key, std::vector<float>& out, Bounds bounds) {
  ReadList<float>(Field(key), FieldPath(key), errors_, out,
                  [&](const toml::node& entry, const std::string& field) -> std::optional<float> {
                    auto value = AsNumber(entry, field, bounds, true, errors_);
                    if (!value) return std::nullopt;
                    return static_cast<float>(*value);
                  });
}

void SettingsTableReader::TemplateList(std::string_view key, std::vector<ObjectTemplate>& out) {
  ReadList<ObjectTemplate>(
      Field(key), FieldPath(key), errors_, out,
      [&](const toml::node& entry, const std::string& field) { return AsTemplate(entry, field, errors_); });
}

// Always returns a reader, so callers need no test of their own: after a missing key or a wrong
// type it has no table, and the reads made through it add no further messages.
SettingsTableReader SettingsTableReader::Table(std::string_view key) {
  const toml::node* node = Field(key);
  if (!node) return SettingsTableReader(nullptr, FieldPath(key), errors_);
  const auto* table = node->as_table();
  if (!table) errors_.Add(LineOf(*node), FieldPath(key), "expected a table");
  return SettingsTableReader(table, FieldPath(key), errors_);
}

// Looks at this level only; nested tables need a Finish of their own. It should run once per
// reader, as a second call would repeat the messages.
void SettingsTableReader::Finish() {
  if (!table_) return;
  for (const auto& [key, node] : *table_)
    if (!known_.contains(key.str())) errors_.Add(LineOf(node), FieldPath(key.str()), "unknown field");
}

}  // namespace gf
