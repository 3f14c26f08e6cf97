// The save store facing damaged files and failing disks. Every fault here is a real one: real garbage files,
// really damaged pages, a folder the kernel refuses to write to, a file size limit the kernel enforces.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <csignal>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "engine/store/store_test_support.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

using test::RawDatabase;
using test::TempFolder;

// save.db.<reason>-YYYYmmdd-HHMMSS (std::regex trips g++ 12's uninitialised-use warning under the sanitizers).
bool IsAsideName(const std::string& name, const std::string& reason) {
  const std::string prefix = "save.db." + reason + "-";
  if (!name.starts_with(prefix) || name.size() != prefix.size() + 15) return false;
  const std::string stamp = name.substr(prefix.size());
  for (size_t i = 0; i < stamp.size(); ++i) {
    if (i == 8 ? stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
  }
  return true;
}

class SaveStoreFaultTest : public ::testing::Test {
 protected:
  std::filesystem::path SaveFolder() const { return temp_ / "gloopfall"; }
  std::filesystem::path SaveFile() const { return SaveFolder() / "save.db"; }

  // The one file moved aside with the given reason, checked against the naming rule.
  std::filesystem::path AsideFile(const std::string& reason) const {
    std::vector<std::string> aside;
    for (const auto& name : test::FilesStartingWith(SaveFolder(), "save.db.")) {
      if (!name.ends_with("-wal") && !name.ends_with("-shm")) aside.push_back(name);
    }
    EXPECT_EQ(aside.size(), 1u);
    if (aside.empty()) return {};
    EXPECT_TRUE(IsAsideName(aside[0], reason)) << aside[0];
    return SaveFolder() / aside[0];
  }

  // The store is usable for saving and loading after a fault was handled.
  static void ExpectWorking(SaveStore& store) {
    EXPECT_TRUE(store.Database().IsOpen());
    EXPECT_TRUE(store.SaveInt("wave", 2));
    EXPECT_EQ(store.LoadInt("wave"), 2);
  }

  TempFolder temp_;
};

TEST_F(SaveStoreFaultTest, AFileThatIsNotSqliteIsMovedAsideAndAFreshStoreStarts) {
  std::filesystem::create_directories(SaveFolder());
  std::string garbage;
  for (int i = 0; i < 200; ++i) garbage += "this is not a database ";
  test::WriteFile(SaveFile(), garbage);

  log::Capture capture;
  SaveStore store(SaveFolder());
  EXPECT_TRUE(store.Keys().empty());
  ExpectWorking(store);
  const auto aside = AsideFile("corrupt");
  EXPECT_EQ(test::ReadFile(aside), garbage);  // kept, byte for byte
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
  EXPECT_TRUE(capture.Contains("moved it aside to " + aside.string() + " and started a fresh one"));
}

TEST_F(SaveStoreFaultTest, AFileThatFailsTheIntegrityCheckIsMovedAsideWithItsContent) {
  {
    SaveStore store(SaveFolder());
    const std::string filler(300, 'f');
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(store.SaveString("key" + std::to_string(i), filler));
  }  // closing the last connection folds the journal into save.db
  ASSERT_FALSE(std::filesystem::exists(SaveFolder() / "save.db-wal"));
  {
    // Scribble over a few b-tree pages in the middle of the file, as a torn write or bad flash might.
    std::fstream file(SaveFile(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4096 * 5);
    const std::string scribble(4096 * 3, '\xab');
    file.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
  }
  const std::string damaged = test::ReadFile(SaveFile());

  log::Capture capture;
  SaveStore store(SaveFolder());
  EXPECT_TRUE(store.Keys().empty());
  ExpectWorking(store);
  const auto aside = AsideFile("corrupt");
  EXPECT_EQ(test::ReadFile(aside), damaged);
  EXPECT_NE(RawDatabase(aside, SQLITE_OPEN_READONLY).IntegrityCheck(), "ok");  // the premise of this test
  EXPECT_TRUE(capture.Contains("could not be used"));
}

TEST_F(SaveStoreFaultTest, ASqliteFileOfAnotherShapeIsMovedAside) {
  std::filesystem::create_directories(SaveFolder());
  {
    RawDatabase other(SaveFile(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_EQ(other.Execute("CREATE TABLE entries(a, b); INSERT INTO entries VALUES(1, 2)"), SQLITE_OK);
  }
  SaveStore store(SaveFolder());
  ExpectWorking(store);
  EXPECT_EQ(RawDatabase(AsideFile("corrupt")).Column("SELECT b FROM entries"), std::vector<std::string>{"2"});
}

TEST_F(SaveStoreFaultTest, AFileFromANewerVersionIsKeptAsideUntouched) {
  {
    SaveStore store(SaveFolder());
    ASSERT_TRUE(store.SaveInt("wave", 40));
  }
  ASSERT_EQ(RawDatabase(SaveFile()).Execute("UPDATE meta SET value = 99 WHERE key = 'schemaVersion'"), SQLITE_OK);

  log::Capture capture;
  SaveStore store(SaveFolder());
  EXPECT_FALSE(store.HasKey("wave"));
  ExpectWorking(store);
  RawDatabase aside(AsideFile("newer"));
  EXPECT_EQ(aside.Column("SELECT value FROM meta"), std::vector<std::string>{"99"});
  EXPECT_EQ(aside.Column("SELECT count(*) FROM entries WHERE key = 'wave'"), std::vector<std::string>{"1"});
  EXPECT_TRUE(capture.Contains("written by a newer version (schema 99)"));
}

// When there is nowhere to write, the game still runs: commits fail, reads see this session's values, and
// nothing at the place of the file is moved or replaced.
TEST_F(SaveStoreFaultTest, AnUnopenableFileLeavesTheGameRunningOnMemory) {
  std::filesystem::create_directories(SaveFile());  // a folder where the file should be
  log::Capture capture;
  SaveStore store(SaveFolder());
  EXPECT_FALSE(store.Database().IsOpen());
  EXPECT_TRUE(capture.Contains("cannot open"));
  EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
  EXPECT_TRUE(test::FilesStartingWith(SaveFolder(), "save.db.").empty());

  store.SaveInt("wave", 3);
  store.SaveBool("firstRun", true);
  store.DeleteKey("firstRun");
  EXPECT_FALSE(store.Commit(true));
  EXPECT_TRUE(store.SavingFails());
  EXPECT_EQ(store.UnsavedCount(), 2u);
  EXPECT_EQ(store.LoadInt("wave"), 3);
  EXPECT_FALSE(store.HasKey("firstRun"));
  for (const auto& line : capture.Lines()) EXPECT_EQ(line.level, log::Level::Error);
}

TEST_F(SaveStoreFaultTest, ASaveFolderThatCannotBeCreatedLeavesTheGameRunningOnMemory) {
  test::WriteFile(temp_ / "blocker", "a file, not a folder");
  log::Capture capture;
  SaveStore store(temp_ / "blocker" / "gloopfall");
  EXPECT_FALSE(store.Database().IsOpen());
  store.SaveInt("wave", 3);
  EXPECT_FALSE(store.Commit(true));
  EXPECT_TRUE(store.SavingFails());
  EXPECT_EQ(store.LoadInt("wave"), 3);
  EXPECT_TRUE(capture.Contains("Could not create the save folder"));
}

// Makes a folder and some of its files unwritable even for root: the immutable attribute (chattr +i) is
// enforced by the kernel for every user. Without root (or on a file system without the attribute) the folder
// and files lose their write permission instead, which stops opening files for writing but not writes through
// files that are already open. Everything is made writable again at the end of scope.
class ReadOnlyFiles {
 public:
  explicit ReadOnlyFiles(std::vector<std::filesystem::path> paths) : paths_(std::move(paths)) {
    immutable_ = ::geteuid() == 0 &&
                 std::all_of(paths_.begin(), paths_.end(), [](const auto& p) { return SetImmutable(p, true); });
    if (!immutable_) {
      for (const auto& path : paths_) {
        SetImmutable(path, false);
        std::filesystem::permissions(path,
                                     std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
      }
    }
  }
  ~ReadOnlyFiles() { Release(); }
  ReadOnlyFiles(const ReadOnlyFiles&) = delete;
  ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

  // True when even writes through already open files fail.
  bool StopsOpenFiles() const { return immutable_; }
  // True when creating a file in the first path (a folder) really fails for this process.
  bool StopsNewFiles() const {
    const auto probe = paths_.front() / "probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }
  void Release() {
    for (const auto& path : paths_) {
      if (immutable_) SetImmutable(path, false);
      std::error_code ignored;
      std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                   ignored);
    }
    paths_.clear();
  }

 private:
  static bool SetImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::vector<std::filesystem::path> paths_;
  bool immutable_ = false;
};

TEST_F(SaveStoreFaultTest, AFolderThatTurnsReadOnlyMakesCommitsFailUntilItIsWritableAgain) {
  SaveStore store(SaveFolder());
  store.SaveInt("wave", 1);
  ASSERT_TRUE(store.Commit());
  {
    // The shared-memory index stays writable: SQLite maps it into memory, where a refused write is a crash
    // (SIGBUS) no program could handle; a read-only folder does not take away a file's existing mapping either.
    ReadOnlyFiles readOnly({SaveFolder(), SaveFile(), SaveFolder() / "save.db-wal"});
    if (!readOnly.StopsOpenFiles() || !readOnly.StopsNewFiles()) {
      GTEST_SKIP() << "needs root and a file system with the immutable attribute to refuse writes to open files";
    }
    log::Capture capture;
    store.SaveInt("wave", 2);
    store.SaveBool("firstRun", true);
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.SavingFails());
    // Until the wait after a failure is over, a frame's commit does not try again; an urgent one does.
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.Commit(true));
    EXPECT_EQ(store.LoadInt("wave"), 2);  // the running game sees what it saved
    EXPECT_EQ(store.LoadBool("firstRun"), true);
    EXPECT_EQ(store.UnsavedCount(), 2u);
    // A run of failures is logged once, not at every retry.
    EXPECT_EQ(capture.Count("SaveStore: could not write 2 change(s)"), 1u);
    EXPECT_TRUE(capture.Contains("they are kept in memory and written again later"));
  }
  // The next commit writes everything that was kept, and a restart finds all of it.
  store.SaveInt("score", 7);
  ASSERT_TRUE(store.Commit(true));
  EXPECT_FALSE(store.SavingFails());
  EXPECT_FALSE(store.Database().HasUnsavedChanges());
  const SaveStore restarted(SaveFolder());
  EXPECT_EQ(restarted.LoadInt("wave"), 2);
  EXPECT_EQ(restarted.LoadBool("firstRun"), true);
  EXPECT_EQ(restarted.LoadInt("score"), 7);
  EXPECT_EQ(RawDatabase(SaveFile()).IntegrityCheck(), "ok");
}

// The player sees their own game with a notice, never a fresh game over it, and its changes reach the save
// once the folder can be written again.
TEST_F(SaveStoreFaultTest, AFolderThatIsReadOnlyAtStartIsStillReadAndWrittenOnceItCanBe) {
  {
    SaveStore store(SaveFolder());
    store.SaveInt("wave", 30);
    store.SaveString("currentTheme", "Night");
  }
  ReadOnlyFiles readOnly({SaveFolder(), SaveFile()});
  if (!readOnly.StopsNewFiles()) GTEST_SKIP() << "this process can write to any folder";
  {
    log::Capture capture;
    SaveStore store(SaveFolder());
    EXPECT_FALSE(store.Database().IsOpen());
    EXPECT_TRUE(capture.Contains("the save is read and changes are kept in memory until it can be written"));
    EXPECT_EQ(store.LoadInt("wave"), 30);
    EXPECT_EQ(store.LoadString("currentTheme"), "Night");
    store.SaveInt("wave", 31);
    EXPECT_FALSE(store.Commit(true));
    EXPECT_TRUE(store.SavingFails());
    EXPECT_EQ(SaveStore(SaveFolder()).LoadInt("wave"), 30);
    readOnly.Release();
    EXPECT_TRUE(store.Commit(true));
  }
  const SaveStore restarted(SaveFolder());
  EXPECT_EQ(restarted.LoadInt("wave"), 31);
  EXPECT_EQ(restarted.LoadString("currentTheme"), "Night");
}

// A file size limit (RLIMIT_FSIZE) makes the kernel refuse to grow files, for root too: the same failure a full
// disk gives. Only the soft limit is lowered, so it can be raised again; the signal it raises is ignored.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Active() const { return active_; }
  void Lift() {
    if (!active_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
    active_ = false;
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
  bool active_ = false;
};

TEST_F(SaveStoreFaultTest, AFullDiskMakesCommitsFailAndTheNextCommitAfterwardSavesEverything) {
  SaveStore store(SaveFolder());
  store.SaveInt("wave", 1);
  ASSERT_TRUE(store.Commit());
  // No file may grow: the limit is the size of the largest file written through write(). The WAL index is
  // mapped memory, and larger than the rest of a small save, so it does not count.
  uintmax_t largest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SaveFolder()))
    if (!entry.path().string().ends_with("-shm")) largest = std::max(largest, entry.file_size());
  const std::string board(256 * 1024, 'b');  // far more than any file may grow under the limit
  {
    FileSizeLimit limit(largest);
    ASSERT_TRUE(limit.Active());
    log::Capture capture;
    store.SaveString("savedShapes", board);
    store.SaveInt("wave", 2);
    store.DeleteAll();
    store.SaveInt("score", 3);
    EXPECT_FALSE(store.Commit(true));
    EXPECT_EQ(capture.Count("SaveStore: could not write"), 1u);
    EXPECT_TRUE(capture.Contains("(database or disk is full)") || capture.Contains("(disk I/O error)"));
    // What the game reads is what it last saved, the clearing included.
    EXPECT_FALSE(store.HasKey("savedShapes"));
    EXPECT_FALSE(store.HasKey("wave"));
    EXPECT_EQ(store.LoadInt("score"), 3);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"score"});
    // The file on disk still holds the last state that was written completely.
    EXPECT_EQ(SaveStore(SaveFolder()).LoadInt("wave"), 1);
    store.SaveString("savedShapes", board);
    EXPECT_FALSE(store.Commit(true));
  }
  store.SaveInt("wave", 4);
  ASSERT_TRUE(store.Commit(true));
  const SaveStore restarted(SaveFolder());
  EXPECT_EQ(restarted.Keys(), (std::vector<std::string>{"savedShapes", "score", "wave"}));
  EXPECT_EQ(restarted.LoadString("savedShapes"), board);
  EXPECT_EQ(restarted.LoadInt("wave"), 4);
  EXPECT_EQ(RawDatabase(SaveFile()).IntegrityCheck(), "ok");
}

TEST_F(SaveStoreFaultTest, DeletingTheSaveFolderForgetsValuesThatCouldNotBeWritten) {
  SaveStore store(SaveFolder());
  store.SaveInt("wave", 1);
  ASSERT_TRUE(store.Commit());
  {
    FileSizeLimit limit(std::filesystem::file_size(SaveFile()));
    ASSERT_TRUE(limit.Active());
    store.SaveString("savedShapes", std::string(256 * 1024, 'b'));
    ASSERT_FALSE(store.Commit(true));
  }
  ASSERT_TRUE(store.Database().HasUnsavedChanges());
  ASSERT_TRUE(store.DeleteSaveFolder());
  EXPECT_FALSE(store.HasKey("savedShapes"));
  store.SaveInt("score", 1);
  ASSERT_TRUE(store.Commit(true));
  EXPECT_EQ(SaveStore(SaveFolder()).Keys(), std::vector<std::string>{"score"});
}

}  // namespace
}  // namespace gf
