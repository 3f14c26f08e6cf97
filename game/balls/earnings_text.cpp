#include "game/balls/earnings_text.h"

#include "engine/core/scene.h"
#include "engine/services/text_template.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text_label.h"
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
    if (TweenManager* manager = tweens.Get()) manager->Restart(label->Object(), "EarnedPoints");
  }
  GetScene().Destroy(Object(), timeToDestroy);
}

}  // namespace gf
