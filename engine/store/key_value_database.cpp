/*
 * Serves reads from an in-memory map and writes the changes back to one SQLite file in batches.
 * The constructor opens the file and fills memory_; after that Put, Erase, EraseAll and SetAside
 * touch memory only and note what changed in dirty_, clearAll_ and damagedQueue_. Commit turns
 * those notes into one transaction and drops them only once it has succeeded, so a failed write
 * loses nothing. state_ decides whether a Commit may write at once, must reopen the file first or
 * must never write. Batches keep an undo list beside the same notes, and Commit refuses to run
 * until the outermost batch has closed.
 */
#include "engine/store/key_value_database.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/services/date_time.h"
#include "engine/store/database_quarantine.h"
#include "engine/store/save_folder.h"
#include "engine/store/sqlite_handles.h"
#include "engine/store/wal_checkpointer.h"

namespace gf {
namespace {

// How long SQLite keeps retrying a lock held by another connection before it gives up with
// SQLITE_BUSY. The calling thread is blocked for that time.
constexpr int kBusyTimeoutMs = 2000;

// SQLite may return extended codes that carry the primary code in the low byte, so the rest is
// masked off first: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLITE_ERROR while migrating or preparing means the file is SQLite but holds tables of another shape.
bool IsForeignShape(int resultCode) { return (resultCode & 0xff) == SQLITE_ERROR; }

}  // namespace

// Tells OpenAtStart why an open failed and what to do about the file.
struct KeyValueDatabase::OpenFailure {
  std::string reason;
  // True lets OpenAtStart move the file aside and start afresh. It is also set for a sound file of
  // a newer schema, so it means "not usable here" rather than "broken".
  bool damaged = false;
  // Becomes the reason part of the name the file is moved to, as in save.db.corrupt-...
  std::string asideLabel = "corrupt";
};

// An open file with its prepared statements. Members are destroyed in reverse order of
// declaration, so the statements go before the database they were prepared on; keep database
// first.
struct KeyValueDatabase::Connection {
  SqliteConnection database;
  SqliteStatement upsert;
  SqliteStatement erase;
  SqliteStatement eraseAll;
  SqliteStatement selectAll;
  SqliteStatement setAside;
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
        {&erase, "DELETE FROM entries WHERE key = ?1"},
        {&eraseAll, "DELETE FROM entries"},
        {&selectAll, "SELECT key, type, value FROM entries"},
        // The same damage found again at a later start is kept once.
        {&setAside,
         "INSERT INTO damaged(key, type, value, time, reason) SELECT ?1, ?2, ?3, ?4, ?5 "
         "WHERE NOT EXISTS (SELECT 1 FROM damaged WHERE key = ?1 AND type = ?2 AND value = ?3)"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    // Stops at the first failure and leaves the later statements empty, so a connection whose
    // Prepare failed must not be used; OpenChecked drops it.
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

  // A null value means the key is no longer in memory, so its row is deleted. Deleting a row that
  // is not there also completes, and counts as success.
  bool Write(std::string_view key, const StoredValue* value) {
    if (!value) {
      erase.BindText(1, key);
      return Run(erase);
    }
    upsert.BindText(1, key);
    upsert.BindText(2, value->type);
    upsert.BindBlob(3, value->bytes);
    return Run(upsert);
  }

  // The time is bound before the reason, following the SQL and not the field order of DamagedRow.
  // A row that is already in the table inserts nothing and still counts as written.
  bool WriteDamaged(const DamagedRow& row) {
    setAside.BindText(1, row.key);
    setAside.BindText(2, row.value.type);
    setAside.BindBlob(3, row.value.bytes);
    setAside.BindText(4, row.time);
    setAside.BindText(5, row.reason);
    return Run(setAside);
  }

  // Asks SQLite whether the file was renamed or deleted since it was opened. If the question
  // itself fails, moved stays 0 and the file counts as still in place.
  bool HasMoved() {
    int moved = 0;
    sqlite3_file_control(database.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
  }

  std::string LastError() const { return LastSqliteError(database.get()); }
};

namespace {

// DateTime counts in ticks of 100 ns, ten million to the second: 1.5 s after the Unix epoch is
// 15,000,000 ticks on top of kUnixEpochTicks.
std::string CurrentUtcText() {
  const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceUnixEpoch);
  return DateTime::Utc(DateTime::kUnixEpochTicks + ticks.count()).ToIso8601Utc();
}

// Reads every entry through a prepared "SELECT key, type, value" statement.
bool ReadRows(SqliteStatement& select, std::map<std::string, StoredValue, std::less<>>& memory) {
  SqliteStatement::Use use(select);
  int resultCode = SQLITE_OK;
  // The loop ends on the last row or on an error alike, and only SQLITE_DONE means every row was
  // read. After an error the map holds part of the rows, so the callers clear it.
  while ((resultCode = select.Step()) == SQLITE_ROW) {
    // The view points into memory that SQLite reuses at the next step, so the bytes are copied
    // into the stored value before the loop goes on.
    const ByteView bytes = select.ColumnBlob(2);
    memory.insert_or_assign(std::string(select.ColumnText(0)),
                            StoredValue{std::string(select.ColumnText(1)), Bytes(bytes.begin(), bytes.end())});
  }
  return resultCode == SQLITE_DONE;
}

}  // namespace

// file_ is built from the member folder_, since the parameter has been moved from by then; this
// relies on folder_ being declared before file_. The schema is kept as a span, so its steps must
// outlive the database.
KeyValueDatabase::KeyValueDatabase(std::filesystem::path folder, std::string fileName, std::string logLabel,
                                   std::span<const SchemaStep> schema)
    : folder_(std::move(folder)), file_(folder_ / fileName), logLabel_(std::move(logLabel)), schema_(schema) {
  OpenAtStart();
}

// A batch still open is kept, not rolled back. The batches have to be closed first because Commit
// only postpones itself while one is open.
KeyValueDatabase::~KeyValueDatabase() {
  while (batchDepth_ > 0) CommitBatch();
  // Urgent, because there is no later Commit to wait for: a retry delay still running is ignored.
  if (!Commit(true)) {
    log::Error("{}: {} change(s) could not be written to {} and are lost", logLabel_, UnsavedCount(), file_.string());
  }
}

bool KeyValueDatabase::IsOpen() const { return state_ == State::Open; }
bool KeyValueDatabase::IsUnavailable() const { return state_ == State::Unavailable; }

// An EraseAll counts as one change however many keys it removed. With 3 dirty keys, 1 queued
// damaged row and an EraseAll the count is 5, or 4 when the database is unavailable, where queued
// rows are left out.
size_t KeyValueDatabase::UnsavedCount() const {
  if (state_ == State::Unavailable) return dirty_.size() + (clearAll_ ? 1 : 0);
  return dirty_.size() + damagedQueue_.size() + (clearAll_ ? 1 : 0);
}

// Tries to open for writing, then with a fresh file if the old one was unusable, then for reading
// only, and settles state_ by the first that works.
void KeyValueDatabase::OpenAtStart() {
  OpenFailure failure;
  connection_ = OpenChecked(folder_, file_, schema_, failure);
  // Only a file judged unusable is replaced. Other failures, such as a folder that cannot be
  // written, leave the save where it is. The second open is tried only after the move succeeded,
  // as otherwise it would meet the same file.
  if (!connection_ && failure.damaged) {
    if (auto aside = MoveDatabaseAside(file_, failure.asideLabel)) {
      log::Error("{}: {} could not be used ({}); moved it aside to {} and started a fresh one", logLabel_,
                 file_.string(), failure.reason, aside->string());
      connection_ = OpenChecked(folder_, file_, schema_, failure);
    }
  }
  if (connection_) {
    std::string reason;
    if (LoadFrom(*connection_, reason)) {
      state_ = State::Open;
      return;
    }
    failure.reason = reason;
    connection_.reset();
  }
  std::string readFailure;
  // LoadReadOnly also succeeds when there is no file yet, so a first start in a folder that cannot
  // be written ends as ReadOnly with empty memory, and later Commits still try to create the file.
  if (!failure.damaged && LoadReadOnly(readFailure)) {
    log::Error("{}: cannot write to {} ({}); the save is read and changes are kept in memory until it can be written",
               logLabel_, file_.string(), failure.reason);
    state_ = State::ReadOnly;
    // The open has just failed, so an ordinary Commit waits kFirstRetryWait before trying again;
    // an urgent one does not.
    retryAt_ = std::chrono::steady_clock::now() + kFirstRetryWait;
    return;
  }
  log::Error("{}: cannot open {} ({}); this session's values are kept in memory only", logLabel_, file_.string(),
             readFailure.empty() ? failure.reason : readFailure);
  state_ = State::Unavailable;
}

// Memory is emptied before the read and again after a failed one, so it holds either every row of
// the file or none.
bool KeyValueDatabase::LoadFrom(Connection& connection, std::string& reason) {
  memory_.clear();
  if (ReadRows(connection.selectAll, memory_)) return true;
  reason = connection.LastError();
  memory_.clear();
  return false;
}

bool KeyValueDatabase::LoadReadOnly(std::string& reason) {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return true;  // nothing saved yet: nothing to mix with
  // A journal holding commits needs its shared-memory file, so it is read as it stands or not at all. An empty
  // one (a full disk leaves it so, and a shared-memory file too short to use) adds nothing to the file, which is
  // then the whole save and may be read as immutable: that needs no companion files at all.
  const uintmax_t journalSize = std::filesystem::file_size(file_.string() + "-wal", error);
  // file_size returns the largest uintmax_t on an error, so without the test of error a missing
  // journal would count as one full of commits.
  const bool journalHoldsCommits = !error && journalSize > 0;
  // Each mode is pasted into the URI as it stands, so the second gives "?mode=ro&immutable=1".
  // Plain read-only comes first because it takes the journal into account, which immutable does
  // not.
  for (const char* mode : {"ro", "ro&immutable=1"}) {
    if (journalHoldsCommits && std::string_view(mode) != "ro") break;
    int resultCode = SQLITE_OK;
    const std::string uri = "file:" + file_.string() + "?mode=" + mode;
    sqlite3* raw = nullptr;
    resultCode = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite usually hands out a handle even when the open fails, and it must be closed too, so it
    // gets its owner before the result is checked. It is null only when SQLite had no memory for
    // it, hence the fallback to sqlite3_errstr.
    SqliteConnection reader(raw);
    if (resultCode != SQLITE_OK) {
      reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(resultCode);
      continue;
    }
    SqliteStatement select(reader.get(), "SELECT key, type, value FROM entries", resultCode);
    if (resultCode == SQLITE_OK && ReadRows(select, memory_)) return true;
    reason = LastSqliteError(reader.get());
    // Drops the rows read before the failure, so the next mode starts from nothing and a final
    // failure leaves memory empty.
    memory_.clear();
  }
  return false;
}

// Brings state_ to Open if it can. On entry, Open implies that connection_ is set. An unavailable
// database is refused for good, which keeps this session's values out of a save that was never
// read.
bool KeyValueDatabase::EnsureWritable(std::string& reason) {
  if (state_ == State::Unavailable) {
    reason = "it could not be read at start";
    return false;
  }
  if (state_ == State::Open && connection_->HasMoved()) {
    log::Info("{}: {} was removed; starting a fresh file", logLabel_, file_.string());
    // Leaves state_ at Closed, which sends control into the reopening below. Should that fail, the
    // keys marked dirty here stay marked, and a later try still writes everything.
    Close();
    // Everything in memory belongs in the fresh file, not only what changed.
    for (const auto& [key, value] : memory_) dirty_.insert(key);
  }
  // Reopening does not read the rows again: memory_ stays as it is, with its unsaved changes.
  // Unlike at start, an unusable file is not moved aside here; the Commit fails and is tried again
  // later.
  if (state_ == State::Closed || state_ == State::ReadOnly) {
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

// Destroying the connection stops the checkpointer, then frees the statements and closes the file.
// ReadOnly and Unavailable keep their state, as they have no open connection to close.
void KeyValueDatabase::Close() {
  connection_.reset();
  if (state_ == State::Open) state_ = State::Closed;
}

// An unavailable database stays unavailable even after this.
void KeyValueDatabase::CloseAndForget() {
  Close();
  if (state_ == State::ReadOnly) state_ = State::Closed;
  memory_.clear();
  dirty_.clear();
  setAside_.clear();
  damagedQueue_.clear();
  clearAll_ = false;
  undo_.clear();
  // The marks are reset but not removed, so open batches still match their CommitBatch or
  // RollbackBatch. With both sizes at 0, a rollback undoes just what was written after the
  // forgetting.
  for (BatchMark& mark : batchMarks_) mark = {};
  failedCommits_ = 0;
}

// Has to run before the change it guards, since it copies the present value and marks. Outside a
// batch nothing can be rolled back, so nothing is kept.
void KeyValueDatabase::RecordUndo(std::string_view key) const {
  if (batchDepth_ == 0) return;
  Undo undo{std::string(key), std::nullopt, dirty_.contains(key), setAside_.contains(key)};
  if (auto found = memory_.find(key); found != memory_.end()) undo.before = found->second;
  undo_.push_back(std::move(undo));
}

// The set-aside mark belongs to the value that was refused. A write replaces that value, so the
// mark goes and the new value may be set aside in its turn.
void KeyValueDatabase::MarkDirty(std::string_view key) {
  if (auto found = dirty_.find(key); found == dirty_.end()) dirty_.emplace(key);
  if (auto found = setAside_.find(key); found != setAside_.end()) setAside_.erase(found);
}

void KeyValueDatabase::Put(std::string_view key, std::string_view type, ByteView bytes) {
  RecordUndo(key);
  auto found = memory_.find(key);
  if (found == memory_.end()) {
    memory_.emplace(std::string(key), StoredValue{std::string(type), Bytes(bytes.begin(), bytes.end())});
  } else {
    found->second.type.assign(type);
    found->second.bytes.assign(bytes.begin(), bytes.end());
  }
  MarkDirty(key);
}

// The dirty mark outlives the value: WriteAll finds the key in dirty_ but not in memory_, and so
// deletes its row.
void KeyValueDatabase::Erase(std::string_view key) {
  RecordUndo(key);
  if (auto found = memory_.find(key); found != memory_.end()) memory_.erase(found);
  MarkDirty(key);
}

// Inside a batch the whole state is copied once, at the first clearing of that batch; a later one
// must not replace the copy, which would then lack the erased values. The dirty marks can go
// because clearAll_ removes every row anyway. Rows in damagedQueue_ stay and are still written.
void KeyValueDatabase::EraseAll() {
  if (batchDepth_ > 0 && !batchMarks_.back().beforeEraseAll)
    batchMarks_.back().beforeEraseAll = Snapshot{memory_, dirty_, setAside_, clearAll_, undo_.size()};
  memory_.clear();
  dirty_.clear();
  setAside_.clear();
  clearAll_ = true;
}

// The value is copied now because it may be replaced before the next Commit. A second call for the
// same value returns false; after a Put under that key it works again.
bool KeyValueDatabase::SetAside(std::string_view key, std::string_view reason) const {
  const auto found = memory_.find(key);
  if (found == memory_.end() || setAside_.contains(key)) return false;
  RecordUndo(key);
  setAside_.emplace(key);
  damagedQueue_.push_back({std::string(key), found->second, std::string(reason), CurrentUtcText()});
  return true;
}

// The mark notes how long the undo list and the damaged queue are, so a rollback knows where this
// batch began. All nested batches share the two lists.
void KeyValueDatabase::BeginBatch() {
  ++batchDepth_;
  batchMarks_.push_back({undo_.size(), damagedQueue_.size(), std::nullopt});
}

void KeyValueDatabase::CommitBatch() {
  if (batchDepth_ == 0) {
    log::Error("{}: CommitBatch without a batch", logLabel_);
    return;
  }
  // Lowered before anything else, since a Commit run at the end would otherwise postpone itself
  // again.
  --batchDepth_;
  BatchMark mark = std::move(batchMarks_.back());
  batchMarks_.pop_back();
  // The inner batch's undo entries simply stay in undo_, where they now belong to the outer batch.
  // A snapshot handed outwards stays right, as its undoSize counts in that same list.
  if (batchDepth_ > 0) {
    // The outer batch still undoes what this one did, including an EraseAll.
    if (mark.beforeEraseAll && !batchMarks_.back().beforeEraseAll)
      batchMarks_.back().beforeEraseAll = std::move(mark.beforeEraseAll);
    return;
  }
  undo_.clear();
  RunWantedCommit();
}

// Restores the snapshot first, if there is one, and then undoes single writes back to the start of
// the batch.
void KeyValueDatabase::RollbackBatch() {
  if (batchDepth_ == 0) {
    log::Error("{}: RollbackBatch without a batch", logLabel_);
    return;
  }
  --batchDepth_;
  BatchMark mark = std::move(batchMarks_.back());
  batchMarks_.pop_back();
  // For example, a batch starts at 2 undo entries, clears at 5 and ends at 8. The list is cut to
  // max(2, min(8, 5)) = 5, the snapshot brings back the state at the clearing, and the loop below
  // undoes entries 5, 4 and 3.
  if (mark.beforeEraseAll) {
    // What came after the clearing goes with it; what came before is undone from the state the clearing saw.
    undo_.resize(std::max(mark.undoSize, std::min(undo_.size(), mark.beforeEraseAll->undoSize)));
    memory_ = std::move(mark.beforeEraseAll->memory);
    dirty_ = std::move(mark.beforeEraseAll->dirty);
    setAside_ = std::move(mark.beforeEraseAll->setAside);
    clearAll_ = mark.beforeEraseAll->clearAll;
  }
  // Newest first, so each key ends as it was before its first change in the batch.
  while (undo_.size() > mark.undoSize) {
    Undo& undo = undo_.back();
    if (undo.before)
      memory_.insert_or_assign(undo.key, std::move(*undo.before));
    else
      memory_.erase(undo.key);
    // A key that was dirty before the batch stays so: its restored value still differs from the
    // file.
    if (!undo.wasDirty) dirty_.erase(undo.key);
    if (undo.wasSetAside)
      setAside_.insert(undo.key);
    else
      setAside_.erase(undo.key);
    undo_.pop_back();
  }
  // Rows are only ever appended, so cutting the queue to its old length drops just this batch's
  // rows. The min keeps resize from growing it with blank ones.
  damagedQueue_.resize(std::min(damagedQueue_.size(), mark.damagedSize));
  // A Commit asked for during the batch still runs after a rollback, because changes from before
  // the batch may be waiting for it.
  if (batchDepth_ == 0) RunWantedCommit();
}

// The flags are taken down before the Commit, so one request leads to one try. One urgent request
// during the batch makes the whole Commit urgent.
void KeyValueDatabase::RunWantedCommit() {
  if (!commitWanted_) return;
  commitWanted_ = false;
  const bool urgent = urgentCommitWanted_;
  urgentCommitWanted_ = false;
  Commit(urgent);
}

// The order matters: entries are cleared first, so that the dirty keys written afterwards survive.
// Once a step fails, written stays false and the rest is skipped. The error text is read before
// the rollback, which would replace it.
bool KeyValueDatabase::WriteAll(std::string& reason) {
  Connection& connection = *connection_;
  bool written = connection.Run(connection.begin);
  if (written && clearAll_) written = connection.Run(connection.eraseAll);
  for (auto it = damagedQueue_.begin(); written && it != damagedQueue_.end(); ++it)
    written = connection.WriteDamaged(*it);
  // Every dirty key is either written with its present value or, when memory no longer has it,
  // deleted.
  for (auto it = dirty_.begin(); written && it != dirty_.end(); ++it) {
    const auto found = memory_.find(*it);
    written = connection.Write(*it, found == memory_.end() ? nullptr : &found->second);
  }
  if (written) written = connection.Run(connection.commit);
  if (written) return true;
  reason = connection.LastError();
  // If BEGIN itself failed there is no transaction to roll back; the rollback's own result is
  // ignored.
  connection.Run(connection.rollback);
  return false;
}

bool KeyValueDatabase::Commit(bool urgent) {
  // False here means postponed, not failed: the request is remembered and runs when the outermost
  // batch closes.
  if (batchDepth_ > 0) {
    commitWanted_ = true;
    urgentCommitWanted_ = urgentCommitWanted_ || urgent;
    return false;
  }
  // Tested before the state, so even an unavailable database reports success while it has nothing
  // to save.
  if (!HasUnsavedChanges()) return true;
  if (state_ == State::Unavailable) return false;
  const auto now = std::chrono::steady_clock::now();
  if (!urgent && now < retryAt_) return false;
  std::string reason;
  // The notes of what changed are dropped only after COMMIT has succeeded. setAside_ is kept,
  // because those values are now in the damaged table and need no second copy.
  if (EnsureWritable(reason) && WriteAll(reason)) {
    if (failedCommits_ > 0) log::Info("{}: {} can be written again; every change is saved", logLabel_, file_.string());
    failedCommits_ = 0;
    dirty_.clear();
    damagedQueue_.clear();
    clearAll_ = false;
    return true;
  }
  // Only the first failure of a run of them is logged: a full disk would otherwise log at every retry.
  if (failedCommits_ == 0) LogCommitFailure(reason);
  ++failedCommits_;
  // The wait doubles with each failure in a row: 100, 200, 400, 800, 1600, 3200 ms, and from the
  // seventh on 6400 cut to 5000. Capping the shift at 6 keeps it from overflowing in a long run of
  // failures.
  const auto wait = std::min<std::chrono::steady_clock::duration>(
      kLongestRetryWait, kFirstRetryWait * (1 << std::min(failedCommits_ - 1, 6)));
  retryAt_ = now + wait;
  return false;
}

void KeyValueDatabase::LogCommitFailure(const std::string& reason) const {
  log::Error("{}: could not write {} change(s) to {} ({}); they are kept in memory and written again later", logLabel_,
             UnsavedCount(), file_.string(), reason);
}

// The pointer leads into a map node, which stays put while other keys are written. EraseAll and
// CloseAndForget drop every node, so they end its use as well.
const StoredValue* KeyValueDatabase::Find(std::string_view key) const {
  const auto found = memory_.find(key);
  return found == memory_.end() ? nullptr : &found->second;
}

bool KeyValueDatabase::Contains(std::string_view key) const { return memory_.contains(key); }

// Returns copies, so a caller may write or erase keys while going through the list.
std::vector<std::string> KeyValueDatabase::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(memory_.size());
  for (const auto& [key, value] : memory_) keys.push_back(key);
  return keys;
}

// Each step relies on those before it: the page size is set before WAL mode fixes it, the check
// runs before the schema is touched, and the statements need the migrated tables. A failing return
// destroys the connection, so the file is closed before OpenAtStart tries to move it.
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
    // Stops after three problems, enough for a log line. The braces matter: the statement is still
    // on its row, and SQLite refuses to switch to WAL while another statement is reading.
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
  // In WAL mode this syncs at checkpoints and not at every commit: a power cut may lose the latest
  // commits but does not corrupt the file.
  resultCode = ExecuteSql(database, "PRAGMA synchronous = NORMAL", message);
  if (resultCode != SQLITE_OK) {
    failure = {message, IsDamage(resultCode)};
    return nullptr;
  }
  const MigrationResult migration = MigrateSchema(database, schema);
  // The file is sound but is marked as damaged so that it gets moved aside, under the label
  // "newer" in place of "corrupt".
  if (migration.outcome == MigrationResult::Outcome::NewerThanKnown) {
    failure = {"written by a newer version (schema " + std::to_string(migration.foundVersion) + ")", true, "newer"};
    return nullptr;
  }
  // Only damage or tables of another shape send the file aside. A full disk gives SQLITE_FULL,
  // which is neither, so the save stays in place and can still be read.
  if (migration.outcome == MigrationResult::Outcome::Failed) {
    failure = {"schema update failed: " + migration.message,
               IsDamage(migration.resultCode) || IsForeignShape(migration.resultCode)};
    return nullptr;
  }
  // Preparing compiles each statement against the real tables, so a missing table or column shows
  // up here and not at the first write.
  resultCode = connection->Prepare();
  if (resultCode != SQLITE_OK) {
    failure = {"unexpected tables: " + LastSqliteError(database), IsDamage(resultCode) || IsForeignShape(resultCode)};
    return nullptr;
  }
  // Started last, when no later step can fail and the schema is in place.
  connection->checkpointer = std::make_unique<WalCheckpointer>(database, file);
  return connection;
}

}  // namespace gf
