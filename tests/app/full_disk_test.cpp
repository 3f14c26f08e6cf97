// The built game on a disk that fills up while a script buys, merges, moves, swaps and sells: the run says so and
// exits 1, and the next start, on the full disk and again once it has room, shows the last fully saved state,
// one of the states between whole actions. The disk is a small tmpfs in a mount namespace of this test process's
// own, so nothing outside it sees the mount; where that is not permitted the test is skipped.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "action_script.h"
#include "support/game_process.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

struct DiskCase {
  std::string name;
  uintmax_t roomLeft;    // bytes free once the prepared save is on the disk
  bool firstActionsFit;  // whether the first actions' commits fit in them
};
void PrintTo(const DiskCase& disk, std::ostream* out) { *out << disk.name; }

// A tmpfs mounted over a folder for the object's lifetime.
class SmallDisk {
 public:
  // Mounts it, or says why it cannot be.
  static std::optional<std::string> MountOver(const std::filesystem::path& folder, std::optional<SmallDisk>& disk) {
    // A mount namespace of this process's own, its mounts private, so the tmpfs never shows outside it.
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("making the mounts private: ") + std::strerror(errno);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
      return std::string("mount -t tmpfs: ") + std::strerror(errno);
    disk.emplace(folder);
    return std::nullopt;
  }
  explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~SmallDisk() { ::umount2(folder_.c_str(), MNT_DETACH); }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Takes all the free space but `room` bytes with a file of its own.
  void Fill(uintmax_t room) const {
    const uintmax_t available = std::filesystem::space(folder_).available;
    ASSERT_GT(available, room);
    test::WriteFile(Filler(), std::string(available - room, 'x'));
  }
  void Empty() const { std::filesystem::remove(Filler()); }

 private:
  std::filesystem::path Filler() const { return folder_ / "filler"; }

  std::filesystem::path folder_;
};

class FullDisk : public ::testing::TestWithParam<DiskCase> {};

TEST_P(FullDisk, TheRunExitsOneAndTheNextStartShowsTheLastFullySavedState) {
  test::TempFolder work;
  const test::ActionScript script(work.Path());
  const std::vector<test::PlayerState> states = script.StatesBetweenActions();
  ASSERT_FALSE(states.empty());

  const std::filesystem::path attempt = script.Attempt("full", test::kWholeActions.size());
  std::optional<SmallDisk> disk;
  if (auto refused = SmallDisk::MountOver(test::ActionScript::Saves(attempt), disk))
    GTEST_SKIP() << "a small tmpfs in a private mount namespace needs root (CAP_SYS_ADMIN): " << *refused;
  script.CopyPreparedSave(attempt);
  disk->Fill(GetParam().roomLeft);

  EXPECT_EQ(test::RunGame(script.RunArgs(attempt), attempt / "game.log"), 1)
      << "a run whose changes could not all be saved says so: " << test::ReadFile(attempt / "game.log");
  EXPECT_NE(test::ReadFile(attempt / "game.log").find("could not be saved"), std::string::npos)
      << test::ReadFile(attempt / "game.log");

  // On the disk still full: the save is read, never replaced by a fresh game, though nothing can be written.
  const test::Restart full = script.Restarted(attempt);
  ASSERT_TRUE(full.state) << test::ReadFile(attempt / "restart.log");
  EXPECT_TRUE(std::find(states.begin(), states.end(), *full.state) != states.end())
      << "the full disk left " << test::Describe(*full.state) << ", which is no state between whole actions";
  if (GetParam().firstActionsFit) {
    EXPECT_NE(*full.state, states.front()) << "the first actions fit on the disk, so they are kept";
  } else {
    EXPECT_EQ(*full.state, states.front()) << "nothing fits, so the prepared save is what there is";
  }
  EXPECT_NE(*full.state, states.back()) << "the last actions did not fit";

  // With room again, the same state, and the start saves normally.
  disk->Empty();
  const test::Restart roomy = script.Restarted(attempt);
  EXPECT_EQ(roomy.exitCode, 0) << test::ReadFile(attempt / "restart.log");
  EXPECT_EQ(roomy.state, full.state);
}

// Too little room even for SQLite's shared-memory file: the save must still be read, not hidden behind a fresh
// game. With more, the journal takes the first actions' commits and the disk fills in the middle of the script.
INSTANTIATE_TEST_SUITE_P(Table, FullDisk,
                         ::testing::Values(DiskCase{"FullFromTheStart", 24 * 1024, false},
                                           DiskCase{"FillsDuringPlay", 104 * 1024, true}),
                         [](const ::testing::TestParamInfo<DiskCase>& param) { return param.param.name; });

}  // namespace
}  // namespace gf
