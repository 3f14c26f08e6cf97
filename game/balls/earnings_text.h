#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/economy/big_value.h"

namespace gf {

class TextLabel;

// The floating "+15" over a struck shape. It stays where the strike happened even if the shape moves on, plays
// the "EarnedPoints" tweens of its label and leaves the field timeToDestroy seconds after it is shown: it is
// handed back to the shape that showed it, for the next strike (many strikes a second each making a text from
// its template would cost more than all the rest of a frame), or destroyed when there is no taker.
//
// Strikes on one shape close together add up in the text already rising (AddEarnings) rather than each making
// a text of its own, so a frenzy shows one readable number per shape instead of a clump.
class EarningsText : public Component {
 public:
  // A text label placed in the world; its authored text holds "[value]".
  Ref<TextLabel> earningsText;
  float timeToDestroy = 1;
  // Seconds (game time) after a text is shown during which the same shape's further strikes add to it.
  float sumSeconds = 0.3f;
  // The widest a text may be drawn (world units): a longer value is drawn smaller, so the texts of neighbouring
  // shapes never overlap. 0: no limit.
  float maxWidth = 0;
  // Counts the texts showing, shared by every text of a pool (which bounds it); may be null.
  std::shared_ptr<int> showingCount;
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
  // True while a strike may still add to this text: it shows, and was shown less than sumSeconds ago.
  bool TakesMore() const;
  // Adds points to the value shown; the text rises on as it was.
  void AddEarnings(const BigValue& points);
  // The value shown: every strike summed into it.
  const BigValue& Shown() const;

 private:
  // Leaves the field, if the showing that asked for it is still the current one.
  void Finish(uint64_t showing);
  void FillLabel();
  void SetShowing(bool showing);

 protected:
  void OnDestroy() override;

 private:
  BigValue shown_;
  double shownAt_ = 0;
  float authoredFontSize_ = 0;

  // The end of a showing waits in the scene's due calls rather than in an Update: hundreds of texts are up at
  // once, and a per-frame look at each of them costs more than their tweens.
  uint64_t showings_ = 0;
  bool showing_ = false;
  bool authoredTextTaken_ = false;
};

}  // namespace gf
