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

// The game's save: typed values and records under string keys in save.db in the save folder. Every value is
// read into memory when the store opens and every read is served from there. Writes are gathered and written
// together, in one transaction, by Commit: the game commits at the end of every frame and at once when it is
// paused, loses focus or quits, so a kill loses at most the frame in progress and never half of it. See
// KeyValueDatabase for durability and fault handling: a failed Commit keeps everything in memory and is tried
// again later.
//
// One player action, one transaction: an action that writes several values opens a Batch around them, so its
// writes reach the file together or not at all, and a Batch left without Commit takes them all back.
//
// Values are tagged with their type name. Loading a key under another type than the one it was saved with, or
// a value whose bytes do not decode, reads as absent, logs an error naming the key, and sets the raw row aside
// in the damaged table (see SetAside) before anything replaces it. The engine knows no game record: the game
// stores its records through Save/Load with its own SaveType serializers, and checks their ranges itself.
class SaveStore {
 public:
  static constexpr std::string_view kFileName = "save.db";

  // Opens (creating when needed) folder/save.db.
  explicit SaveStore(std::filesystem::path folder);

  // The writes of one action: every write made while it lives reaches the file in the same Commit, or, unless
  // Commit() is called on it, none of them does and memory is as it was before. Scoped to one call; batches nest.
  class Batch {
   public:
    explicit Batch(SaveStore& store) : store_(&store) { store_->database_.BeginBatch(); }
    // A store that may be missing (a partial scene): the batch does nothing then.
    explicit Batch(SaveStore* store) : store_(store) {
      if (store_) store_->database_.BeginBatch();
    }
    ~Batch() {
      if (store_) store_->database_.RollbackBatch();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Keeps the action's writes for the store's next Commit.
    void Commit() {
      if (store_) store_->database_.CommitBatch();
      store_ = nullptr;
    }

   private:
    SaveStore* store_;
  };

  const std::filesystem::path& Folder() const { return folder_; }
  const KeyValueDatabase& Database() const { return database_; }

  // Writes every change since the last Commit in one transaction; true when nothing is left unsaved. An urgent
  // commit (pause, focus loss, quit) tries at once; otherwise a failed one waits before it tries again.
  bool Commit(bool urgent = false) { return database_.Commit(urgent); }
  // Changes not on disk yet (not committed, or their commit failed).
  size_t UnsavedCount() const { return database_.UnsavedCount(); }
  // True when the last attempt to write failed: the player's progress is not being saved.
  bool SavingFails() const { return database_.CommitFailing() || database_.IsUnavailable(); }

  // Keeps the key's raw row in the damaged table (with the reason and the time) before a default replaces it,
  // and logs the key with the reason. Loads do it for values that do not decode; the game does it for values
  // out of their range. Once per stored value: a second call for the same value does nothing. Const, as loads
  // are: it changes no value the game reads, only what is kept beside them.
  void SetAside(std::string_view key, std::string_view reason) const;

  bool HasKey(std::string_view key) const;
  // Each of these changes memory at once and reaches the file with the next Commit; they return true.
  bool DeleteKey(std::string_view key);
  // Removes every key; the file stays.
  bool DeleteAll();
  // Closes the file and deletes the save folder's game files (see DeleteSaveFiles); a later save starts a fresh
  // file. False when some file could not be deleted.
  bool DeleteSaveFolder();
  std::vector<std::string> Keys() const;

  // The generic form: a type name and the encoded fields.
  bool SaveBlob(std::string_view key, std::string_view typeName, ByteView bytes);
  // The bytes saved under key, when they were saved with typeName (else set aside, as damaged); valid until the
  // key's next write.
  std::optional<ByteView> LoadBlob(std::string_view key, std::string_view typeName) const;

  template <SaveType S>
  bool Save(std::string_view key, const typename S::Record& record) {
    return SaveBlob(key, S::kTypeName, EncodeRecord<S>(record));
  }
  template <SaveType S>
  std::optional<typename S::Record> Load(std::string_view key) const {
    const auto bytes = LoadBlob(key, S::kTypeName);
    if (!bytes) return std::nullopt;
    auto record = DecodeRecord<S>(*bytes);
    if (!record) SetAsideUndecodable(key, S::kTypeName, bytes->size());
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
    if (!records) SetAsideUndecodable(key, typeName, bytes->size());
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
  void SetAsideUndecodable(std::string_view key, std::string_view typeName, size_t size) const;

  std::filesystem::path folder_;
  KeyValueDatabase database_;
};

}  // namespace gf
