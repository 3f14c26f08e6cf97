/*
 * Covers the opening of links and the copying of text, from the pure address checks up to real
 * child processes. The recording versions are checked in memory, while the system versions are
 * pointed at a small shell script in place of a desktop tool. That script writes what it received
 * to a file, and the tests wait for the file because the child runs on its own after the launch
 * returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/child_process.h"
#include "engine/services/recording_clipboard.h"
#include "engine/services/recording_links.h"
#include "engine/services/system_clipboard.h"
#include "engine/services/system_links.h"
#include "temp_folder.h"

namespace gf {
namespace {

TEST(Links, OnlyPlainAddressesOfAllowedSchemesAreOpenable) {
  const auto allowed = DefaultLinkSchemes();
  // The upper-case address shows that the scheme is matched without regard to case.
  for (const char* url : {"https://example.com/page?x=1&y=2#top", "http://example.com", "HTTPS://EXAMPLE.COM",
                          "market://details?id=com.example.game"}) {
    EXPECT_TRUE(IsOpenableUrl(url, allowed)) << url;
  }
  // The refused addresses lack a proper scheme, use one that is not in the list, or contain a
  // space, a control character or a byte outside ASCII.
  for (const char* url : {"", "https", "https:", ":https//x", "file:///etc/passwd", "javascript:alert(1)",
                          "fb://page/1", "-https://x", "https://exa mple.com", "https://example.com/\n",
                          "https://example.com/\x7f", "https://ex\xc3\xa4mple.com", "ht tps://x"}) {
    EXPECT_FALSE(IsOpenableUrl(url, allowed)) << url;
  }
  // The prefix has 20 characters, so this address has 2068 and is refused for its length alone.
  EXPECT_FALSE(IsOpenableUrl("https://example.com/" + std::string(2048, 'a'), allowed));
  EXPECT_TRUE(IsOpenableUrl("fb://page/1", {"fb"})) << "a caller may allow a deep link's scheme";
}

TEST(Links, StorePageIsBuiltOnlyFromAnApplicationId) {
  EXPECT_EQ(StorePageUrl("com.example.gloop_fall"),
            "https://play.google.com/store/apps/details?id=com.example.gloop_fall");
  for (const char* id : {"", "com.example&x=1", "com example", "../x", "com/example"})
    EXPECT_FALSE(StorePageUrl(id)) << id;
}

TEST(RecordingLinks, RecordsWhatPassedTheChecksAndRefusesTheRestWithALogLine) {
  RecordingLinks links;
  log::Capture capture;
  EXPECT_TRUE(links.OpenUrl("https://example.com/social"));
  EXPECT_FALSE(links.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(links.OpenStorePage("com.example.game"));
  EXPECT_FALSE(links.OpenStorePage("com.example&evil"));
  EXPECT_EQ(links.Opened(),
            (std::vector<std::string>{"https://example.com/social",
                                      "https://play.google.com/store/apps/details?id=com.example.game"}));
  EXPECT_TRUE(capture.Contains("Links: refused to open \"file:///etc/passwd\""));
  EXPECT_TRUE(capture.Contains("is not an application id"));
}

// A stand-in for the desktop's helper programs: writes its arguments, one per line in brackets, then its
// standard input, to the file named by its first argument.
class HelperProgram {
 public:
  explicit HelperProgram(const TempFolder& folder) : script_(folder / "helper.sh"), output_(folder / "helper.out") {
    // The script builds its output under a ".part" name and renames it at the end. AwaitOutput
    // waits only for the final name to exist, so without the rename it could read a half-written
    // file.
    WriteFile(script_,
              "#!/bin/sh\nout=\"$1\"; shift\n"
              "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out.part\"\n"
              "cat >> \"$out.part\"\nmv \"$out.part\" \"$out\"\n");
    // The script is started by its path, which needs the execute permission.
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
  }
  // The output path comes first because the script shifts it off. Whatever the caller appends,
  // such as an address, is then printed in brackets.
  std::vector<std::string> Command() const { return {script_.string(), output_.string()}; }

  // What the program wrote, once it has finished (empty after a few seconds without it).
  std::string AwaitOutput() const {
    // 500 waits of 10 milliseconds give the child about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(output_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadFile(output_);
  }

 private:
  std::filesystem::path script_;
  std::filesystem::path output_;
};

TEST(SystemLinks, TheAddressReachesTheOpenerAsOneArgumentAndNoShellRunsIt) {
  TempFolder folder;
  HelperProgram opener(folder);
  SystemLinks links(DefaultLinkSchemes(), opener.Command());
  const auto injected = folder / "injected";
  // A shell would run both touch commands and create the file. ${IFS} takes the place of a space,
  // since an address with a real space would be refused before reaching the opener.
  const std::string url =
      "https://example.com/?a=1&b=$(touch${IFS}" + injected.string() + ");`touch${IFS}" + injected.string() + "`|x";
  ASSERT_TRUE(links.OpenUrl(url));
  EXPECT_EQ(opener.AwaitOutput(), "[" + url + "]\n");
  // This check has to follow AwaitOutput: before the opener has finished, a missing file would
  // prove nothing.
  EXPECT_FALSE(std::filesystem::exists(injected));
}

TEST(SystemLinks, AnOpenerThatCannotStartIsReportedAndLogged) {
  SystemLinks links(DefaultLinkSchemes(), {"/nonexistent/gloopfall-opener"});
  log::Capture capture;
  EXPECT_FALSE(links.OpenUrl("https://example.com"));
  EXPECT_TRUE(capture.Contains("Cannot start /nonexistent/gloopfall-opener"));
}

TEST(SystemClipboard, HandsTheTextToTheToolOnItsInput) {
  TempFolder folder;
  HelperProgram tool(folder);
  SystemClipboard clipboard(tool.Command());
  const std::string text = "Git:main[0123456789abcdef]\nsecond \"line\" $(x)";
  ASSERT_TRUE(clipboard.SetText(text));
  // The clipboard adds no arguments of its own, so no bracketed line precedes the text, and the
  // newline, quotes and "$(x)" arrive unchanged.
  EXPECT_EQ(tool.AwaitOutput(), text);
}

TEST(ChildProcesses, InputTooLargeForThePipeIsRefusedAndFinishedChildrenAreReaped) {
  TempFolder folder;
  HelperProgram tool(folder);
  ChildProcesses children;
  log::Capture capture;
  // 16 << 20 is 16,777,216 bytes, far more than the pipe takes. The launch returns false instead
  // of waiting for the child to read.
  EXPECT_FALSE(children.Launch(tool.Command(), std::string(16 << 20, 'x')));
  EXPECT_TRUE(capture.Contains("do not fit its pipe"));

  ASSERT_TRUE(children.Launch(tool.Command(), "small"));
  tool.AwaitOutput();
  // The output file appears when the script renames it, slightly before the process exits, so the
  // child may still count as running here. Polling gives it up to about five seconds to be reaped.
  for (int i = 0; i < 500 && children.Running() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(children.Running(), 0u);
}

TEST(RecordingClipboard, KeepsEveryCopy) {
  RecordingClipboard clipboard;
  EXPECT_TRUE(clipboard.SetText("one"));
  EXPECT_TRUE(clipboard.SetText("two"));
  EXPECT_EQ(clipboard.Copies(), (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace gf
