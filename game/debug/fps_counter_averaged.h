#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class TextLabel;

// Two frame-rate readings on real time: a quick one refreshed updateRateSeconds times a second, and an averaged
// one refreshed updateRateSecondsAverage times a second (every ten seconds at 0.1). Each shows whole frames a
// second, red below BadBelow, yellow below OkayBelow, else green.
class FPSCounterAveraged : public Component {
 public:
  Ref<TextLabel> txtFps;
  Ref<TextLabel> txtFpsAveraged;
  float updateRateSeconds = 4;
  float updateRateSecondsAverage = 0.1f;
  Color Good{0.32f, 0.81f, 0.4f, 1};
  Color Okay{1, 0.83f, 0.23f, 1};
  Color Bad{1, 0.42f, 0.42f, 1};
  float OkayBelow = 60;
  float BadBelow = 30;

  int frameCount = 0;
  float dt = 0;
  float fps = 0;
  int frameCountAverage = 0;
  float dtAverage = 0;
  float fpsAverage = 0;

  // One frame of real time: counts it and refreshes what is due.
  void Count(float realSeconds);

 protected:
  void Update() override;

 private:
  void Show(TextLabel* label, float value) const;
};

}  // namespace gf
