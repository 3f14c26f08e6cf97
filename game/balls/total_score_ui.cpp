#include "game/balls/total_score_ui.h"

#include "engine/ui/text_label.h"
#include "game/economy/big_value.h"

namespace gf {

void TotalScoreUI::SetScore(const BigValue& score) {
  if (TextLabel* label = scoreText.Get()) label->text = score.ValueString();
}

}  // namespace gf
