#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace gf {

struct BigValue;
class BigValueCounter;
class TextLabel;

// The total score text. Whatever holds the total calls SetScore.
class TotalScoreUI : public Component {
 public:
  // Scene-set: the label the score is shown in.
  Ref<TextLabel> scoreText;

  // Shows the score with its magnitude suffix ("1.50K").
  void SetScore(const BigValue& score);
  // Shows every change of the counter from now on (the balance's display follows the balance).
  void Follow(BigValueCounter& counter);

 private:
  Connection following_;
};

}  // namespace gf
