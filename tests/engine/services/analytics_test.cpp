/*
 * Exercises two places analytics events can go: a file that gains one JSON line per event, and an
 * in-memory recorder that can be asked what it received. The file tests send events stamped from a
 * hand-driven clock, then read the file back and parse it, so they mostly compare JSON values and
 * not the written text. Each file test works in its own temporary folder, so events from one test
 * cannot reach another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/services/analytics_file.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/manual_clock.h"
#include "print_date_time.h"
#include "temp_folder.h"

namespace gf {
namespace {

const DateTime kStart = *DateTime::ParseIso8601Utc("2026-03-01T08:00:00Z");

// Parses each line by itself. The JSON parser throws on an incomplete value, so an event broken
// over two lines stops the test here instead of only giving a wrong count.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::istringstream text(ReadFile(path));
  for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AnalyticsFile, AppendsOneJsonLinePerEventAcrossRuns) {
  TempFolder folder;
  ManualClock clock(kStart);
  {
    // The inner scopes destroy the first sink before the second opens the same folder, as when one
    // run ends and the next begins.
    AnalyticsFile analytics(folder.Path(), clock);
    analytics.SendDesignEvent("RunsPlayed:0");
    clock.AdvanceSeconds(2.5);
    analytics.SendResourceEvent({ResourceFlow::Sink, "Gems", 25, "ThemeShop", "ThemeShop"});
  }
  {
    AnalyticsFile nextRun(folder.Path(), clock);
    nextRun.SendResourceEvent({ResourceFlow::Source, "Gems", 0.5f, "GemShape", "GemShape"});
  }

  const auto lines = ReadJsonLines(folder / AnalyticsFile::kFileName);
  // An ASSERT, because the checks below index up to lines[2].
  ASSERT_EQ(lines.size(), 3u) << "the second run appends";
  EXPECT_EQ(lines[0],
            (nlohmann::json{{"type", "design"}, {"eventId", "RunsPlayed:0"}, {"time", "2026-03-01T08:00:00Z"}}));
  EXPECT_EQ(lines[1], (nlohmann::json{{"type", "resource"},
                                      {"flow", "sink"},
                                      {"currency", "Gems"},
                                      {"amount", 25.0},
                                      {"itemType", "ThemeShop"},
                                      {"itemId", "ThemeShop"},
                                      {"time", "2026-03-01T08:00:02.5Z"}}));
  EXPECT_EQ(lines[2]["flow"], "source");
  // 0.5 has an exact binary form, so the float survives widening to double and an exact comparison
  // holds.
  EXPECT_EQ(lines[2]["amount"], 0.5);
}

TEST(AnalyticsFile, TextThatNeedsEscapingStaysOneLine) {
  TempFolder folder;
  ManualClock clock(kStart);
  AnalyticsFile analytics(folder.Path(), clock);
  const std::string awkward = "Quote\" back\\slash\nnew line";
  analytics.SendDesignEvent(awkward);
  const auto lines = ReadJsonLines(analytics.Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["eventId"], awkward);
}

TEST(AnalyticsFile, AFolderThatCannotBeWrittenDropsEventsWithOneLogLine) {
  TempFolder folder;
  ManualClock clock(kStart);
  log::Capture capture;
  // Nothing creates the "missing" subfolder, so the file cannot be opened. Two events are sent to
  // show that the second adds no log line.
  AnalyticsFile analytics(folder / "missing", clock);
  analytics.SendDesignEvent("RunsPlayed:0");
  analytics.SendDesignEvent("RunsPlayed:1");
  EXPECT_EQ(capture.Count("Analytics: cannot open"), 1u);
  EXPECT_FALSE(std::filesystem::exists(analytics.Path()));
}

TEST(AnalyticsRecorder, KeepsEveryEventInOrder) {
  AnalyticsRecorder analytics;
  analytics.SendDesignEvent("FTUE:Funnel:BuyShapesCompleted");
  const ResourceEvent gems{ResourceFlow::Source, "Gems", 25, "GemVideoAd", "GemVideoAd"};
  analytics.SendResourceEvent(gems);
  analytics.SendDesignEvent("RewardedVideos:Complete:GemBoost");

  ASSERT_EQ(analytics.Events().size(), 3u);
  EXPECT_EQ(analytics.Events()[1], AnalyticsEvent(gems));
  EXPECT_EQ(analytics.DesignEventIds(),
            (std::vector<std::string>{"FTUE:Funnel:BuyShapesCompleted", "RewardedVideos:Complete:GemBoost"}));
  // This compares raw text, so the field order matters too. There is no "time" field, as the
  // recorder is given no clock.
  EXPECT_EQ(ToJsonLine(analytics.Events()[0]), R"({"type":"design","eventId":"FTUE:Funnel:BuyShapesCompleted"})");
  analytics.Clear();
  EXPECT_TRUE(analytics.Events().empty());
}

}  // namespace
}  // namespace gf
