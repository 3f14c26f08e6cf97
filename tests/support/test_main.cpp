#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert log lines through captures; keep the terminal for gtest's own output.
  gf::log::SetStderrEnabled(std::getenv("GLOOPFALL_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
