#include "game/debug/fps_counter_averaged.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/frame_time.h"
#include "engine/ui/text_label.h"

namespace gf {

void FPSCounterAveraged::Update() { Count(Time().unscaledDeltaTime); }

namespace {
// Counts one frame of realSeconds; once more than a refresh period has gone by, the rate over the frames counted,
// and the count starts again from nothing. (Keeping the time past the period while dropping the frames that
// spent it would read a steady 60 frames a second as 56.)
std::optional<float> CountFrame(int& frames, float& elapsed, float refreshesPerSecond, float realSeconds) {
  ++frames;
  elapsed += realSeconds;
  if (refreshesPerSecond <= 0 || elapsed <= 1 / refreshesPerSecond) return std::nullopt;
  const float rate = static_cast<float>(frames) / elapsed;
  frames = 0;
  elapsed = 0;
  return rate;
}
}  // namespace

void FPSCounterAveraged::Count(float realSeconds) {
  if (const std::optional<float> quick = CountFrame(frameCount, dt, updateRateSeconds, realSeconds)) {
    fps = *quick;
    Show(txtFps.Get(), fps);
  }
  if (const std::optional<float> averaged =
          CountFrame(frameCountAverage, dtAverage, updateRateSecondsAverage, realSeconds)) {
    fpsAverage = *averaged;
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
