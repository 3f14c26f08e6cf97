#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/bytes.h"
#include "engine/store/store_schema.h"

namespace gf {

// A value as the store keeps it: the name of its type and its encoded fields.
struct StoredValue {
  std::string type;
  Bytes bytes;

  bool operator==(const StoredValue&) const = default;
};

// A value to write, viewed where the caller keeps it; copied only when it has to be kept in memory.
struct StoredValueView {
  std::string_view type;
  ByteView bytes;
};

// Typed blobs under string keys in one SQLite file: table entries(key, type, value) plus a meta table with the
// schema version. The shared core of the save store and the preference store.
//
// Durability: WAL journal with synchronous=NORMAL and no open transaction between calls, so every write that has
// returned true survives the process being killed. Keys and values are always bound as parameters.
//
// Faults never reach the caller as crashes:
// - a file that is not SQLite, fails integrity_check, or holds tables of another shape is moved aside (see
//   MoveDatabaseAside) with an error log, and a fresh file starts; a file of a newer schema is moved aside too;
// - a file that cannot be opened at all (folder missing and not creatable, no permission) leaves the database
//   unavailable for the session: values are kept in memory only, every write logs an error and returns false.
//   It is deliberately not opened later, because writing this session's values (which started from defaults)
//   into a save the game never loaded would mix two games;
// - a failed write (disk full, read-only folder) logs an error, keeps the value in memory so reads return it,
//   and returns false; the next write tries all such values again first, in one transaction.
// - when the file disappears (the save folder was deleted), the next write starts a fresh file in its place.
//
// Main thread only, like all store access.
class KeyValueDatabase {
 public:
  // Opens, checks and migrates folder/fileName; logLabel starts every log line ("SaveStore").
  KeyValueDatabase(std::filesystem::path folder, std::string fileName, std::string logLabel,
                   std::span<const SchemaStep> schema = StoreSchema());
  ~KeyValueDatabase();
  KeyValueDatabase(const KeyValueDatabase&) = delete;
  KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;

  const std::filesystem::path& File() const { return file_; }
  // True while the file is open; false after a failed start or CloseAndForget().
  bool IsOpen() const;
  // True when some value is only in memory because its write failed.
  bool HasUnsavedChanges() const { return !pending_.empty() || clearPending_; }

  bool Contains(std::string_view key) const;
  std::optional<StoredValue> Find(std::string_view key) const;
  // Every key, in byte order.
  std::vector<std::string> Keys() const;

  // Saves (replacing) the value under key; true once it is on disk.
  bool Put(std::string_view key, std::string_view type, ByteView bytes);
  // Removes the key; true once that is on disk (also when there was no such key).
  bool Erase(std::string_view key);
  // Removes every key.
  bool EraseAll();
  // Writes any values kept in memory after failed writes; true when nothing is left unsaved.
  bool Flush();
  // Closes the file before its folder is deleted, forgetting the values kept in memory after failed writes (they
  // belong to the game being deleted). Reads then find nothing; the next write opens a fresh file at the same place.
  void CloseAndForget();

 private:
  struct Connection;
  struct OpenFailure;
  enum class State { Open, Closed, Unavailable };

  // Opens, checks and migrates the file: the ready connection, or empty with the failure described.
  static std::unique_ptr<Connection> OpenChecked(const std::filesystem::path& folder, const std::filesystem::path& file,
                                                 std::span<const SchemaStep> schema, OpenFailure& failure);
  void OpenAtStart();
  void Close();
  // Reopens a closed or removed file; false with the reason when there is no file to write to.
  bool EnsureWritable(std::string& reason);
  // One write (an empty value removes the key), or all kept values plus this one when some are kept.
  bool Write(std::string_view key, std::optional<StoredValueView> value);
  bool FlushPending(std::string_view what);
  void KeepInMemory(std::string_view key, std::optional<StoredValueView> value);
  void LogWriteFailure(std::string_view what, const std::string& reason) const;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::string logLabel_;
  std::span<const SchemaStep> schema_;
  std::unique_ptr<Connection> connection_;
  State state_ = State::Closed;
  // Values whose write failed, newest per key; an empty optional is a failed deletion. The game reads these
  // instead of the file until they are written.
  std::map<std::string, std::optional<StoredValue>, std::less<>> pending_;
  // A failed EraseAll: the file's keys read as absent until the clearing is written.
  bool clearPending_ = false;
};

}  // namespace gf
