#include "render/sound/standard_error_capture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace gf {
namespace {

TEST(StandardErrorCapture, TakesWhatCAndTheDescriptorWriteThenPutsStandardErrorBack) {
  const std::vector<std::string> taken = [] {
    StandardErrorCapture capture;
    std::fprintf(stderr, "ALSA lib pcm.c:2666: Unknown PCM default\n");
    const char raw[] = "written to the descriptor\nno line end";
    EXPECT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
    return capture.Finish();
  }();
  EXPECT_EQ(taken, (std::vector<std::string>{"ALSA lib pcm.c:2666: Unknown PCM default", "written to the descriptor",
                                             "no line end"}));

  // A second capture starts empty: the first one's lines are gone with it, and the descriptor works again.
  StandardErrorCapture again;
  EXPECT_TRUE(again.Finish().empty());
  EXPECT_TRUE(again.Finish().empty()) << "finishing twice takes nothing";
}

}  // namespace
}  // namespace gf
