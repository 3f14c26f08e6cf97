#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/economy/big_value.h"
#include "game/economy/number_notation.h"

namespace gf {

class BigValueCounter;
class TextLabel;

// The total score text. Whatever holds the total calls SetScore.
class TotalScoreUI : public Component {
 public:
  // Scene-set: the label the score is shown in.
  Ref<TextLabel> scoreText;

  // Shows the score in the current notation ("1.50K").
  void SetScore(const BigValue& score);
  // Shows every change of the counter from now on (the balance's display follows the balance).
  void Follow(BigValueCounter& counter);

 protected:
  // A change of notation shows the same score anew, in the frame it is made.
  void LateUpdate() override;

 private:
  Connection following_;
  BigValue shown_;
  NumberNotation shownNotation_ = NumberNotation::Names;
};

}  // namespace gf
