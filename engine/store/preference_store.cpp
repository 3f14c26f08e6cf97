/*
 * Reads and writes single typed settings on top of a KeyValueDatabase. A getter fetches the bytes
 * through Load, which checks the stored type name, and then decodes them; any mismatch ends in the
 * caller's default. A setter encodes the value, puts it in memory and commits urgently, so its
 * result tells whether everything is on disk.
 */
#include "engine/store/preference_store.h"

#include "engine/core/log.h"
#include "engine/store/primitive_save_types.h"

namespace gf {
namespace {

constexpr std::string_view kLogLabel = "PreferenceStore";

// Empty bytes mean that Load found nothing usable and has logged whatever needed logging, so the
// default is returned in silence. Only bytes that are there but do not decode are logged here.
template <SaveType S>
typename S::Record DecodeOr(const std::optional<Bytes>& bytes, std::string_view key, typename S::Record defaultValue) {
  if (!bytes) return defaultValue;
  if (auto value = DecodeRecord<S>(*bytes)) return *value;
  log::Error("{}: \"{}\" holds a damaged {} ({} bytes); using the default", kLogLabel, key, S::kTypeName,
             bytes->size());
  return defaultValue;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder)
    : database_(std::move(folder), std::string(kFileName), std::string(kLogLabel)) {}

// A missing key is normal and not logged; a key of another type is. Nothing is converted: GetFloat
// on a key last written by SetInt returns the default.
std::optional<Bytes> PreferenceStore::Load(std::string_view key, std::string_view typeName) const {
  const StoredValue* stored = database_.Find(key);
  if (!stored) return std::nullopt;
  if (stored->type != typeName) {
    log::Error("{}: \"{}\" holds a {}, not a {}; using the default", kLogLabel, key, stored->type, typeName);
    return std::nullopt;
  }
  return stored->bytes;
}

bool PreferenceStore::HasKey(std::string_view key) const { return database_.Contains(key); }

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  return DecodeOr<IntSaveType>(Load(key, IntSaveType::kTypeName), key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return DecodeOr<FloatSaveType>(Load(key, FloatSaveType::kTypeName), key, defaultValue);
}

// The stored bytes are the text itself, with no length in front, so the reader takes all that
// remain.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto bytes = Load(key, kStringTypeName);
  if (!bytes) return std::string(defaultValue);
  ByteReader reader(*bytes);
  return reader.ReadRemainingText();
}

// Preferences change seldom (a toggle, a finished run): each change is written at once.
bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
  database_.Put(key, IntSaveType::kTypeName, EncodeRecord<IntSaveType>(value));
  // False does not undo the change: the new value stays in memory, the getters return it, and a
  // later Commit tries again.
  return database_.Commit(true);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  database_.Put(key, FloatSaveType::kTypeName, EncodeRecord<FloatSaveType>(value));
  return database_.Commit(true);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  ByteWriter writer(value.size());
  writer.WriteText(value);
  database_.Put(key, kStringTypeName, writer.View());
  return database_.Commit(true);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  database_.Erase(key);
  return database_.Commit(true);
}

bool PreferenceStore::DeleteAll() {
  database_.EraseAll();
  return database_.Commit(true);
}

// Tries again at once to write whatever earlier calls could not, without waiting out the retry
// delay.
bool PreferenceStore::Flush() { return database_.Commit(true); }

}  // namespace gf
