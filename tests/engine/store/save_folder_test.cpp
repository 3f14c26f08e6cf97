/*
 * Covers choosing the save folder and creating it. The choice takes its environment through a
 * lookup function, so the cases pass made-up variables and never touch the real ones, while
 * creation is tried on a real temporary folder and checked by its permission bits.
 */
#include "engine/store/save_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "support/temp_folder.h"

namespace gf {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  // The lambda owns the map, so the lookup outlives this call. An unset variable gives nullopt and
  // an empty one gives an empty string, a difference the "empty xdg ignored" case depends on.
  return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(ResolveSaveFolder, PrefersTheOptionThenXdgDataHomeThenHome) {
  struct Case {
    const char* what;
    std::optional<std::filesystem::path> option;
    std::map<std::string, std::string> environment;
    std::optional<std::filesystem::path> expected;
  };
  // The application's folder name is added to paths from the environment only: /xdg becomes
  // /xdg/gloopfall, but the option /saves/here stays as it is.
  const Case cases[] = {
      {"option wins", "/saves/here", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/saves/here"},
      {"relative option as given", "saves", {{"HOME", "/home/p"}}, "saves"},
      {"xdg data home", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/gloopfall"},
      {"home fallback", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/gloopfall"},
      {"empty xdg ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
       "/home/p/.local/share/gloopfall"},
      {"relative xdg ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
       "/home/p/.local/share/gloopfall"},
      {"empty option ignored", std::filesystem::path(), {{"HOME", "/home/p"}}, "/home/p/.local/share/gloopfall"},
      {"nowhere", std::nullopt, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveSaveFolder(c.option, Environment(c.environment)), c.expected) << c.what;
  }
}

TEST(EnsureSaveFolder, CreatesMissingParentsAndAnOwnerOnlyFolder) {
  test::TempFolder temp;
  const auto folder = temp / "share" / "deeper" / "gloopfall";
  const mode_t previous = ::umask(0);  // even a permissive umask must not widen the folder
  // The result is kept and asserted later, because a failing ASSERT returns at once and would
  // leave the process-wide umask at 0 for other tests.
  const bool created = EnsureSaveFolder(folder);
  ::umask(previous);
  ASSERT_TRUE(created);
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(EnsureSaveFolder(folder));  // an existing folder is fine
}

}  // namespace
}  // namespace gf
