// Kills a process that is saving, at random moments, and checks that every save it had seen return is on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "engine/store/save_store.h"
#include "engine/store/sqlite_handles.h"
#include "engine/store/store_test_support.h"
#include "game/board/shape_controller.h"
#include "game/persistence/shape_save_type.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

constexpr int kKills = 60;
constexpr int kBoardSize = 40;
constexpr std::string_view kCounterKey = "crashTestCounter";

// One message of the writer: the value of a commit that had returned true. Eight bytes, so each write to the
// pipe is atomic.
struct Report {
  int32_t kind;  // 'c': a commit of the counter and the board
  int32_t value;
};

std::vector<ShapeSaveObject> Board(int32_t rank) {
  std::vector<ShapeSaveObject> board;
  for (int i = 0; i < kBoardSize; ++i) board.push_back({{static_cast<float>(i % 8), static_cast<float>(i / 8)}, rank});
  return board;
}

// The child: saves a rising counter and a whole board of that rank, one commit for both, again and again,
// reporting each commit after it returned.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int reportPipe) {
  SaveStore store(folder);
  int32_t counter = store.LoadInt(kCounterKey).value_or(0);
  while (true) {
    ++counter;
    store.SaveInt(kCounterKey, counter);
    store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, Board(counter));
    if (store.Commit(true)) {
      const Report report{'c', counter};
      if (::write(reportPipe, &report, sizeof report) != sizeof report) ::_exit(3);
    }
  }
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  int resultCode = SQLITE_OK;
  std::string message;
  SqliteConnection connection = OpenSqliteFile(file, resultCode, message);
  if (!connection) return "cannot open: " + message;
  SqliteStatement check(connection.get(), "PRAGMA integrity_check", resultCode);
  if (resultCode != SQLITE_OK || check.Step() != SQLITE_ROW) return LastSqliteError(connection.get());
  return std::string(check.ColumnText(0));
}

TEST(SaveStoreCrash, EveryCommitThatReturnedSurvivesAKillAtARandomMomentInOnePiece) {
  test::TempFolder temp;
  const auto folder = temp.Path() / "gloopfall";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 30'000);

  int32_t lastCounter = 0;    // the highest value the writers reported as committed, over all runs
  int32_t storedCounter = 0;  // what the file held after the previous kill: where the next writer starts
  int reportsSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      RunWriter(folder, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own: " << status;

    // Whatever the writer reported before it died is still in the pipe.
    Report report{};
    while (::read(pipeEnds[0], &report, sizeof report) == sizeof report) {
      ++reportsSeen;
      lastCounter = report.value;
    }
    ::close(pipeEnds[0]);

    SCOPED_TRACE("after kill " + std::to_string(kill));
    if (!std::filesystem::exists(folder / "save.db")) continue;  // killed before it created the file
    ASSERT_EQ(IntegrityCheck(folder / "save.db"), "ok");
    const SaveStore store(folder);
    ASSERT_TRUE(store.Database().IsOpen());
    ASSERT_TRUE(test::FilesStartingWith(folder, "save.db.").empty()) << "the store moved its file aside";
    // Every reported write must be there. The write in flight at the kill may or may not have landed, and so may
    // one that landed but was not reported yet, which is where the next writer then carries on counting: no value
    // can be above the one after the highest the writer started from or reported.
    const int32_t highestPossible = std::max(storedCounter, lastCounter) + 1;
    const int32_t counter = store.LoadInt(kCounterKey).value_or(0);
    EXPECT_GE(counter, lastCounter);
    EXPECT_GE(counter, storedCounter);
    EXPECT_LE(counter, highestPossible);
    storedCounter = counter;
    if (counter > 0) {
      const auto board = store.LoadArray<ShapeSaveType>("savedShapes");
      ASSERT_TRUE(board);
      EXPECT_EQ(*board, Board(counter)) << "the counter and the board of one commit must read back together";
    }
  }
  // The kills have to land while the writer is busy saving, or this test proves nothing.
  RecordProperty("reports", reportsSeen);
  RecordProperty("lastCounter", lastCounter);
  EXPECT_GT(reportsSeen, kKills * 10);
}

}  // namespace
}  // namespace gf
