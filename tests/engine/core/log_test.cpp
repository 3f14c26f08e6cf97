/*
 * Checks the log's sinks: that a message's arguments are formatted only while a sink is listening,
 * that a size-limited log file moves aside when full, and that standard error can be narrowed to
 * errors. The sinks are process-wide state, so each test runs in a fixture that starts with
 * standard error off and has to undo any other switch it flips.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/read_file.h"
#include "support/temp_folder.h"

namespace {

// An argument that counts how often it is formatted.
struct Counted {
  int* formatted;
};

}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
  // Counts before it prints, so the text shows which formatting this was: 1 for the first, 2 for
  // the second.
  auto format(const Counted& counted, format_context& context) const {
    return fmt::formatter<int>::format(++*counted.formatted, context);
  }
};

namespace gf {
namespace {

// Standard error is switched off for the test, and back on afterwards only when the test run asked for it.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetStderrEnabled(false); }
  void TearDown() override { log::SetStderrEnabled(std::getenv("GLOOPFALL_TEST_LOG") != nullptr); }
};

TEST_F(LogTest, ALineIsFormattedOnlyWhileSomethingTakesIt) {
  int formatted = 0;
  log::Info("[AGITATOR] {}", Counted{&formatted});
  EXPECT_EQ(formatted, 0) << "nothing takes the log, yet the line was formatted";

  // Optional, so that the sink can be taken away in the middle of the test.
  std::optional<log::Capture> capture;
  capture.emplace();
  log::Info("[AGITATOR] {}", Counted{&formatted});
  log::Error("failed {}", Counted{&formatted});
  EXPECT_EQ(formatted, 2);
  EXPECT_TRUE(capture->Contains("[AGITATOR] 1"));
  EXPECT_TRUE(capture->Contains("failed 2"));

  capture.reset();
  log::Info("[AGITATOR] {}", Counted{&formatted});
  EXPECT_EQ(formatted, 2) << "the last sink went, yet the line was formatted";

  log::SetStderrEnabled(true);
  EXPECT_TRUE(log::Heard());
}

TEST_F(LogTest, TheLogFileMovesAsideOnceItWouldPassItsLimitSoTheDiskIsNeverFilled) {
  test::TempFolder folder;
  const std::filesystem::path path = folder / "gloopfall.log";
  const std::filesystem::path aside = folder / "gloopfall.log.1";
  constexpr uintmax_t kLimit = 100;
  {
    const auto file = log::OpenLogFile(path.string(), kLimit);
    ASSERT_NE(file, nullptr);
    // Three lines fit in 100 bytes and a fourth does not. So the 50 lines end with 48 and 49 in
    // the current file, joined by the error, and 45 to 47 in the older one.
    for (int line = 0; line < 50; ++line) {
      log::Info("line {:02} of the information", line);  // 28 bytes with its line end
      EXPECT_LE(std::filesystem::file_size(path), kLimit) << "after line " << line;
    }
    log::Error("the last one");
  }
  EXPECT_LE(std::filesystem::file_size(aside), kLimit);
  const std::string kept = test::ReadFile(path);
  EXPECT_EQ(kept.substr(kept.size() - std::string_view("error: the last one\n").size()), "error: the last one\n");
  EXPECT_NE(test::ReadFile(aside).find("line 4"), std::string::npos) << "the lines before are in the older file";

  // A reopened file counts what it already holds.
  {
    const auto file = log::OpenLogFile(path.string(), kLimit);
    for (int line = 0; line < 5; ++line) log::Info("line {:02} of the information", line);
  }
  EXPECT_LE(std::filesystem::file_size(path), kLimit);
}

TEST_F(LogTest, StandardErrorCanBeKeptForErrors) {
  log::Capture capture;
  log::SetStderrEnabled(true);
  log::SetStderrShowsInfo(false);
  ::testing::internal::CaptureStderr();
  log::Info("an information line");
  log::Error("a real error");
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // TearDown restores only whether standard error is on, so this switch must be put back here or
  // later tests would print no information lines.
  log::SetStderrShowsInfo(true);
  log::SetStderrEnabled(false);
  EXPECT_EQ(printed, "error: a real error\n");
  EXPECT_TRUE(capture.Contains("an information line")) << "the other sinks still hear everything";
}

}  // namespace
}  // namespace gf
