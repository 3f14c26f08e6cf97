// The README tells a newcomer the truth: its option table names every option of --help, and its example report
// is what the built game reports for the example script today.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/command_line_options.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// EXPECT, not ASSERT, because ASSERT can only return from a void function; an unreadable README is
// recorded as a failure and the empty text still goes back to the caller.
std::string Readme() {
  const std::string text = test::ReadFile(std::filesystem::path(GLOOPFALL_SOURCE_DIR) / "README.md");
  EXPECT_FALSE(text.empty()) << "README.md cannot be read";
  return text;
}

// The body of the first fenced block of this language after the position.
std::string FencedBlockAfter(const std::string& text, size_t from, const std::string& language) {
  // The newline belongs to the fence, so the language must match to the end of its line. An
  // opening fence that is missing or never closed gives an empty string, which the caller has to
  // check for.
  const std::string fence = "```" + language + "\n";
  const size_t start = text.find(fence, from);
  if (start == std::string::npos) return {};
  const size_t body = start + fence.size();
  const size_t end = text.find("```", body);
  return end == std::string::npos ? std::string() : text.substr(body, end - body);
}

TEST(Readme, TheOptionTableNamesEveryOptionOfHelp) {
  const std::string readme = Readme();
  const std::string usage = ParseCommandLine({"--help"}).usage;
  // Every "--name" of the usage text.
  std::set<std::string> options;
  // Each name runs over lowercase letters and hyphens, so "--save-dir" followed by a space is
  // taken whole. The search resumes just past the two dashes, and the single hyphen inside the
  // name starts no second match.
  for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < usage.size() && ((usage[end] >= 'a' && usage[end] <= 'z') || usage[end] == '-')) ++end;
    if (end > at + 2) options.insert(usage.substr(at, end - at));
  }
  // With no names collected the loop below would pass without checking anything.
  ASSERT_GT(options.size(), 10u) << usage;
  // The searched text has no closing backtick, so the table cell may go on with the option's
  // argument.
  for (const std::string& name : options)
    EXPECT_NE(readme.find("| `" + name), std::string::npos) << name << " is in --help but not in the README's table";
}

TEST(Readme, TheExampleReportIsWhatTheGameReportsForTheExampleScript) {
  const std::string readme = Readme();
  const std::string lead = "An example: this script, run with `gloopfall ";
  const size_t at = readme.find(lead);
  ASSERT_NE(at, std::string::npos) << "the README's example is gone or reworded";
  const size_t commandEnd = readme.find('`', at + lead.size());
  ASSERT_NE(commandEnd, std::string::npos);
  // The lead already contains the program name, so the stream holds only the arguments, up to the
  // closing backtick.
  std::istringstream command(readme.substr(at + lead.size(), commandEnd - at - lead.size()));
  const std::string script = FencedBlockAfter(readme, at, "text");
  const std::string expected = FencedBlockAfter(readme, at, "json");
  ASSERT_FALSE(script.empty());
  ASSERT_FALSE(expected.empty());

  test::TempFolder folder;
  const std::filesystem::path scriptFile = folder / "example.txt";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // game reads it.
  std::ofstream(scriptFile) << script;
  std::vector<std::string> args;
  for (std::string word; command >> word;) args.push_back(word == "example.txt" ? scriptFile.string() : word);
  ASSERT_NE(std::find(args.begin(), args.end(), scriptFile.string()), args.end()) << "the command runs example.txt";

  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunCommandLine(args, out, err, FrontEnd{}), 0) << err.str();
  // The false turns parse exceptions off; bad output becomes a discarded value that the next check
  // can print.
  const nlohmann::json reported = nlohmann::json::parse(out.str(), nullptr, false);
  ASSERT_FALSE(reported.is_discarded()) << out.str();
  // Parsed values are compared, so indentation and key order in the README do not matter.
  EXPECT_EQ(reported, nlohmann::json::parse(expected)) << "the README's copy has drifted; the game reports:\n"
                                                       << reported.dump(2);
}

}  // namespace
}  // namespace gf
