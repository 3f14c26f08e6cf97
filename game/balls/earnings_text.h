#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class TextLabel;
class TweenManager;
struct BigValue;

// The floating "+15" over a struck shape. It stays where the strike happened even if the shape moves on, plays
// the "EarnedPoints" tweens of its label and removes itself timeToDestroy seconds after it is shown.
class EarningsText : public Component {
 public:
  // A text label placed in the world; its authored text holds "[value]".
  Ref<TextLabel> earningsText;
  float timeToDestroy = 1;
  // The label's authored text, taken by Initialize.
  std::string originalEarningsText;
  Ref<TweenManager> tweens;

  // Colours the label and remembers its authored text.
  void Initialize(Color textColor);
  // Detaches from the parent (keeping the world position), fills the text with the points' ValueString,
  // restarts "EarnedPoints" on the label's object and schedules its own destruction.
  void ShowEarningsText(const BigValue& points);
};

}  // namespace gf
