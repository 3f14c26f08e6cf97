#include "engine/store/wal_checkpointer.h"

#include "engine/core/log.h"

namespace gf {

WalCheckpointer::WalCheckpointer(sqlite3* writer, const std::filesystem::path& file)
    : writer_(writer), file_(file.string()) {
  if (sqlite3_threadsafe() == 0) return;  // a build without locks: connections must stay on one thread
  int resultCode = SQLITE_OK;
  std::string message;
  own_ = OpenSqliteFile(file, resultCode, message);
  if (!own_) return;
  // Until a connection has read the file it does not know the file is in WAL mode, and a checkpoint through it
  // would quietly do nothing.
  if (ExecuteSql(own_.get(), "PRAGMA journal_mode = WAL", message) != SQLITE_OK) {
    own_.reset();
    return;
  }
  // A checkpoint the writer holds up briefly (it is appending) is tried again at the next request.
  sqlite3_busy_timeout(own_.get(), 0);
  thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
  sqlite3_wal_hook(writer_, &WalCheckpointer::OnCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
  if (!Running()) return;
  // From here on the writer checkpoints for itself again, as SQLite does when it closes the last connection.
  sqlite3_wal_autocheckpoint(writer_, kPagesBeforeCheckpoint);
  thread_.request_stop();
  thread_.join();
}

int WalCheckpointer::OnCommit(void* self, sqlite3* connection, const char* database, int pages) {
  auto& checkpointer = *static_cast<WalCheckpointer*>(self);
  if (const int failure = checkpointer.lastFailure_.exchange(SQLITE_OK); failure != SQLITE_OK) {
    // The journal keeps every write meanwhile; the next checkpoint copies it all.
    log::Error("WalCheckpointer: a checkpoint of {} failed ({})", checkpointer.file_, sqlite3_errstr(failure));
  }
  if (pages >= kPagesBeforeWriterCatchesUp) {
    // Busy while the thread's own checkpoint runs: the next commit tries again.
    sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (pages >= kPagesBeforeCheckpoint) {
    checkpointer.Request();
  }
  return SQLITE_OK;
}

void WalCheckpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    if (requested_) return;
    requested_ = true;
  }
  wake_.notify_one();
}

bool WalCheckpointer::Idle() {
  std::lock_guard lock(mutex_);
  return !requested_ && !checkpointing_;
}

void WalCheckpointer::Run(std::stop_token stop) {
  while (true) {
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return requested_; })) return;
      requested_ = false;
      checkpointing_ = true;
    }
    const int resultCode = sqlite3_wal_checkpoint_v2(own_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (resultCode == SQLITE_OK)
      ++completed_;
    else if ((resultCode & 0xff) != SQLITE_BUSY)  // busy: another checkpoint ran; the next request tries again
      lastFailure_ = resultCode;
    std::lock_guard lock(mutex_);
    checkpointing_ = false;
  }
}

}  // namespace gf
