/*
 * Runs the program's command line inside the test process and checks what a caller would see: the
 * exit code and the text on each output stream. RunGame hands an argument list to RunCommandLine
 * with string streams in place of the real ones, while the parsing test calls ParseCommandLine
 * directly and looks at the options. Callbacks in FrontEnd stand in for the window and for the
 * stop signal, so neither is needed here. The tests hold the exit codes apart: 2 with the usage
 * for arguments that do not parse, 1 for a run that cannot start or finish, 0 for success. Files
 * that a run reads or writes get their names from TempPath, which first deletes what an earlier
 * run left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "game/core/embedded_files.h"

namespace gf {
namespace {

// The two streams are kept apart because many tests require one of them to be exactly empty while
// the other carries the text.
struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

// The default front end has no callbacks set, so a test that leaves it out can only succeed with a
// headless run or with arguments that start no run, such as --help.
Outcome RunGame(const std::vector<std::string>& args, const FrontEnd& frontEnd = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunCommandLine(args, out, err, frontEnd);
  return {code, out.str(), err.str()};
}

// A file that cannot be opened gives an empty string, so a missing file shows up in the caller as
// a failed search or a JSON parse error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Removing the old file matters both ways: a test that reads the path finds only what its own run
// wrote, and a test that wants an absent file really gets one. Removing a file that does not exist
// is no error. The names are shared by all tests here, so each test needs its own.
std::string TempPath(const std::string& name) {
  const std::string path = testing::TempDir() + "gloopfall_app_" + name;
  std::filesystem::remove(path);
  return path;
}

struct UsageCase {
  std::vector<std::string> args;
  std::string message;  // a part of the message printed before the usage
};

class UsageError : public testing::TestWithParam<UsageCase> {};

// The specific message and the usage must both be on standard error, and standard output must stay
// empty, so a caller that reads a report from there never receives usage text.
TEST_P(UsageError, ExitsWithTwoAndPrintsTheUsage) {
  const Outcome outcome = RunGame(GetParam().args);
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.err.find(GetParam().message), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("Usage: gloopfall"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsageError,
    testing::Values(UsageCase{{"--bogus"}, "--bogus"}, UsageCase{{"--headless", "stray"}, "stray"},
                    UsageCase{{"--frames"}, "--frames"},
                    UsageCase{{"--frames", "abc"}, "--frames: expected a whole number of frames, got 'abc'"},
                    UsageCase{{"--frames", "1.5"}, "--frames: expected a whole number"},
                    UsageCase{{"--frames", "12abc"}, "--frames: expected a whole number"},
                    UsageCase{{"--frames", "-5"}, "--frames: the number of frames must not be negative"},
                    UsageCase{{"--frames", "99999999999999999999"}, "--frames: expected a whole number"},
                    UsageCase{{"--frames", "3", "--seconds", "1"}, "--frames excludes --seconds"},
                    UsageCase{{"--frames", "3", "--frames", "4"}, "--frames"},
                    UsageCase{{"--seconds", "-1"}, "--seconds: the duration must not be negative"},
                    UsageCase{{"--seconds", "nan"}, "--seconds: expected a number of seconds"},
                    UsageCase{{"--seconds", "1e300"}, "--seconds: at most"},
                    UsageCase{{"--seed", "-1"}, "--seed: expected a whole number"},
                    UsageCase{{"--seed", "seven"}, "--seed: expected a whole number"},
                    UsageCase{{"--clock-start", "2026-13-01T00:00:00Z"}, "--clock-start: expected an ISO 8601"},
                    UsageCase{{"--clock-start", "yesterday"}, "--clock-start: expected an ISO 8601"},
                    UsageCase{{"--clock-start", "2026-03-01T12:00:00+02:00"}, "--clock-start"},
                    UsageCase{{"--clock-offset", "soon"}, "--clock-offset: expected a number of seconds"},
                    UsageCase{{"--clock-offset", "1e12"}, "--clock-offset: at most"},
                    UsageCase{{"--report", ""}, "--report: expected a file or folder name"},
                    UsageCase{{"--settings", ""}, "--settings: expected a file or folder name"}));

TEST(CommandLine, ParsesEveryOptionIntoTheOptions) {
  // The seed is 2^64 - 1, the largest unsigned 64-bit value: reading it through a signed integer
  // or a double would change or reject it.
  const CommandLineParse parse = ParseCommandLine({"--headless",
                                                   "--seconds",
                                                   "2.5",
                                                   "--seed",
                                                   "18446744073709551615",
                                                   "--settings",
                                                   "s.toml",
                                                   "--scene",
                                                   "scene.toml",
                                                   "--save-dir",
                                                   "saves",
                                                   "--log",
                                                   "run.log",
                                                   "--report",
                                                   "-",
                                                   "--script",
                                                   "play.txt",
                                                   "--screenshot",
                                                   "shot.png",
                                                   "--clock-start",
                                                   "2026-03-01T12:00:00.25Z",
                                                   "--clock-offset",
                                                   "-30.5"});
  ASSERT_EQ(parse.outcome, CommandLineParse::Outcome::Run) << parse.message;
  const CommandLineOptions& options = parse.options;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 150) << "2.5 seconds of 60 ticks";
  EXPECT_EQ(options.seed, UINT64_MAX);
  EXPECT_EQ(options.settingsFile, "s.toml");
  EXPECT_EQ(options.sceneFile, "scene.toml");
  EXPECT_EQ(options.saveDir, "saves");
  EXPECT_EQ(options.logFile, "run.log");
  // A report name of a single dash means standard output, not a file of that name.
  EXPECT_TRUE(options.ReportToStdout());
  EXPECT_EQ(options.scriptFile, "play.txt");
  EXPECT_EQ(options.screenshotFile, "shot.png");
  EXPECT_EQ(options.clockStart, DateTime::ParseIso8601Utc("2026-03-01T12:00:00.25Z"));
  EXPECT_EQ(options.clockOffsetSeconds, -30.5);

  const CommandLineParse bare = ParseCommandLine({});
  ASSERT_EQ(bare.outcome, CommandLineParse::Outcome::Run);
  EXPECT_FALSE(bare.options.headless);
  EXPECT_FALSE(bare.options.frames.has_value()) << "no count: run until quit";
  EXPECT_FALSE(bare.options.seed || bare.options.settingsFile || bare.options.reportFile || bare.options.clockStart);
  // The value may also be joined to the option with an equals sign. Zero is a real count and must
  // stay distinct from no count, which means running until quit.
  EXPECT_EQ(ParseCommandLine({"--frames=0"}).options.frames, 0);
}

// Help that was asked for is a result, so it goes to standard output with code 0; the same program
// prints the usage on standard error with code 2 after a mistake.
TEST(CommandLine, HelpGoesToStandardOutputAndSucceeds) {
  const Outcome outcome = RunGame({"--help"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--settings", "--scene", "--save-dir",
                             "--log", "--report", "--script", "--screenshot", "--clock-start", "--clock-offset"})
    EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, WithoutAWindowFrontEndOnlyHeadlessRuns) {
  // The arguments are valid, so this is a runtime failure with code 1 and not a usage error with
  // code 2. The message has to point to the option that would work.
  const Outcome outcome = RunGame({"--frames", "10"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("--headless"), std::string::npos) << outcome.err;
}

TEST(CommandLine, TheWindowFrontEndReceivesTheOptionsAndDecidesTheExitCode) {
  // Stays empty until the callback runs, so the check below proves that the window front end was
  // called, which an exit code of 0 alone would not.
  std::optional<CommandLineOptions> received;
  FrontEnd frontEnd;
  frontEnd.runWindow = [&](const CommandLineOptions& options, std::vector<ScriptCommand>, std::ostream&,
                           std::ostream&) {
    // Copies the options, since they are read after RunGame has returned.
    received = options;
    return 0;
  };
  const Outcome outcome = RunGame({"--seconds", "2", "--seed", "4"}, frontEnd);
  EXPECT_EQ(outcome.exitCode, 0);
  ASSERT_TRUE(received.has_value());
  EXPECT_EQ(received->frames, 120);
  EXPECT_EQ(received->seed, 4u);

  // A second callback with a different result shows that the code is passed through and is not a
  // fixed 0.
  frontEnd.runWindow = [](const CommandLineOptions&, std::vector<ScriptCommand>, std::ostream&, std::ostream&) {
    return 1;
  };
  EXPECT_EQ(RunGame({}, frontEnd).exitCode, 1);
}

TEST(HeadlessRun, ReportsFramesAndGameTimeOnStandardOutputAlone) {
  const Outcome outcome = RunGame({"--headless", "--frames", "120", "--report", "-", "--seed", "7"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const nlohmann::json report = nlohmann::json::parse(outcome.out);  // throws unless stdout is only the JSON
  EXPECT_EQ(report.at("frames"), 120);
  // 120 ticks at 60 a second are 2 seconds; the tolerance only leaves room for floating-point
  // rounding.
  EXPECT_NEAR(report.at("sceneTime").get<double>(), 120.0 / 60.0, 1e-9);
  EXPECT_NEAR(report.at("realtimeSinceStartup").get<double>(), 2.0, 1e-9) << "real time advances with the ticks";
  EXPECT_EQ(report.at("seed"), 7);
}

TEST(HeadlessRun, SecondsRunSixtyTicksEach) {
  const Outcome outcome = RunGame({"--headless", "--seconds", "0.5", "--report", "-"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const nlohmann::json report = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(report.at("frames"), 30);
  EXPECT_NEAR(report.at("sceneTime").get<double>(), 0.5, 1e-9);
}

TEST(HeadlessRun, WritesTheReportToAFileAndNothingToStandardOutput) {
  const std::string path = TempPath("report.json");
  const Outcome outcome = RunGame({"--headless", "--frames", "600", "--report", path, "--clock-start",
                                   "2026-03-01T12:00:00Z", "--clock-offset", "90"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  const nlohmann::json report = nlohmann::json::parse(ReadFile(path));
  EXPECT_EQ(report.at("frames"), 600);
  EXPECT_NEAR(report.at("sceneTime").get<double>(), 10.0, 1e-9);
  EXPECT_EQ(report.at("clockStart"), "2026-03-01T12:01:30Z") << "the start moved by the offset";
  const auto start = DateTime::ParseIso8601Utc(report.at("clockStart").get<std::string>());
  const auto now = DateTime::ParseIso8601Utc(report.at("clockNow").get<std::string>());
  // Both optionals are dereferenced next, so the test has to stop here if either time did not
  // parse.
  ASSERT_TRUE(start && now);
  EXPECT_NEAR(now->SecondsSince(*start), 10.0, 1e-3) << "the trusted clock advances with the ticks";
  // A first run without a main menu starts the game twice in its start-up: the interface's start, then the
  // sequence's own.
  const nlohmann::json firstRun = {{"eventId", "RunsPlayed:0"}, {"type", "design"}};
  // The whole array is compared, so one more event of any kind during these 600 ticks fails the
  // test, as does a single start.
  EXPECT_EQ(report.at("analytics"), nlohmann::json::array({firstRun, firstRun}));
}

TEST(HeadlessRun, AReportThatCannotBeWrittenIsARuntimeFailure) {
  const Outcome outcome =
      RunGame({"--headless", "--frames", "1", "--report", testing::TempDir() + "no/such/dir/r.json"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("--report: cannot write"), std::string::npos) << outcome.err;
}

TEST(HeadlessRun, WithoutACountItRunsUntilAskedToStop) {
  int asked = 0;
  int watched = 0;
  FrontEnd frontEnd;
  frontEnd.watchForStop = [&] { ++watched; };
  // Answers no five times and yes on the sixth call. The five reported frames therefore show that
  // the run asks once before each tick; asking after the tick would give six.
  frontEnd.stopRequested = [&] { return ++asked > 5; };
  const Outcome outcome = RunGame({"--headless", "--report", "-"}, frontEnd);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(nlohmann::json::parse(outcome.out).at("frames"), 5);
  EXPECT_EQ(watched, 1) << "the interrupt handlers are installed for an endless run";

  // The same front end is used again, so the counter still stands at 1 and would reach 2 if this
  // run installed the handlers.
  ASSERT_EQ(RunGame({"--headless", "--frames", "2"}, frontEnd).exitCode, 0);
  EXPECT_EQ(watched, 1) << "a counted run needs no interrupt handling";
}

TEST(HeadlessRun, ABadSettingsFileExitsWithOneNamingTheField) {
  // Starts from the built-in settings and spoils a single value, so the error can come only from
  // that field.
  std::string text(EmbeddedFile("settings.toml").value());
  const std::string good = "SpawnHealth = { min = 3, max = 7 }";
  const size_t at = text.find(good);
  // Stops the test if the built-in line has been reworded; replacing at a position that was not
  // found would throw.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, good.size(), "SpawnHealth = { min = 3, max = 7.5 }");
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  const std::string path = TempPath("bad_settings.toml");
  // The temporary stream closes at the end of the statement, so the text is on disk before the run
  // opens the file.
  std::ofstream(path) << text;

  const Outcome outcome = RunGame({"--headless", "--frames", "5", "--settings", path, "--report", "-"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.out, "") << "no report from a run that never started";
  // Compared in full, which fixes the format of program, file, line, field and problem, and allows
  // no second message.
  EXPECT_EQ(outcome.err, "gloopfall: " + path + ":" + std::to_string(line) +
                             ": WaveSettings.BallSettings.SpawnHealth.max: expected an integer\n");

  const Outcome missing = RunGame({"--headless", "--frames", "5", "--settings", TempPath("absent.toml")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("absent.toml: cannot open the settings file"), std::string::npos) << missing.err;
}

TEST(HeadlessRun, AScreenshotFailsInsteadOfBeingIgnored) {
  // The parser accepts this pair of options, as the parsing test above shows, so the refusal comes
  // from the run, with code 1.
  const Outcome outcome = RunGame({"--headless", "--frames", "1", "--screenshot", "file"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("--screenshot"), std::string::npos) << outcome.err;
}

TEST(HeadlessRun, ASceneFileThatCannotBeBuiltExitsWithOneNamingItsLine) {
  const std::string path = TempPath("bad_scene.toml");
  // Well-formed TOML with an unknown component type, so the failure lies in building the scene and
  // not in reading the file.
  std::ofstream(path) << "[[object]]\nname = \"Board\"\n  [[object.component]]\n  type = \"NoSuchComponent\"\n";
  const Outcome outcome = RunGame({"--headless", "--frames", "1", "--scene", path});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("gloopfall: " + path + ":"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("NoSuchComponent"), std::string::npos) << outcome.err;

  const Outcome missing = RunGame({"--headless", "--frames", "1", "--scene", TempPath("absent_scene.toml")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("cannot open the scene file"), std::string::npos) << missing.err;
}

TEST(HeadlessRun, ASaveFolderThatCannotBeMadeIsARuntimeFailure) {
  // A plain file stands where the parent folder should be, so creating the folder fails whatever
  // rights the user has.
  const std::string file = TempPath("a_plain_file");
  std::ofstream(file) << "not a folder";
  const Outcome outcome = RunGame({"--headless", "--frames", "1", "--save-dir", file + "/saves"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("--save-dir: cannot use"), std::string::npos) << outcome.err;
}

TEST(HeadlessRun, TheLogFileReceivesTheRunsLines) {
  const std::string path = TempPath("run.log");
  const Outcome outcome = RunGame({"--headless", "--frames", "1", "--seed", "3", "--log", path});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  // The log is read after the run has returned, so its lines must have reached the file by then.
  EXPECT_NE(ReadFile(path).find("Game run: seed 3"), std::string::npos) << ReadFile(path);

  const Outcome unwritable =
      RunGame({"--headless", "--frames", "1", "--log", testing::TempDir() + "no/such/dir/x.log"});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("--log: cannot open"), std::string::npos);
}

}  // namespace
}  // namespace gf
