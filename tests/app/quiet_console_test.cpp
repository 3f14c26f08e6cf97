// The built game as a newcomer starts it: a normal session says nothing on standard error (it is for real
// errors), --verbose adds the information lines, and every line also lands in gloopfall.log in the save folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// Sets an environment variable (or removes it, for none) for the lifetime of the value, then puts it back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(QuietConsole, ANormalHeadlessSessionPrintsNothingOnStandardError) {
  test::TempFolder folder;
  const std::string saves = (folder / "saves").string();
  // A first game long enough to pass wave 5, where rewarded ads are first offered and the shop opens; then the
  // game started again on its save, which begins at that wave.
  const std::vector<std::vector<std::string>> sessions{
      {"--headless", "--seconds", "240", "--seed", "11", "--autoplay", "--save-dir", saves},
      {"--headless", "--seconds", "20", "--seed", "12", "--autoplay", "--save-dir", saves},
  };
  for (const std::vector<std::string>& session : sessions) {
    const std::filesystem::path console = folder / "stderr.txt";
    std::filesystem::remove(console);
    ASSERT_EQ(test::RunGame(session, console), 0) << test::ReadFile(console);
    EXPECT_EQ(test::ReadFile(console), "") << "seed " << session[4];
  }
  EXPECT_NE(test::ReadFile(folder / "saves" / "gloopfall.log").find("Ads: local ad network started"), std::string::npos)
      << "a headless game plays the local network's ads";
}

TEST(QuietConsole, VerboseAddsTheInformationLines) {
  test::TempFolder folder;
  const std::filesystem::path console = folder / "stderr.txt";
  ASSERT_EQ(test::RunGame({"--headless", "--frames", "10", "--seed", "11", "--verbose"}, console), 0);
  const std::string printed = test::ReadFile(console);
  EXPECT_NE(printed.find("Scene MainGame loaded"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("error:"), std::string::npos) << printed;
}

TEST(QuietConsole, EveryLineGoesToTheLogFileOfTheSaveFolder) {
  test::TempFolder folder;
  const std::filesystem::path console = folder / "stderr.txt";
  const std::filesystem::path saves = folder / "saves";
  ASSERT_EQ(test::RunGame({"--headless", "--frames", "10", "--seed", "11", "--save-dir", saves.string()}, console), 0);
  EXPECT_EQ(test::ReadFile(console), "");
  const std::string logged = test::ReadFile(saves / "gloopfall.log");
  EXPECT_NE(logged.find("Scene MainGame loaded"), std::string::npos) << logged;

  // --log names another file, and the save folder's is left alone.
  const std::filesystem::path named = folder / "named.log";
  ASSERT_EQ(test::RunGame(
                {"--headless", "--frames", "10", "--seed", "12", "--save-dir", saves.string(), "--log", named.string()},
                console),
            0);
  EXPECT_NE(test::ReadFile(named).find("seed 12"), std::string::npos);
  EXPECT_EQ(test::ReadFile(saves / "gloopfall.log").find("seed 12"), std::string::npos);
}

#ifdef GLOOPFALL_HAS_WINDOW
// No sound device here (no sound server, no ALSA card): the window plays silently and says so only in the log.
TEST(QuietConsole, AWindowWithoutASoundDevicePrintsNothingOnStandardError) {
  const ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
  const ScopedEnvironment audio("SDL_AUDIODRIVER", std::nullopt);
  test::TempFolder folder;
  const std::filesystem::path console = folder / "stderr.txt";
  const std::filesystem::path saves = folder / "saves";
  ASSERT_EQ(test::RunGame({"--frames", "30", "--seed", "11", "--save-dir", saves.string()}, console), 0)
      << test::ReadFile(console);
  EXPECT_EQ(test::ReadFile(console), "");
  EXPECT_NE(test::ReadFile(saves / "gloopfall.log").find("Scene Splash loaded"), std::string::npos);
}
#endif

}  // namespace
}  // namespace gf
