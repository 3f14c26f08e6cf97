#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/services/manual_clock.h"
#include "engine/services/tick_clock.h"
#include "print_date_time.h"

namespace gf {
namespace {

const DateTime kStart = *DateTime::ParseIso8601Utc("2026-03-01T08:00:00Z");

TEST(TickClock, AdvancesWithTheScenesTicksAlsoWhenTheGameIsPaused) {
  Scene scene;
  TickClock clock(kStart);
  scene.AddSystem(clock, FramePhase::Physics);
  EXPECT_EQ(clock.Now(), kStart);

  for (int i = 0; i < 60; ++i) scene.Tick();
  EXPECT_NEAR(clock.Now().SecondsSince(kStart), 1.0, 1e-6);

  scene.SetTimeScale(0);  // an advertisement is playing; the world's clock does not stop
  for (int i = 0; i < 60; ++i) scene.Tick();
  EXPECT_NEAR(clock.Now().SecondsSince(kStart), 2.0, 1e-6);
  scene.RemoveSystem(clock);
}

TEST(TickClock, AnHourOfTicksIsAnHourWithoutDrift) {
  TickClock clock(kStart);
  FrameTime frame;
  frame.unscaledDeltaTime = static_cast<float>(FrameTime::kTickSeconds);
  for (int i = 0; i < 60 * 3600; ++i) clock.Step(frame);
  // The float frame length is 1/60 s to within 4e-8 of it; summed exactly, an hour is off by well under 1 ms.
  EXPECT_NEAR(clock.Now().SecondsSince(kStart), 3600.0, 1e-3);
}

TEST(TickClock, TheScriptMovesItAndTheTestingOffsetAppliesOnTop) {
  TickClock clock(kStart);
  clock.AdvanceSeconds(7200);
  clock.AdvanceSeconds(-600);
  EXPECT_EQ(clock.Now(), kStart.AddSeconds(6600));
  clock.SetTestingOffsetSeconds(-86'400);
  EXPECT_EQ(clock.Now(), kStart.AddSeconds(6600 - 86'400));
}

TEST(ManualClock, GoesWhereItIsToldAndHandsOutUtc) {
  ManualClock clock(DateTime{kStart.ticks, DateTimeKind::Unspecified});
  EXPECT_EQ(clock.Now().kind, DateTimeKind::Utc);
  clock.AdvanceSeconds(1.5);
  EXPECT_EQ(clock.Now().ticks, kStart.ticks + 15'000'000);
  clock.Set(kStart.AddSeconds(-10));
  EXPECT_EQ(clock.Now(), kStart.AddSeconds(-10));
}

}  // namespace
}  // namespace gf
