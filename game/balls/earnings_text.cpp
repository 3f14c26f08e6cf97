#include "game/balls/earnings_text.h"

#include "engine/core/scene.h"
#include "engine/services/text_template.h"
#include "engine/tween/tween_animations.h"
#include "engine/ui/text_label.h"
#include "game/economy/big_value.h"

namespace gf {

void EarningsText::Initialize(Color textColor) {
  TextLabel* label = earningsText.Get();
  if (!label) return;
  label->color = textColor;
  if (authoredTextTaken_) return;
  originalEarningsText = label->text;
  authoredTextTaken_ = true;
}

void EarningsText::ShowEarningsText(const BigValue& points) {
  Object().SetParent(nullptr, true);
  if (TextLabel* label = earningsText.Get()) {
    // Filled in place: the label keeps its buffer from one strike to the next.
    FillValueInto(label->text, originalEarningsText, points.ValueString());
    RestartTweenAnimations(label->Object(), "EarnedPoints");
  }
  showing_ = true;
  const uint64_t showing = ++showings_;
  GetScene().CallAt(*this, Time().time + timeToDestroy, [this, showing] { Finish(showing); });
}

void EarningsText::Finish(uint64_t showing) {
  if (!showing_ || showing != showings_) return;
  showing_ = false;
  if (recycle && recycle(*this)) return;
  GetScene().Destroy(Object());
}

}  // namespace gf
