#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/date_time.h"
#include "engine/store/key_value_database.h"
#include "engine/store/primitive_save_types.h"
#include "engine/store/save_type.h"

namespace gf {

// The game's save: typed values and records under string keys in save.db in the save folder. Every save is
// written at once (see KeyValueDatabase for durability and fault handling); a save that returns false has failed
// and its value lives in memory only until a later write succeeds.
//
// Values are tagged with their type name. Loading a key under another type than the one it was saved with, or
// a value whose bytes do not decode, reads as absent and logs an error. The engine knows no game record: the
// game stores its records through Save/Load with its own SaveType serializers.
class SaveStore {
 public:
  static constexpr std::string_view kFileName = "save.db";

  // Opens (creating when needed) folder/save.db.
  explicit SaveStore(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  const KeyValueDatabase& Database() const { return database_; }

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  // Removes every key; the file stays.
  bool DeleteAll();
  // Closes the file and deletes the save folder's game files (see DeleteSaveFiles); a later save starts a fresh
  // file. False when some file could not be deleted.
  bool DeleteSaveFolder();
  std::vector<std::string> Keys() const;

  // The generic form: a type name and the encoded fields.
  bool SaveBlob(std::string_view key, std::string_view typeName, ByteView bytes);
  // The bytes saved under key, when they were saved with typeName.
  std::optional<Bytes> LoadBlob(std::string_view key, std::string_view typeName) const;

  template <SaveType S>
  bool Save(std::string_view key, const typename S::Record& record) {
    return SaveBlob(key, S::kTypeName, EncodeRecord<S>(record));
  }
  template <SaveType S>
  std::optional<typename S::Record> Load(std::string_view key) const {
    const auto bytes = LoadBlob(key, S::kTypeName);
    if (!bytes) return std::nullopt;
    auto record = DecodeRecord<S>(*bytes);
    if (!record) LogUndecodable(key, S::kTypeName, bytes->size());
    return record;
  }
  template <SaveType S>
  bool SaveArray(std::string_view key, std::span<const typename S::Record> records) {
    return SaveBlob(key, ArrayTypeName<S>(), EncodeArray<S>(records));
  }
  template <SaveType S>
  std::optional<std::vector<typename S::Record>> LoadArray(std::string_view key) const {
    const std::string typeName = ArrayTypeName<S>();
    const auto bytes = LoadBlob(key, typeName);
    if (!bytes) return std::nullopt;
    auto records = DecodeArray<S>(*bytes);
    if (!records) LogUndecodable(key, typeName, bytes->size());
    return records;
  }

  bool SaveBool(std::string_view key, bool value) { return Save<BoolSaveType>(key, value); }
  bool SaveInt(std::string_view key, int32_t value) { return Save<IntSaveType>(key, value); }
  bool SaveLong(std::string_view key, int64_t value) { return Save<LongSaveType>(key, value); }
  bool SaveFloat(std::string_view key, float value) { return Save<FloatSaveType>(key, value); }
  bool SaveDateTime(std::string_view key, DateTime value) { return Save<DateTimeSaveType>(key, value); }
  bool SaveString(std::string_view key, std::string_view value);

  std::optional<bool> LoadBool(std::string_view key) const { return Load<BoolSaveType>(key); }
  std::optional<int32_t> LoadInt(std::string_view key) const { return Load<IntSaveType>(key); }
  std::optional<int64_t> LoadLong(std::string_view key) const { return Load<LongSaveType>(key); }
  std::optional<float> LoadFloat(std::string_view key) const { return Load<FloatSaveType>(key); }
  std::optional<DateTime> LoadDateTime(std::string_view key) const { return Load<DateTimeSaveType>(key); }
  std::optional<std::string> LoadString(std::string_view key) const;

 private:
  void LogUndecodable(std::string_view key, std::string_view typeName, size_t size) const;

  std::filesystem::path folder_;
  KeyValueDatabase database_;
};

}  // namespace gf
