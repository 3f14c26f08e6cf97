/*
 * Keeps typed blobs in one SQLite file and holds in memory whatever could not be written.
 * OpenAtStart asks OpenChecked for a ready connection and retries once on a fresh file when the
 * old one is unusable. Put and Erase go through Write; a failed write lands in pending_, and from
 * then on FlushPending writes everything kept in one transaction. Reads look at pending_ first,
 * then at clearPending_, and only then at the file, so they match what the game last wrote. state_
 * tells whether a missing connection may be reopened.
 */
#include "engine/store/key_value_database.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/database_quarantine.h"
#include "engine/store/save_folder.h"
#include "engine/store/sqlite_handles.h"
#include "engine/store/wal_checkpointer.h"

namespace gf {
namespace {

constexpr int kBusyTimeoutMs = 2000;

// Extended result codes carry detail above the low eight bits, so only those are compared:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLITE_ERROR while migrating or preparing means the file is SQLite but holds tables of another shape.
bool IsForeignShape(int resultCode) { return (resultCode & 0xff) == SQLITE_ERROR; }

}  // namespace

namespace {
// fmt rather than string concatenation: g++ 12 at -O3 warns falsely (-Wrestrict) on "\"" + key.
std::string Quoted(std::string_view key) { return fmt::format("\"{}\"", key); }
}  // namespace

// damaged decides what OpenAtStart does next: true moves the file aside, with asideLabel in its
// new name, and false leaves it in place.
struct KeyValueDatabase::OpenFailure {
  std::string reason;
  bool damaged = false;
  std::string asideLabel = "corrupt";
};

struct KeyValueDatabase::Connection {
  SqliteConnection database;
  SqliteStatement upsert;
  SqliteStatement select;
  SqliteStatement exists;
  SqliteStatement erase;
  SqliteStatement eraseAll;
  SqliteStatement keys;
  SqliteStatement begin;
  SqliteStatement commit;
  SqliteStatement rollback;
  // Last: it stops before the statements and the connection go.
  std::unique_ptr<WalCheckpointer> checkpointer;

