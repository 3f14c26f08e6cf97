/*
 * Keeps the last score together with the notation it was written in, so the label can be rewritten
 * when either changes.
 */
#include "game/balls/total_score_ui.h"

#include "engine/ui/text_label.h"
#include "game/economy/big_value.h"
#include "game/economy/big_value_counter.h"

namespace gf {

void TotalScoreUI::SetScore(const BigValue& score) {
  shown_ = score;
  shownNotation_ = CurrentNumberNotation();
  if (TextLabel* label = scoreText.Get()) label->text = score.ValueString();
}

void TotalScoreUI::LateUpdate() {
  if (shownNotation_ != CurrentNumberNotation()) SetScore(shown_);
}

void TotalScoreUI::Follow(BigValueCounter& counter) {
  following_ = counter.onValueChanged.Subscribe([this](const BigValue& value) { SetScore(value); });
  // The subscription reports only later changes, so the present value is shown at once.
  SetScore(counter.LastValue());
}

}  // namespace gf
