#pragma once

#include <cstdint>

namespace gf {

// The clock of one scene, advanced once per frame tick.
struct FrameTime {
  // Frames always tick at this rate; a window accumulates real time and steps whole ticks.
  static constexpr double kTickSeconds = 1.0 / 60.0;
  static constexpr int kNeverSleep = -1;

  float deltaTime = 0;          // seconds of this tick, scaled by timeScale
  float unscaledDeltaTime = 0;  // seconds of this tick, unscaled
  float timeScale = 1;
  double time = 0;                  // scaled seconds since the scene started
  double unscaledTime = 0;          // unscaled seconds since the scene started
  double realtimeSinceStartup = 0;  // real seconds since start-up (advances with the ticks when headless)
  int64_t frameCount = 0;

  // Recorded for the window to honour; the headless runner ignores them.
  int targetFrameRate = -1;
  int sleepTimeout = 0;
};

}  // namespace gf
