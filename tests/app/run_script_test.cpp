/*
 * Checks how the text of a run script turns into timed commands, and how a faulty script stops a
 * run before it starts. Two tables feed lines to ParseScript: one expects a command with its kind
 * and tick, the other an exact error message. Further tests cover arguments, ordering and the
 * limits on lines and file size, the latter through LoadScript. The last one goes through
 * RunCommandLine to see the exit code and the error output. In the refusals that look at the
 * commands, an error comes with an empty list, so callers must check the error first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/run_script.h"

namespace gf {
namespace {

using Kind = ScriptCommand::Kind;

// One table row: a single script line and what it must become. The due tick is the time multiplied
// by 60 and rounded up, but at least 1, so 1.5 seconds gives tick 90.
struct GoodLine {
  std::string line;
  Kind kind;
  int64_t dueTick;
};

class ScriptGoodLine : public testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, ParsesIntoItsCommand) {
  const ScriptParse parsed = ParseScript(GetParam().line, "script.txt");
  ASSERT_FALSE(parsed.error) << *parsed.error;
  ASSERT_EQ(parsed.commands.size(), 1u);
  EXPECT_EQ(parsed.commands[0].kind, GetParam().kind);
  EXPECT_EQ(parsed.commands[0].dueTick, GetParam().dueTick);
  // Line numbers start at 1, not 0.
  EXPECT_EQ(parsed.commands[0].line, 1);
}

// Rounding up needs a small tolerance: 0.0166666667 * 60 is 1.000000002 and must still be tick 1,
// while 0.017 * 60 is 1.02 and becomes tick 2. The row ending in a carriage return covers files
// with Windows line endings.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptGoodLine,
    testing::Values(GoodLine{"0 tap ShopButtonUI.button", Kind::Tap, 1},  // time 0 runs at the first tick
                    GoodLine{"1 drag 1,2 -> 3,2", Kind::Drag, 60},
                    GoodLine{"1.5 drag 1, 2->3 ,2", Kind::Drag, 90},  // spaces are free around the numbers
                    GoodLine{"0.01 drag-world -1.5,2 -> 0.25,-3", Kind::DragWorld, 1},
                    GoodLine{"  2   back   # the back key", Kind::Back, 120}, GoodLine{"3 ad cancel", Kind::Ad, 180},
                    GoodLine{"4 clock +3600", Kind::Clock, 240}, GoodLine{"4 clock -60.5", Kind::Clock, 240},
                    GoodLine{"5 pause", Kind::Pause, 300}, GoodLine{"5.5 resume", Kind::Resume, 330},
                    GoodLine{"6 focus-lost", Kind::FocusLost, 360}, GoodLine{"6 focus-gained", Kind::FocusGained, 360},
                    GoodLine{"7 quit", Kind::Quit, 420}, GoodLine{"8 restart\r", Kind::Restart, 480},
                    // 1/60 s is the first tick; a little more is the second.
                    GoodLine{"0.0166666667 back", Kind::Back, 1}, GoodLine{"0.017 back", Kind::Back, 2}));

// The commands are written at 2, 1, 1 and 0.5 seconds and come out as 0.5, 1, 1, 2. The sort must
// be stable, or the drag and the ad at 1 second could swap.
TEST(Script, CommandsCarryTheirArgumentsAndRunInTimeOrder) {
  const ScriptParse parsed = ParseScript(
      "# a whole-line comment\n"
      "\n"
      "2 tap Main Menu.close   # names may hold spaces\n"
      "1 drag 1,2 -> 3,2\n"
      "1 ad none\n"
      "0.5 clock -90\n",
      "s.txt");
  ASSERT_FALSE(parsed.error) << *parsed.error;
  ASSERT_EQ(parsed.commands.size(), 4u);
  EXPECT_EQ(parsed.commands[0].kind, Kind::Clock);
  EXPECT_EQ(parsed.commands[0].clockSeconds, -90);
  EXPECT_EQ(parsed.commands[1].kind, Kind::Drag) << "same time: file order";
  EXPECT_EQ(parsed.commands[1].from, (Vec2{1, 2}));
  EXPECT_EQ(parsed.commands[1].to, (Vec2{3, 2}));
  EXPECT_EQ(parsed.commands[2].answer, ScriptedAdAnswer::None);
  EXPECT_EQ(parsed.commands[3].name, "Main Menu.close");
  // Sorting does not renumber: the tap comes last but keeps its place in the file, with the
  // comment and the blank line counted.
  EXPECT_EQ(parsed.commands[3].line, 3);
  // The kept text ends before the comment and the spaces in front of it, while spaces inside the
  // name stay.
  EXPECT_EQ(parsed.commands[3].text, "2 tap Main Menu.close");
}

// A faulty line and its message without the file and line prefix, which the test puts in front.
struct BadLine {
  std::string line;
  std::string message;
};

class ScriptBadLine : public testing::TestWithParam<BadLine> {};

// The valid commands around the bad line must be dropped too, so a script is taken whole or not at
// all.
TEST_P(ScriptBadLine, NamesTheFileTheLineAndTheFault) {
  // Two good lines first, so the number is the bad line's and not the first's.
  const ScriptParse parsed = ParseScript("0 back\n# fine\n" + GetParam().line + "\n9 quit\n", "script.txt");
  ASSERT_TRUE(parsed.error) << GetParam().line;
  EXPECT_EQ(*parsed.error, "script.txt:3: " + GetParam().message);
  EXPECT_TRUE(parsed.commands.empty()) << "a malformed script runs nothing";
}

// Similar faults have separate messages: 1.5 is not a whole position, while 3e9 is whole but
// exceeds the int maximum of 2147483647. A comment is cut before arguments are read, so a tap
// followed only by a comment has no name.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptBadLine,
    testing::Values(
        BadLine{"tap Button", "expected a time in seconds first, got 'tap'"},
        BadLine{"+1 back", "expected a time in seconds first, got '+1'"},
        BadLine{"-1 back", "the time must not be negative, got -1"},
        BadLine{"1e11 back", "the time must be at most 10000000000 seconds, got 1e11"},
        BadLine{"inf back", "expected a time in seconds first, got 'inf'"},
        BadLine{"1", "expected a command after the time"}, BadLine{"1 jump", "unknown command 'jump'"},
        BadLine{"1 Tap X", "unknown command 'Tap'"}, BadLine{"1 tap", "tap: expected the name of the object to tap"},
        BadLine{"1 tap   # no name", "tap: expected the name of the object to tap"},
        BadLine{"1 drag 1,2 3,2", "drag: expected X,Y -> X,Y with whole grid positions, got '1,2 3,2'"},
        BadLine{"1 drag 1.5,2 -> 3,2", "drag: expected X,Y -> X,Y with whole grid positions, got '1.5,2 -> 3,2'"},
        BadLine{"1 drag 1,2 ->", "drag: expected X,Y -> X,Y with whole grid positions, got '1,2 ->'"},
        BadLine{"1 drag 3e9,2 -> 3,2", "drag: grid positions lie within the int range, got '3e9,2 -> 3,2'"},
        BadLine{"1 drag 1,2 -> 3,-1e12", "drag: grid positions lie within the int range, got '1,2 -> 3,-1e12'"},
        BadLine{"1 drag-world a,b -> 1,1", "drag-world: expected X,Y -> X,Y, got 'a,b -> 1,1'"},
        BadLine{"1 ad maybe", "ad: expected complete, cancel, fail or none, got 'maybe'"},
        BadLine{"1 ad", "ad: expected complete, cancel, fail or none, got ''"},
        BadLine{"1 clock 60", "clock: expected +SECONDS or -SECONDS, got '60'"},
        BadLine{"1 clock +1h", "clock: expected +SECONDS or -SECONDS, got '+1h'"},
        BadLine{"1 clock +1e12", "clock: at most 10000000000 seconds either way"},
        BadLine{"1 back now", "back: takes no arguments, got 'now'"},
        BadLine{"1 quit 0", "quit: takes no arguments, got '0'"}));

TEST(Script, AScriptBeyondItsBoundsIsRefusedWithAMessage) {
  std::string lines;
  // The loop includes its upper bound, giving 1000001 empty lines, so blank lines alone pass the
  // limit before the one command is reached.
  for (int i = 0; i <= 1'000'000; ++i) lines += "\n";
  const ScriptParse tooLong = ParseScript(lines + "1 back\n", "long.txt");
  ASSERT_TRUE(tooLong.error);
  EXPECT_EQ(*tooLong.error, "long.txt: the script has more than 1000000 lines");

  const std::string path = testing::TempDir() + "gloopfall_huge_script.txt";
  {
    // The inner scope closes the stream, so all bytes are on disk before LoadScript reads the
    // file.
    std::ofstream file(path, std::ios::binary);
    const std::string comment(1024 * 1024, '#');
    // 17 blocks of 1 MiB go just past the 16 MB limit. They form one long comment line, so neither
    // the line limit nor the syntax could cause the refusal.
    for (int i = 0; i < 17; ++i) file << comment;
  }
  const ScriptParse tooLarge = LoadScript(path);
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // large file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(tooLarge.error);
  EXPECT_EQ(*tooLarge.error, path + ": the script is larger than 16 MB");
  EXPECT_TRUE(tooLarge.commands.empty());
}

TEST(Script, AMalformedScriptStopsTheRunWithTwoNamingTheLine) {
  const std::string path = testing::TempDir() + "gloopfall_bad_script.txt";
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // first run opens it.
  std::ofstream(path) << "0 back\n1 jump\n";
  for (bool headless : {true, false}) {
    std::vector<std::string> args{"--frames", "10", "--script", path, "--report", "-"};
    if (headless) args.insert(args.begin(), "--headless");
    bool windowRan = false;
    FrontEnd frontEnd;
    // Replaces the real window with a stub that records the call, so the windowed pass can prove
    // that the script was refused before any window was started.
    frontEnd.runWindow = [&](const CommandLineOptions&, std::vector<ScriptCommand>, std::ostream&, std::ostream&) {
      windowRan = true;
      return 0;
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine(args, out, err, frontEnd), 2);
    EXPECT_EQ(err.str(), "gloopfall: " + path + ":2: unknown command 'jump'\n");
    EXPECT_EQ(out.str(), "") << "no report from a run that never started";
    EXPECT_FALSE(windowRan);
  }

  std::ostringstream out;
  std::ostringstream err;
  // A script that cannot be opened gives the same exit code, 2, as a malformed one.
  EXPECT_EQ(RunCommandLine({"--headless", "--script", path + ".absent"}, out, err), 2);
  EXPECT_NE(err.str().find("cannot open the script"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace gf
