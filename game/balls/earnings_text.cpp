#include "game/balls/earnings_text.h"

#include "engine/core/scene.h"
#include "engine/services/text_template.h"
#include "engine/ui/text_label.h"
#include "game/board/tween_animations.h"
#include "game/economy/big_value.h"

namespace gf {

void EarningsText::Initialize(Color textColor) {
  TextLabel* label = earningsText.Get();
  if (!label) return;
  label->color = textColor;
  originalEarningsText = label->text;
}

void EarningsText::ShowEarningsText(const BigValue& points) {
  Object().SetParent(nullptr, true);
  if (TextLabel* label = earningsText.Get()) {
    label->text = FillValue(originalEarningsText, points.ValueString());
    RestartTweenAnimations(label->Object(), "EarnedPoints");
  }
  clock_ = &Time();
  dueTime_ = clock_->time + timeToDestroy;
  showing_ = true;
}

void EarningsText::Update() {
  // Game time, as a timed destruction counts it; a frame may run late by less than a microsecond.
  if (showing_ && clock_->time + 1e-6 >= dueTime_) Finish();
}

void EarningsText::Finish() {
  showing_ = false;
  // The next Initialize reads the authored text again.
  if (TextLabel* label = earningsText.Get()) label->text = originalEarningsText;
  if (recycle && recycle(*this)) return;
  GetScene().Destroy(Object());
}

}  // namespace gf
