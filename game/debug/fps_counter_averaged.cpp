#include "game/debug/fps_counter_averaged.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/frame_time.h"
#include "engine/ui/text_label.h"

namespace gf {

void FPSCounterAveraged::Update() { Count(Time().unscaledDeltaTime); }

void FPSCounterAveraged::Count(float realSeconds) {
  ++frameCount;
  dt += realSeconds;
  if (updateRateSeconds > 0 && dt > 1 / updateRateSeconds) {
    fps = static_cast<float>(frameCount) / dt;
    frameCount = 0;
    dt -= 1 / updateRateSeconds;
    Show(txtFps.Get(), fps);
  }
  ++frameCountAverage;
  dtAverage += realSeconds;
  if (updateRateSecondsAverage > 0 && dtAverage > 1 / updateRateSecondsAverage) {
    fpsAverage = static_cast<float>(frameCountAverage) / dtAverage;
    frameCountAverage = 0;
    dtAverage -= 1 / updateRateSecondsAverage;
    Show(txtFpsAveraged.Get(), fpsAverage);
  }
}

void FPSCounterAveraged::Show(TextLabel* label, float value) const {
  if (!label) return;
  const float rounded = std::round(value * 10) / 10;
  label->text = fmt::format("{:.0f}", rounded);
  label->color = rounded < BadBelow ? Bad : rounded < OkayBelow ? Okay : Good;
}

}  // namespace gf
