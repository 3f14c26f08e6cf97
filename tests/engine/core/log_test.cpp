#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <optional>

namespace {

// An argument that counts how often it is formatted.
struct Counted {
  int* formatted;
};

}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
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

}  // namespace
}  // namespace gf
