#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

class TextLabel;
struct BigValue;

// The floating "+15" over a struck shape. It stays where the strike happened even if the shape moves on, plays
// the "EarnedPoints" tweens of its label and leaves the field timeToDestroy seconds after it is shown: it is
// handed back to the shape that showed it, for the next strike (many strikes a second each making a text from
// its template would cost more than all the rest of a frame), or destroyed when there is no taker.
class EarningsText : public Component {
 public:
  // A text label placed in the world; its authored text holds "[value]".
  Ref<TextLabel> earningsText;
  float timeToDestroy = 1;
  // The label's authored text, taken by the first Initialize.
  std::string originalEarningsText;
  // Offered the text once it has been shown; true when it took the text back (hidden) for reuse. Empty or false:
  // the text is destroyed.
  std::function<bool(EarningsText&)> recycle;
  // Whoever showed the text last, for `recycle` to hand it back to; may be none.
  Ref<Component> recycledBy;

  // Colours the label and, the first time, remembers its authored text.
  void Initialize(Color textColor);
  // Detaches from the parent (keeping the world position), fills the text with the points' ValueString,
  // restarts "EarnedPoints" on the label's object and, timeToDestroy seconds of game time later, leaves.
  void ShowEarningsText(const BigValue& points);
  // True from ShowEarningsText until the text leaves.
  bool Showing() const { return showing_; }

 private:
  // Leaves the field, if the showing that asked for it is still the current one.
  void Finish(uint64_t showing);

  // The end of a showing waits in the scene's due calls rather than in an Update: hundreds of texts are up at
  // once, and a per-frame look at each of them costs more than their tweens.
  uint64_t showings_ = 0;
  bool showing_ = false;
  bool authoredTextTaken_ = false;
};

}  // namespace gf
