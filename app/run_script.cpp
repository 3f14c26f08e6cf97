/*
 * Turns a script's text into commands ordered by the tick they fall due on. LoadScript reads the
 * file within a size bound and hands it to ParseScript, which cuts it into lines, drops comments
 * and gives each remaining line to ParseLine for its time, keyword and arguments. A problem
 * travels back up as a message, gaining the keyword in ParseLine and the file and line number in
 * ParseScript. One bad line fails the whole script.
 */
#include "app/run_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/frame_time.h"

namespace gf {

namespace {

using Kind = ScriptCommand::Kind;

// The longest script read, and the most lines parsed.
constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;
constexpr size_t kMaxScriptLines = 1'000'000;

// The latest time a line may name: about 317 years, far from overflowing a tick count.
constexpr double kMaxSeconds = 1e10;

// Searched in both directions: ParseLine goes from word to kind, ScriptKeyword from kind to word.
// A kind without an entry cannot be written in a script and is shown as "?". The match is exact,
// so "Tap" is unknown.
constexpr std::array<std::pair<Kind, std::string_view>, 12> kKeywords{{
    {Kind::Tap, "tap"},
    {Kind::Drag, "drag"},
    {Kind::DragWorld, "drag-world"},
    {Kind::Back, "back"},
    {Kind::Ad, "ad"},
    {Kind::Clock, "clock"},
    {Kind::Pause, "pause"},
    {Kind::Resume, "resume"},
    {Kind::FocusLost, "focus-lost"},
    {Kind::FocusGained, "focus-gained"},
    {Kind::Quit, "quit"},
    {Kind::Restart, "restart"},
}};

// Drops '\r' too, so lines ending in "\r\n" parse like those ending in "\n". The result is a view
// into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off the first word (up to a space or tab) and returns it; text keeps the trimmed rest.
std::string_view NextWord(std::string_view& text) {
  text = Trim(text);
  // With no blank left the search gives npos, which min turns into the text's length: the last
  // word is then everything, and the rest is empty.
  const size_t end = std::min(text.find_first_of(" \t"), text.size());
  const std::string_view word = text.substr(0, end);
  text = Trim(text.substr(end));
  return word;
}

// Accepts only text that is a finite number from end to end, apart from blanks around it: "1.5"
// and "+2" pass, while "", "1.5s" and "1 2" give nullopt.
std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  // std::from_chars does not accept a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Comparing stop with end refuses trailing characters. The finite check is needed because
  // from_chars also reads "inf" and "nan".
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Splits at the first comma. In "1,2,3" the second part is "2,3", which is no number, so the point
// is refused.
std::optional<Vec2> ParsePoint(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = ParseNumber(text.substr(0, comma));
  const auto y = ParseNumber(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

// What is wrong with the arguments, or nothing when the command took them.
using ArgumentProblem = std::optional<std::string>;

// Leaves the command untouched unless both points pass all the checks.
ArgumentProblem ReadDrag(std::string_view args, bool wholeNumbers, ScriptCommand& command) {
  const std::string_view form = wholeNumbers ? "X,Y -> X,Y with whole grid positions" : "X,Y -> X,Y";
  // Looking for both characters keeps minus signs apart from the arrow: "-1,2 -> 3,-4" splits in
  // the middle.
  const size_t arrow = args.find("->");
  const auto from = arrow == std::string_view::npos ? std::nullopt : ParsePoint(args.substr(0, arrow));
  const auto to = arrow == std::string_view::npos ? std::nullopt : ParsePoint(args.substr(arrow + 2));
  if (!from || !to) return fmt::format("expected {}, got '{}'", form, args);
  const auto whole = [](Vec2 point) { return point.x == std::floor(point.x) && point.y == std::floor(point.y); };
  if (wholeNumbers && (!whole(*from) || !whole(*to))) return fmt::format("expected {}, got '{}'", form, args);
  // A grid position is turned into an int to find its cell: beyond the int range that conversion is undefined.
  const auto inIntRange = [](Vec2 point) {
    constexpr float kLimit = 2'147'483'520.0f;  // the largest float below 2^31
    return std::fabs(point.x) <= kLimit && std::fabs(point.y) <= kLimit;
  };
  if (wholeNumbers && (!inIntRange(*from) || !inIntRange(*to)))
    return fmt::format("grid positions lie within the int range, got '{}'", args);
  command.from = *from;
  command.to = *to;
  return std::nullopt;
}

// Switches on command.kind, so the caller must have set it. The args arrive trimmed.
ArgumentProblem ReadArguments(std::string_view args, ScriptCommand& command) {
  switch (command.kind) {
    case Kind::Tap:
      if (args.empty()) return std::string("expected the name of the object to tap");
      // The name is the whole rest of the line, so it may contain spaces, but not '#', where
      // ParseScript has already cut the line.
      command.name = std::string(args);
      return std::nullopt;
    case Kind::Drag:
      return ReadDrag(args, true, command);
    case Kind::DragWorld:
      return ReadDrag(args, false, command);
    case Kind::Ad: {
      const auto answer = ParseScriptedAdAnswer(args);
      if (!answer) return fmt::format("expected complete, cancel, fail or none, got '{}'", args);
      command.answer = *answer;
      return std::nullopt;
    }
    case Kind::Clock: {
      // The sign is required: "clock 60" could as well mean "set the clock to 60".
      const auto seconds = ParseNumber(args);
      // The empty check comes first because front() on an empty view is undefined.
      if (args.empty() || (args.front() != '+' && args.front() != '-') || !seconds)
        return fmt::format("expected +SECONDS or -SECONDS, got '{}'", args);
      if (std::fabs(*seconds) > kMaxSeconds) return fmt::format("at most {} seconds either way", kMaxSeconds);
      command.clockSeconds = *seconds;
      return std::nullopt;
    }
    // A new kind that takes arguments needs its own case, or they are refused here.
    default:
      if (!args.empty()) return fmt::format("takes no arguments, got '{}'", args);
      return std::nullopt;
  }
}

int64_t DueTick(double seconds) {
  // The first tick k (from 1) with k / 60 >= seconds; the margin absorbs the rounding of decimal seconds.
  const double ticks = std::ceil(seconds / FrameTime::kTickSeconds - 1e-6);
  // Time 0 comes out as 0 and is raised to tick 1, the first one. 0.51 s is 30.6 ticks, so it
  // falls due on tick 31. Even kMaxSeconds gives only about 6e11 ticks, which int64_t holds.
  return std::max<int64_t>(1, static_cast<int64_t>(ticks));
}

// Parses one line without its comment; a message when it is malformed.
ArgumentProblem ParseLine(std::string_view line, ScriptCommand& command) {
  std::string_view rest = line;
  const std::string_view time = NextWord(rest);
  const auto seconds = ParseNumber(time);
  // front() is reached only when a number was parsed, so the word is not empty. ParseNumber would
  // take a plus, so it is refused separately.
  if (!seconds || time.front() == '+') return fmt::format("expected a time in seconds first, got '{}'", time);
  if (*seconds < 0) return fmt::format("the time must not be negative, got {}", time);
  if (*seconds > kMaxSeconds) return fmt::format("the time must be at most {} seconds, got {}", kMaxSeconds, time);
  command.seconds = *seconds;
  command.dueTick = DueTick(*seconds);

  const std::string_view keyword = NextWord(rest);
  if (keyword.empty()) return std::string("expected a command after the time");
  const auto known =
      std::find_if(kKeywords.begin(), kKeywords.end(), [&](const auto& entry) { return entry.second == keyword; });
  if (known == kKeywords.end()) return fmt::format("unknown command '{}'", keyword);
  command.kind = known->first;
  if (auto problem = ReadArguments(rest, command)) return fmt::format("{}: {}", keyword, *problem);
  return std::nullopt;
}

}  // namespace

std::string_view ScriptKeyword(ScriptCommand::Kind kind) {
  for (const auto& [entry, keyword] : kKeywords)
    if (entry == kind) return keyword;
  return "?";
}

// On an error the commands read so far are cleared, so a caller never gets part of a script. Empty
// text gives no commands and no error.
ScriptParse ParseScript(std::string_view text, std::string_view fileName) {
  ScriptParse result;
  int lineNumber = 0;
  size_t begin = 0;
  while (begin < text.size()) {
    // A last line without '\n' ends at the text's size; begin then moves past it and the loop
    // stops.
    const size_t end = std::min(text.find('\n', begin), text.size());
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    // Blank and comment lines count too, which keeps the numbers in messages equal to those in the
    // file.
    if (++lineNumber > static_cast<int>(kMaxScriptLines)) {
      result.commands.clear();
      result.error = fmt::format("{}: the script has more than {} lines", fileName, kMaxScriptLines);
      return result;
    }
    line = Trim(line.substr(0, std::min(line.find('#'), line.size())));
    if (line.empty()) continue;
    ScriptCommand command;
    command.line = lineNumber;
    command.text = std::string(line);
    if (auto problem = ParseLine(line, command)) {
      result.commands.clear();
      result.error = fmt::format("{}:{}: {}", fileName, lineNumber, *problem);
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  // Lines may stand in any order of time. The sort is stable, so commands due on the same tick
  // keep their file order: two taps at 1.0 both fall on tick 60 and play as written.
  std::stable_sort(result.commands.begin(), result.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.dueTick < b.dueTick; });
  return result;
}

ScriptParse LoadScript(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    ScriptParse result;
    result.error = fmt::format("{}: cannot open the script", path);
    return result;
  }
  // Larger scripts than any test plays are refused before they are read into memory whole: read in pieces,
  // stopping one byte past the bound.
  std::string contents;
  std::array<char, 64 * 1024> piece{};
  while (contents.size() <= kMaxScriptBytes && stream) {
    stream.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    // The final read usually comes up short and puts the stream in a failed state, but gcount
    // still tells how many bytes arrived, so the file's tail is kept.
    contents.append(piece.data(), static_cast<size_t>(stream.gcount()));
  }
  // A file of exactly 16 MB passes; one byte more is refused.
  if (contents.size() > kMaxScriptBytes) {
    ScriptParse result;
    result.error = fmt::format("{}: the script is larger than {} MB", path, kMaxScriptBytes / (1024 * 1024));
    return result;
  }
  return ParseScript(contents, path);
}

}  // namespace gf
