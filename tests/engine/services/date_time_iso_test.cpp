/*
 * Pins down the accepted UTC time text by converting it to ticks and back, comparing equivalent
 * spellings, and listing forms that must be refused. A refused text gives an empty optional, which
 * is why the first test asserts before it dereferences.
 */
#include <gtest/gtest.h>

#include "engine/services/date_time.h"
#include "print_date_time.h"

namespace gf {
namespace {

TEST(DateTimeIso, KnownInstantsReadAndWriteBack) {
  struct Case {
    const char* text;
    int64_t ticks;
  };
  const Case cases[] = {
      {"0001-01-01T00:00:00Z", 0},
      {"1970-01-01T00:00:00Z", DateTime::kUnixEpochTicks},
      {"2000-02-29T12:34:56Z", 630'874'244'960'000'000},
      {"2024-12-31T23:59:59.5Z", 638'712'863'995'000'000},
      {"9999-12-31T23:59:59.9999999Z", DateTime::kMaxTicks},
  };
  for (const Case& c : cases) {
    const auto parsed = DateTime::ParseIso8601Utc(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->ticks, c.ticks) << c.text;
    EXPECT_EQ(parsed->kind, DateTimeKind::Utc);
    // The text must come back unchanged, so the table holds only the form the writer produces,
    // such as ".5" and not ".50".
    EXPECT_EQ(parsed->ToIso8601Utc(), c.text);
  }
}

TEST(DateTimeIso, AcceptsBareDatesAndTheNumericUtcZone) {
  EXPECT_EQ(DateTime::ParseIso8601Utc("2026-03-01"), DateTime::ParseIso8601Utc("2026-03-01T00:00:00Z"));
  EXPECT_EQ(DateTime::ParseIso8601Utc("2026-03-01T08:30:00+00:00"), DateTime::ParseIso8601Utc("2026-03-01T08:30:00Z"));
  // A tick is 100 nanoseconds, so 0.1 seconds is 1'000'000 ticks.
  EXPECT_EQ(DateTime::ParseIso8601Utc("2026-03-01T08:30:00.1Z")->ticks,
            DateTime::ParseIso8601Utc("2026-03-01T08:30:00Z")->ticks + 1'000'000);
}

TEST(DateTimeIso, RefusesImpossibleOrAmbiguousTimes) {
  // 1900 is divisible by 4 but is no leap year, eight fraction digits are finer than a tick, and a
  // time without a zone does not say which instant it means.
  for (const char* text :
       {"", "2026", "2026-13-01", "2026-02-29", "1900-02-29", "2026-04-31", "0000-01-01", "2026-03-01T24:00:00Z",
        "2026-03-01T08:60:00Z", "2026-03-01T08:30:60Z", "2026-03-01T08:30:00", "2026-03-01T08:30:00+01:00",
        "2026-03-01T08:30:00.Z", "2026-03-01T08:30:00.12345678Z", "2026-03-01T08:30Z", "2026-03-01 08:30:00Z",
        "2026-03-01T08:30:00Zjunk", "+2026-03-01", "2026-3-1"}) {
    EXPECT_FALSE(DateTime::ParseIso8601Utc(text)) << text;
  }
}

}  // namespace
}  // namespace gf
