/*
 * Runs one text through repeated showings. ShowEarningsText fills the label and books a call to
 * Finish, AddEarnings raises the value meanwhile, and Finish hides the text and offers it for
 * reuse.
 */
#include "game/balls/earnings_text.h"

#include "engine/core/scene.h"
#include "engine/services/text_template.h"
#include "engine/tween/tween_animations.h"
#include "engine/ui/text_label.h"
#include "game/balls/earnings_text_fit.h"
#include "game/economy/big_value.h"

namespace gf {

void EarningsText::Initialize(Color textColor) {
  TextLabel* label = earningsText.Get();
  if (!label) return;
  label->color = textColor;
  // A reused label holds its last value, so reading it again would take "+15" for the template.
  if (authoredTextTaken_) return;
  originalEarningsText = label->text;
  authoredFontSize_ = label->fontSize;
  authoredTextTaken_ = true;
}

void EarningsText::ShowEarningsText(const BigValue& points) {
  Object().SetParent(nullptr, true);
  shown_ = points;
  shownAt_ = Time().time;
  FillLabel();
  if (TextLabel* label = earningsText.Get()) RestartTweenAnimations(label->Object(), "EarnedPoints");
  SetShowing(true);
  // If the text is shown again before an earlier call falls due, that call carries 1 while
  // showings_ is 2, and Finish ignores it.
  const uint64_t showing = ++showings_;
  GetScene().CallAt(*this, Time().time + timeToDestroy, [this, showing] { Finish(showing); });
}

bool EarningsText::TakesMore() const { return showing_ && Time().time - shownAt_ < sumSeconds; }

void EarningsText::AddEarnings(const BigValue& points) {
  if (!showing_) return;
  shown_.AddValue(points);
  FillLabel();
}

const BigValue& EarningsText::Shown() const { return shown_; }

void EarningsText::FillLabel() {
  TextLabel* label = earningsText.Get();
  if (!label) return;
  // Filled in place: the label keeps its buffer from one strike to the next.
  FillValueInto(label->text, originalEarningsText, shown_.ValueString());
  // Fitted from the authored size each time, so a shrunken text can grow back.
  if (authoredTextTaken_) label->fontSize = EarningsTextFontSize(label->text, authoredFontSize_, maxWidth);
}

void EarningsText::SetShowing(bool showing) {
  // Counts changes only, so OnDestroy after Finish does not subtract twice.
  if (showing_ == showing) return;
  showing_ = showing;
  if (showingCount) *showingCount += showing ? 1 : -1;
}

void EarningsText::Finish(uint64_t showing) {
  if (!showing_ || showing != showings_) return;
  // Hidden before the offer, so a taker receives a text that no longer counts as showing.
  SetShowing(false);
  if (recycle && recycle(*this)) return;
  GetScene().Destroy(Object());
}

void EarningsText::OnDestroy() { SetShowing(false); }

}  // namespace gf
