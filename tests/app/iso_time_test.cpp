/*
 * Checks the conversion between ISO 8601 text and DateTime in both directions. ParseIsoUtc gives
 * an optional that is empty for text it rejects, and FormatIsoUtc writes a DateTime back as text
 * ending in Z. Ticks are 100 nanoseconds long and count from the start of year 1, which sets both
 * the smallest year and the finest fraction accepted.
 */
#include <gtest/gtest.h>

#include "app/iso_time.h"

namespace gf {
namespace {

TEST(IsoTime, ParsesUtcTimesToTicks) {
  EXPECT_EQ(ParseIsoUtc("1970-01-01T00:00:00Z"), DateTime::Utc(DateTime::kUnixEpochTicks));
  EXPECT_EQ(ParseIsoUtc("0001-01-01T00:00:00Z"), DateTime::Utc(0));
  // 2026-03-01 is 20513 days after the epoch.
  EXPECT_EQ(ParseIsoUtc("2026-03-01T12:30:15Z")->ToUnixSeconds(), 20513.0 * 86400 + 12 * 3600 + 30 * 60 + 15);
  // A zero offset means the same as Z; the table below shows that +02:00 is rejected instead of
  // converted.
  EXPECT_EQ(ParseIsoUtc("2026-03-01T12:30:15+00:00"), ParseIsoUtc("2026-03-01T12:30:15Z"));
  EXPECT_EQ(ParseIsoUtc("1970-01-01T00:00:00.1234567Z")->ticks, DateTime::kUnixEpochTicks + 1'234'567);
  // Missing fraction digits count as zeros on the right: .5 is 5,000,000 ticks, just as .1234567
  // is 1,234,567.
  EXPECT_EQ(ParseIsoUtc("1970-01-01T00:00:00.5Z")->ticks, DateTime::kUnixEpochTicks + 5'000'000);
  EXPECT_EQ(ParseIsoUtc("2024-02-29T00:00:00Z")->kind, DateTimeKind::Utc);
}

TEST(IsoTime, RejectsWhatIsNotAValidUtcTime) {
  // Fields have fixed widths, and nothing may stand before or after the time. Eight fraction
  // digits would be finer than a tick, and year 0000 lies before tick 0. 1900 is divisible by 100
  // but not by 400, so it has no 29 February.
  for (const char* text : {"",
                           "2026-03-01",
                           "2026-03-01T12:00:00",
                           "2026-03-01 12:00:00Z",
                           "2026-3-01T12:00:00Z",
                           "2026-03-01T12:00:00+02:00",
                           "2026-03-01T12:00:00z",
                           "2026-13-01T00:00:00Z",
                           "2026-00-10T00:00:00Z",
                           "2023-02-29T00:00:00Z",
                           "1900-02-29T00:00:00Z",
                           "2026-04-31T00:00:00Z",
                           "2026-03-01T24:00:00Z",
                           "2026-03-01T12:60:00Z",
                           "2026-03-01T12:00:60Z",
                           "0000-01-01T00:00:00Z",
                           "2026-03-01T12:00:00.Z",
                           "2026-03-01T12:00:00.12345678Z",
                           "2026-03-01T12:00:00Z ",
                           "+2026-03-01T12:00:00Z"})
    EXPECT_FALSE(ParseIsoUtc(text).has_value()) << text;
  EXPECT_TRUE(ParseIsoUtc("2000-02-29T00:00:00Z").has_value()) << "2000 is a leap year";
}

TEST(IsoTime, FormatIsTheInverseOfParse) {
  // The texts must come back character for character, so a fraction loses its trailing zeros and a
  // zero fraction is left out. The first and last entries are the two ends of the range.
  for (const char* text : {"0001-01-01T00:00:00Z", "1969-12-31T23:59:59.9Z", "1970-01-01T00:00:00Z",
                           "2024-02-29T23:59:59.0000001Z", "2026-03-01T12:30:15Z", "9999-12-31T23:59:59.9999999Z"})
    EXPECT_EQ(FormatIsoUtc(*ParseIsoUtc(text)), text);
}

}  // namespace
}  // namespace gf
