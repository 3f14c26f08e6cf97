#include "engine/store/wal_checkpointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/store/sqlite_handles.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// A WAL file with one table, and a writer that commits one small row at a time, as the game's store does.
class WalCheckpointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int resultCode = SQLITE_OK;
    std::string message;
    writer_ = OpenSqliteFile(File(), resultCode, message);
    ASSERT_TRUE(writer_) << message;
    // As the game's store does: while the thread's checkpoint reads the journal's header it may hold the write
    // lock for a moment, and a writer that does not wait for it fails.
    sqlite3_busy_timeout(writer_.get(), 2000);
    for (const char* sql : {"PRAGMA page_size = 1024", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL",
                            "CREATE TABLE entries(key TEXT PRIMARY KEY, value INTEGER)"})
      ASSERT_EQ(ExecuteSql(writer_.get(), sql, message), SQLITE_OK) << sql << ": " << message;
    upsert_ = SqliteStatement(
        writer_.get(), "INSERT INTO entries VALUES('n', ?1) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        resultCode);
    ASSERT_EQ(resultCode, SQLITE_OK);
  }

  std::filesystem::path File() const { return folder_.Path() / "save.db"; }

  // Enough commits to fill the journal past the checkpoint threshold.
  static constexpr int kCommitsMoreThanAJournal = WalCheckpointer::kPagesBeforeCheckpoint + 200;
  // A commit of one row appends one 1 KB page and its 24-byte frame header.
  static constexpr std::uintmax_t kBytesPerCommit = 1048;

  void WriteMoreThanAJournal(int from) {
    for (int i = from; i < from + kCommitsMoreThanAJournal; ++i) {
      SqliteStatement::Use use(upsert_);
      upsert_.BindInt64(1, i);
      ASSERT_EQ(upsert_.Step(), SQLITE_DONE);
    }
  }

  // What the database file itself holds, ignoring the journal: only what a checkpoint has copied there.
  std::optional<int64_t> ValueInTheFileItself() const {
    const std::string uri = "file:" + File().string() + "?immutable=1";
    sqlite3* raw = nullptr;
    sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteConnection reader(raw);
    int resultCode = SQLITE_OK;
    SqliteStatement select(reader.get(), "SELECT value FROM entries WHERE key = 'n'", resultCode);
    if (resultCode != SQLITE_OK || select.Step() != SQLITE_ROW) return std::nullopt;
    return select.ColumnInt64(0);
  }

  // Until the writes' last checkpoint is done: the file alone is whole only between checkpoints.
  static bool WaitUntilIdle(WalCheckpointer& checkpointer) {
    for (int i = 0; i < 1000 && !(checkpointer.Completed() >= 1 && checkpointer.Idle()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return checkpointer.Completed() >= 1 && checkpointer.Idle();
  }

  test::TempFolder folder_;
  SqliteConnection writer_;
  SqliteStatement upsert_;
};

TEST_F(WalCheckpointerTest, AFullJournalIsCopiedIntoTheFileByItsOwnThread) {
  WalCheckpointer checkpointer(writer_.get(), File());
  ASSERT_TRUE(checkpointer.Running());
  WriteMoreThanAJournal(0);
  ASSERT_TRUE(WaitUntilIdle(checkpointer));
  const std::optional<int64_t> copied = ValueInTheFileItself();
  ASSERT_TRUE(copied.has_value()) << "nothing reached the file: the journal was never checkpointed";
  EXPECT_GE(*copied, WalCheckpointer::kPagesBeforeCheckpoint - 10);
}

TEST_F(WalCheckpointerTest, OnceItIsGoneTheWriterCheckpointsForItselfAgain) {
  std::optional<WalCheckpointer> checkpointer;
  checkpointer.emplace(writer_.get(), File());
  checkpointer.reset();
  WriteMoreThanAJournal(5000);
  const std::optional<int64_t> copied = ValueInTheFileItself();
  ASSERT_TRUE(copied.has_value());
  EXPECT_GE(*copied, 5000 + WalCheckpointer::kPagesBeforeCheckpoint - 10);
}

// A writer that never pauses (the headless game commits thousands of times a second) lands a commit in
// every checkpoint the thread runs, so the journal is never copied whole and never started over.
TEST_F(WalCheckpointerTest, AJournalFilledFasterThanTheThreadCopiesItStaysBounded) {
  WalCheckpointer checkpointer(writer_.get(), File());
  ASSERT_TRUE(checkpointer.Running());
  constexpr int kRounds = 40;
  std::uintmax_t largest = 0;
  for (int round = 0; round < kRounds; ++round) {
    WriteMoreThanAJournal(round * 2000);
    largest = std::max(largest, std::filesystem::file_size(File().string() + "-wal"));
  }
  // A journal never started over keeps every commit: 50 MB here. Started over, it stays near the writer's limit of
  // 4.2 MB, passing it by whatever is committed while the thread's checkpoint holds the journal; on a loaded machine
  // that reached 9 MB. The bound is a third of everything written.
  const std::uintmax_t written = std::uintmax_t{kRounds} * kCommitsMoreThanAJournal * kBytesPerCommit;
  EXPECT_LT(largest, written / 3) << "the journal grew to " << largest << " bytes";
}

}  // namespace
}  // namespace gf
