#pragma once

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/store/sqlite_handles.h"

namespace gf {

// Copies a WAL database's journal back into its file on a thread of its own, instead of inside whichever write
// fills the journal. The game writes on every change, several times a frame; SQLite's own checkpoint, run by
// the write that crosses its threshold, syncs the file to disk and stalled that frame by 4 to 90 ms.
//
// Writes stay as durable as before: each commit is in the journal when the write returns. A passive checkpoint
// never blocks the writer, and the writer starts the journal over once everything in it has been copied. Writes
// that never pause (the headless game commits thousands of times a second) land inside every checkpoint the
// thread runs, so it never copies everything; past a hard limit the writer copies the journal itself, once.
//
// Attach makes the writer's connection hand its checkpoints over; it is a no-op (SQLite checkpoints as usual)
// when the second connection cannot be opened. The checkpointer must be destroyed before the writer's connection
// closes; its destructor finishes the checkpoint under way and joins the thread.
class WalCheckpointer {
 public:
  // Pages in the journal from which a checkpoint is asked for (SQLite's own default threshold).
  static constexpr int kPagesBeforeCheckpoint = 1000;
  // Pages in the journal from which the writer checkpoints in its own commit: the thread has fallen behind.
  static constexpr int kPagesBeforeWriterCatchesUp = 4 * kPagesBeforeCheckpoint;

  WalCheckpointer(sqlite3* writer, const std::filesystem::path& file);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // True when checkpoints run on the thread; false when SQLite keeps running them in the writes.
  bool Running() const { return thread_.joinable(); }
  // Checkpoints finished on the thread so far.
  int Completed() const { return completed_.load(); }
  // True when no checkpoint is asked for or under way.
  bool Idle();

 private:
  static int OnCommit(void* self, sqlite3* connection, const char* database, int pages);
  void Request();
  void Run(std::stop_token stop);

  sqlite3* writer_;
  std::string file_;
  SqliteConnection own_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  bool requested_ = false;
  bool checkpointing_ = false;
  std::atomic<int> completed_ = 0;
  std::atomic<int> lastFailure_ = SQLITE_OK;  // reported by the writer's thread, which may log
  std::jthread thread_;                       // last: it stops and joins before the members it uses go
};

}  // namespace gf
