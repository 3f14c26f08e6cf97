#pragma once

#include <optional>
#include <string_view>

namespace gf {

// The shape of a tween's progress over one loop. In eases start slowly, Out eases end slowly, InOut do both.
// Back eases overshoot their ends (a panel that pops past its size and settles), Elastic ones ring around them
// and Bounce ones bounce on them.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far a Back ease swings past its ends: 1.70158 gives about 10 % of overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for a linear progress t in [0, 1]; 0 maps to 0 and 1 to 1 for every ease, values in between may
// leave [0, 1] for Back and Elastic. `overshoot` shapes Back eases; `period` shapes Elastic eases (seconds of one
// ring as a fraction of the loop; 0 picks the usual 0.3, or 0.45 for InOutElastic).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

// The ease named as data files write it ("Linear", "OutBack", "InOutQuad"); letter case is ignored.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace gf
