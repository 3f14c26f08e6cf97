#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// Typed blobs under string keys in one SQLite file: table entries(key, type, value), a meta table with the
// schema version, and a table damaged(key, type, value, time, reason) of raw rows the owner refused to load.
// The shared core of the save store and the preference store.
//
// Every row is read into memory when the file opens; from then on reads never touch SQLite. Writes change the
// memory and are gathered until Commit, which writes all of them in one transaction: a process killed at any
// point leaves the file as it was before that Commit or after it, never between. Nothing is ever saved by
// deleting it first. WAL journal with synchronous=NORMAL; keys and values are always bound as parameters.
//
// A batch groups the writes of one action: BeginBatch, the writes, then CommitBatch keeps them (for the next
// Commit) or RollbackBatch takes them all back out of memory. A Commit asked for while a batch is open is done
// when the outermost batch closes, so an action is never split between two transactions. Batches nest.
//
// Faults never reach the caller as crashes:
// - a file that is not SQLite, fails integrity_check, or holds tables of another shape is moved aside (see
//   MoveDatabaseAside) with an error log, and a fresh file starts; a file of a newer schema is moved aside too;
// - a file that cannot be opened for writing (read-only folder, full disk) is still read, so the game goes on
//   from the player's save; its writes stay in memory and are tried again later;
// - a file that cannot even be read leaves the database unavailable for the session: values are kept in memory
//   only and never written, because writing this session's values (which started from defaults) into a save the
//   game never loaded would mix two games;
// - a failed Commit (disk full, read-only folder) logs an error, keeps every value in memory, and is tried
//   again at a later Commit, waiting longer after each failure (at most kLongestRetryWait), never in a loop;
//   an urgent Commit (pause, quit) tries at once;
// - when the file disappears (the save folder was deleted), the next Commit starts a fresh file in its place.
//
// Main thread only, like all store access.
class KeyValueDatabase {
 public:
  static constexpr std::chrono::milliseconds kFirstRetryWait{100};
  static constexpr std::chrono::milliseconds kLongestRetryWait{5000};

  // Opens, checks, migrates and reads folder/fileName; logLabel starts every log line ("SaveStore").
  KeyValueDatabase(std::filesystem::path folder, std::string fileName, std::string logLabel,
                   std::span<const SchemaStep> schema = StoreSchema());
  // Commits what is left; logs what could not be written.
  ~KeyValueDatabase();
  KeyValueDatabase(const KeyValueDatabase&) = delete;
  KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;

  const std::filesystem::path& File() const { return file_; }
  // True while the file is open for writing; false after a failed start, a start that could only read it, or
  // CloseAndForget().
  bool IsOpen() const;
  // True when the file could not be read at start: nothing was loaded and nothing will be written.
  bool IsUnavailable() const;
  // True when some change is only in memory: not yet committed, or its commit failed.
  bool HasUnsavedChanges() const { return UnsavedCount() > 0; }
  // Keys changed (and rows set aside) that are not yet on disk.
  size_t UnsavedCount() const;
  // True when the last Commit that wrote something failed and nothing has been written since.
  bool CommitFailing() const { return failedCommits_ > 0; }

  bool Contains(std::string_view key) const;
  // The value in memory; valid until the next write of that key.
  const StoredValue* Find(std::string_view key) const;
  // Every key, in byte order.
  std::vector<std::string> Keys() const;

  // Replaces the value under key, in memory; written at the next Commit.
  void Put(std::string_view key, std::string_view type, ByteView bytes);
  // Removes the key, in memory; removed from the file at the next Commit (also when there was no such key).
  void Erase(std::string_view key);
  // Removes every key.
  void EraseAll();
  // Copies the key's raw row into the damaged table at the next Commit, with the reason and the time, before
  // whatever replaces it is written. False (and nothing done) when there is no such key, or when its present
  // value was already set aside: callers log only a true. Const: it changes no value, only what is kept
  // beside them, so a load may do it.
  bool SetAside(std::string_view key, std::string_view reason) const;

  void BeginBatch();
  // Keeps the writes since the matching BeginBatch; at the outermost one, a Commit asked for meanwhile runs.
  void CommitBatch();
  // Takes every write since the matching BeginBatch back out of memory.
  void RollbackBatch();
  bool InBatch() const { return batchDepth_ > 0; }

  // Writes every change since the last successful Commit in one transaction; true when nothing is left unsaved.
  // Not urgent: after a failure it waits out the retry delay (and returns false at once meanwhile).
  bool Commit(bool urgent = false);
  // Closes the file before its folder is deleted, forgetting every value (they belong to the game being
  // deleted). Reads then find nothing; the next Commit opens a fresh file at the same place.
  void CloseAndForget();

 private:
  struct Connection;
  struct OpenFailure;
  enum class State { Open, Closed, ReadOnly, Unavailable };
  struct DamagedRow {
    std::string key;
    StoredValue value;
    std::string reason;
    std::string time;
  };
  // What a batch changed, to undo it.
  struct Undo {
    std::string key;
    std::optional<StoredValue> before;
    bool wasDirty = false;
    bool wasSetAside = false;
  };
  struct Snapshot {
    std::map<std::string, StoredValue, std::less<>> memory;
    std::set<std::string, std::less<>> dirty;
    std::set<std::string, std::less<>> setAside;
    bool clearAll = false;
    size_t undoSize = 0;  // the undo entries made before the clearing; the later ones are gone with it
  };
  struct BatchMark {
    size_t undoSize = 0;
    size_t damagedSize = 0;
    std::optional<Snapshot> beforeEraseAll;
  };

  // Opens, checks and migrates the file: the ready connection, or empty with the failure described.
  static std::unique_ptr<Connection> OpenChecked(const std::filesystem::path& folder, const std::filesystem::path& file,
                                                 std::span<const SchemaStep> schema, OpenFailure& failure);
  void OpenAtStart();
  // Reads every row without writing anything; false when the file exists but cannot be read.
  bool LoadReadOnly(std::string& reason);
  bool LoadFrom(Connection& connection, std::string& reason);
  void Close();
  // Reopens a closed, read-only or removed file; false with the reason when there is no file to write to.
  bool EnsureWritable(std::string& reason);
  bool WriteAll(std::string& reason);
  void RecordUndo(std::string_view key) const;
  // Runs the Commit asked for while a batch was open, once the outermost batch has closed.
  void RunWantedCommit();
  void MarkDirty(std::string_view key);
  void LogCommitFailure(const std::string& reason) const;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::string logLabel_;
  std::span<const SchemaStep> schema_;
  std::unique_ptr<Connection> connection_;
  State state_ = State::Closed;

  std::map<std::string, StoredValue, std::less<>> memory_;
  // Keys whose memory differs from the file: written (or, when absent from memory, removed) at the next Commit.
  std::set<std::string, std::less<>> dirty_;
  // Keys whose present value is already in damagedQueue_ or in the damaged table.
  mutable std::set<std::string, std::less<>> setAside_;
  mutable std::vector<DamagedRow> damagedQueue_;
  // EraseAll since the last Commit: the file's entries are removed before the dirty keys are written.
  bool clearAll_ = false;

  int batchDepth_ = 0;
  std::vector<BatchMark> batchMarks_;
  mutable std::vector<Undo> undo_;
  bool commitWanted_ = false;
  bool urgentCommitWanted_ = false;

  int failedCommits_ = 0;
  std::chrono::steady_clock::time_point retryAt_{};
};

}  // namespace gf