  // Prepares every statement; the result code of the first that fails, else SQLITE_OK.
  int Prepare() {
    struct Entry {
      SqliteStatement* statement;
      const char* sql;
    };
    const Entry entries[] = {
        {&upsert,
         "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&select, "SELECT type, value FROM entries WHERE key = ?1"},
        {&exists, "SELECT 1 FROM entries WHERE key = ?1"},
        {&erase, "DELETE FROM entries WHERE key = ?1"},
        {&eraseAll, "DELETE FROM entries"},
        {&keys, "SELECT key FROM entries ORDER BY key"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const Entry& entry : entries) {
      int resultCode = SQLITE_OK;
      *entry.statement = SqliteStatement(database.get(), entry.sql, resultCode);
      if (resultCode != SQLITE_OK) return resultCode;
    }
    return SQLITE_OK;
  }

  // Runs a statement that returns no rows; true when it completed.
  bool Run(SqliteStatement& statement) {
    SqliteStatement::Use use(statement);
    return statement.Step() == SQLITE_DONE;
  }

  // Outside begin and commit each statement is its own transaction, so true means it is committed.
  // Deleting a key that is not there also completes and gives true.
  bool Write(std::string_view key, const std::optional<StoredValueView>& value) {
    if (!value) {
      erase.BindText(1, key);
      return Run(erase);
    }
    upsert.BindText(1, key);
    upsert.BindText(2, value->type);
    upsert.BindBlob(3, value->bytes);
    return Run(upsert);
  }

  // SQLite sets moved when the path no longer leads to the file it opened. If the call fails,
  // moved stays 0 and the file counts as in place.
  bool HasMoved() {
    int moved = 0;
    sqlite3_file_control(database.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
  }

  std::string LastError() const { return LastSqliteError(database.get()); }
};

KeyValueDatabase::KeyValueDatabase(std::filesystem::path folder, std::string fileName, std::string logLabel,
                                   std::span<const SchemaStep> schema)
    : folder_(std::move(folder)), file_(folder_ / fileName), logLabel_(std::move(logLabel)), schema_(schema) {
  OpenAtStart();
}

// Makes no last attempt to write; an owner that wants one calls Flush first. An unwritten EraseAll
// counts as one value.
KeyValueDatabase::~KeyValueDatabase() {
  if (HasUnsavedChanges()) {
    log::Error("{}: {} value(s) could not be written to {} and are lost", logLabel_,
               pending_.size() + (clearPending_ ? 1 : 0), file_.string());
  }
}

bool KeyValueDatabase::IsOpen() const { return state_ == State::Open; }

// A failure that is not damage, such as a locked file, skips the move, so a good save stays where
// it is. A failed move or a second failed open ends in Unavailable, which no later call leaves.
void KeyValueDatabase::OpenAtStart() {
  OpenFailure failure;
  connection_ = OpenChecked(folder_, file_, schema_, failure);
  if (connection_) {
    state_ = State::Open;
    return;
  }
  if (failure.damaged) {
    if (auto aside = MoveDatabaseAside(file_, failure.asideLabel)) {
      log::Error("{}: {} could not be used ({}); moved it aside to {} and started a fresh one", logLabel_,
                 file_.string(), failure.reason, aside->string());
      connection_ = OpenChecked(folder_, file_, schema_, failure);
      if (connection_) {
        state_ = State::Open;
        return;
      }
    }
  }
  log::Error("{}: cannot open {} ({}); this session's values are kept in memory only", logLabel_, file_.string(),
             failure.reason);
  state_ = State::Unavailable;
}

// When Unavailable, reason stays empty, since LogWriteFailure has its own text for that state. A
// failed reopen leaves the state Closed, so the next write tries again; only OpenAtStart moves
// files aside.
bool KeyValueDatabase::EnsureWritable(std::string& reason) {
  if (state_ == State::Unavailable) return false;
  // An open handle still accepts writes after its file is deleted, and they would vanish with it,
  // so this is checked before writing.
  if (state_ == State::Open && connection_->HasMoved()) {
    log::Info("{}: {} was removed; starting a fresh file", logLabel_, file_.string());
    Close();
  }
  if (state_ == State::Closed) {
    OpenFailure failure;
    connection_ = OpenChecked(folder_, file_, schema_, failure);
    if (!connection_) {
      reason = failure.reason;
      return false;
    }
    state_ = State::Open;
  }
  return true;
}

void KeyValueDatabase::Close() {
  connection_.reset();
  // Unavailable is kept: as Closed, it would let the next write open a save that was never loaded.
  if (state_ == State::Open) state_ = State::Closed;
}

void KeyValueDatabase::CloseAndForget() {
  Close();
  pending_.clear();
  clearPending_ = false;
}

// An empty value is stored as an entry too, since without one reads would fall through to the row
// still in the file.
void KeyValueDatabase::KeepInMemory(std::string_view key, std::optional<StoredValueView> value) {
  std::optional<StoredValue> kept;
  if (value) kept = StoredValue{std::string(value->type), Bytes(value->bytes.begin(), value->bytes.end())};
  auto found = pending_.find(key);
  if (found == pending_.end()) {
    pending_.emplace(std::string(key), std::move(kept));
  } else {
    found->second = std::move(kept);
  }
}

void KeyValueDatabase::LogWriteFailure(std::string_view what, const std::string& reason) const {
  if (state_ == State::Unavailable) {
    log::Error("{}: could not write {}: {} could not be opened at start; it is kept in memory for this session only",
               logLabel_, what, file_.string());
    return;
  }
  log::Error("{}: could not write {} to {} ({}); it is kept in memory and written again with the next write", logLabel_,
             what, file_.string(), reason);
}

bool KeyValueDatabase::Write(std::string_view key, std::optional<StoredValueView> value) {
  // While anything is unsaved, a new value joins it instead of going straight to the file. Written
  // alone, it could be overwritten at the next flush by an older kept value for the same key.
  if (HasUnsavedChanges()) {
    KeepInMemory(key, value);
    return FlushPending(Quoted(key));
  }
  std::string reason;
  if (EnsureWritable(reason)) {
    if (connection_->Write(key, value)) return true;
    reason = connection_->LastError();
  }
  KeepInMemory(key, value);
  LogWriteFailure(Quoted(key), reason);
  return false;
}

// pending_ and clearPending_ are reset only after the commit, so a failure at any step leaves them
// for the next try.
bool KeyValueDatabase::FlushPending(std::string_view what) {
  std::string reason;
  if (!EnsureWritable(reason)) {
    LogWriteFailure(what, reason);
    return false;
  }
  Connection& connection = *connection_;
  bool written = connection.Run(connection.begin);
  // EraseAll emptied pending_, so whatever is kept now came later and must be written after the
  // clearing. After a failed EraseAll and then Put of "a", the old rows go first and "a" is
  // inserted; the other way round "a" would be lost.
  if (written && clearPending_) written = connection.Run(connection.eraseAll);
  for (auto it = pending_.begin(); written && it != pending_.end(); ++it)
    written = connection.Write(
        it->first, it->second ? std::optional<StoredValueView>({it->second->type, it->second->bytes}) : std::nullopt);
  if (written) written = connection.Run(connection.commit);
  if (!written) {
    // The message is read before the rollback, which would replace it with its own result.
    reason = connection.LastError();
    connection.Run(connection.rollback);
    LogWriteFailure(what, reason);
    return false;
  }
  pending_.clear();
  clearPending_ = false;
  return true;
}

bool KeyValueDatabase::Put(std::string_view key, std::string_view type, ByteView bytes) {
  return Write(key, StoredValueView{type, bytes});
}

bool KeyValueDatabase::Erase(std::string_view key) { return Write(key, std::nullopt); }

bool KeyValueDatabase::EraseAll() {
  pending_.clear();
  // Set before the attempt, so that if it fails the file's keys already read as absent.
  clearPending_ = true;
  return FlushPending("the removal of every key");
}

bool KeyValueDatabase::Flush() { return !HasUnsavedChanges() || FlushPending("the values kept in memory"); }

// A kept deletion answers with an empty result, hiding the row still in the file. A read error is
// logged and looks like a missing key to the caller.
std::optional<StoredValue> KeyValueDatabase::Find(std::string_view key) const {
  if (auto found = pending_.find(key); found != pending_.end()) return found->second;
  if (clearPending_ || state_ != State::Open) return std::nullopt;
  Connection& connection = *connection_;
  SqliteStatement::Use use(connection.select);
  connection.select.BindText(1, key);
  const int resultCode = connection.select.Step();
  if (resultCode == SQLITE_ROW) {
    const ByteView bytes = connection.select.ColumnBlob(1);
    return StoredValue{std::string(connection.select.ColumnText(0)), Bytes(bytes.begin(), bytes.end())};
  }
  if (resultCode != SQLITE_DONE) {
    log::Error("{}: could not read \"{}\" from {} ({})", logLabel_, key, file_.string(), connection.LastError());
  }
  return std::nullopt;
}

bool KeyValueDatabase::Contains(std::string_view key) const {
  if (auto found = pending_.find(key); found != pending_.end()) return found->second.has_value();
  if (clearPending_ || state_ != State::Open) return false;
  Connection& connection = *connection_;
  SqliteStatement::Use use(connection.exists);
  connection.exists.BindText(1, key);
  const int resultCode = connection.exists.Step();
  if (resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) {
    log::Error("{}: could not read \"{}\" from {} ({})", logLabel_, key, file_.string(), connection.LastError());
  }
  return resultCode == SQLITE_ROW;
}

std::vector<std::string> KeyValueDatabase::Keys() const {
  std::map<std::string, bool, std::less<>> present;
  if (!clearPending_ && state_ == State::Open) {
    Connection& connection = *connection_;
    SqliteStatement::Use use(connection.keys);
    int resultCode = SQLITE_OK;
    while ((resultCode = connection.keys.Step()) == SQLITE_ROW) present.emplace(connection.keys.ColumnText(0), true);
    if (resultCode != SQLITE_DONE) {
      log::Error("{}: could not list the keys of {} ({})", logLabel_, file_.string(), connection.LastError());
    }
  }
  // Kept entries override the file's: with "a" and "b" stored, a kept deletion of "b" and a kept
  // "c", the result is "a", "c".
  for (const auto& [key, value] : pending_) present[key] = value.has_value();
  std::vector<std::string> keys;
  for (const auto& [key, isPresent] : present) {
    if (isPresent) keys.push_back(key);
  }
  return keys;
}

// The order of steps matters: WAL mode fixes the page size, so the size is set first, and the
// contents are checked before a migration writes to them. An early return destroys the local
// connection, so the file is released before OpenAtStart moves it.
std::unique_ptr<KeyValueDatabase::Connection> KeyValueDatabase::OpenChecked(const std::filesystem::path& folder,
                                                                            const std::filesystem::path& file,
                                                                            std::span<const SchemaStep> schema,
                                                                            OpenFailure& failure) {
  if (!EnsureSaveFolder(folder)) {
    failure = {"its folder cannot be created", false};
    return nullptr;
  }
  int resultCode = SQLITE_OK;
  auto connection = std::make_unique<KeyValueDatabase::Connection>();
  connection->database = OpenSqliteFile(file, resultCode, failure.reason);
  if (!connection->database) {
    failure.damaged = IsDamage(resultCode);
    return nullptr;
  }
  sqlite3* database = connection->database.get();
  sqlite3_busy_timeout(database, kBusyTimeoutMs);
  // The game writes a small value on every change, often several times a frame, and each write puts a whole
  // page into the journal: small pages halve its cost. Only a new file takes the size; older files keep theirs.
  std::string message;
  resultCode = ExecuteSql(database, "PRAGMA page_size = 1024", message);
  if (resultCode != SQLITE_OK) {
    failure = {message, IsDamage(resultCode)};
    return nullptr;
  }
  {
    SqliteStatement check(database, "PRAGMA integrity_check(3)", resultCode);
    if (resultCode == SQLITE_OK) resultCode = check.Step();
    if (resultCode != SQLITE_ROW) {
      failure = {LastSqliteError(database), IsDamage(resultCode)};
      return nullptr;
    }
    if (check.ColumnText(0) != "ok") {
      // The report spans lines; a log line must not.
      std::string report(check.ColumnText(0));
      std::replace(report.begin(), report.end(), '\n', ' ');
      failure = {"integrity_check: " + report, true};
      return nullptr;
    }
  }
  {
    SqliteStatement journal(database, "PRAGMA journal_mode = WAL", resultCode);
    if (resultCode == SQLITE_OK) resultCode = journal.Step();
    if (resultCode != SQLITE_ROW || journal.ColumnText(0) != "wal") {
      failure = {"cannot use a WAL journal: " + LastSqliteError(database), IsDamage(resultCode)};
      return nullptr;
    }
  }
  resultCode = ExecuteSql(database, "PRAGMA synchronous = NORMAL", message);
  if (resultCode != SQLITE_OK) {
    failure = {message, IsDamage(resultCode)};
    return nullptr;
  }
  const MigrationResult migration = MigrateSchema(database, schema);
  if (migration.outcome == MigrationResult::Outcome::NewerThanKnown) {
    // The file has passed its integrity check, but damaged is set so that OpenAtStart moves it
    // aside, labelled "newer", and starts a fresh one.
    failure = {"written by a newer version (schema " + std::to_string(migration.foundVersion) + ")", true, "newer"};
    return nullptr;
  }
  if (migration.outcome == MigrationResult::Outcome::Failed) {
    failure = {"schema update failed: " + migration.message,
               IsDamage(migration.resultCode) || IsForeignShape(migration.resultCode)};
    return nullptr;
  }
  // Preparing compiles each statement against the real tables, so an entries table without a type
  // column fails here with SQLITE_ERROR and the file is moved aside.
  resultCode = connection->Prepare();
  if (resultCode != SQLITE_OK) {
    failure = {"unexpected tables: " + LastSqliteError(database), IsDamage(resultCode) || IsForeignShape(resultCode)};
    return nullptr;
  }
  connection->checkpointer = std::make_unique<WalCheckpointer>(database, file);
  return connection;
}

}  // namespace gf
