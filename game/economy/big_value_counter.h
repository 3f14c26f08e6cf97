#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/economy/big_value.h"

namespace gf {

// A multicast event carrying a BigValue.
using BigValueEvent = Event<const BigValue&>;

// Holds one BigValue and tells listeners whenever it changes; the player's currency balance is one. It never
// refuses a change: callers that must not overdraw (purchases) compare with LastValue() first, and the value
// may go negative.
class BigValueCounter : public Component {
 public:
  // Raised with the new value on every change, before the direction's event.
  BigValueEvent onValueChanged;
  // Raised after onValueChanged when the change counts as an increase...
  BigValueEvent onValueUp;
  // ...and otherwise.
  BigValueEvent onValueDown;

  // The current value; 0 until the first change.
  const BigValue& LastValue() const { return lastValue_; }
  operator const BigValue&() const { return lastValue_; }  // NOLINT(google-explicit-constructor): reads as its value

  // HandleValue(value).
  bool SetValue(const BigValue& value) { return HandleValue(value); }
  // DoHandleValue(value, LastValue() < value): an increase when the new value compares above the old.
  bool HandleValue(const BigValue& value) { return DoHandleValue(value, lastValue_ < value); }
  // Nothing when `plus` == 0; otherwise the sum, an increase when `plus` > 0.
  void Add(const BigValue& plus);
  // Nothing when `minus` == 0; otherwise the difference, an increase when `minus` < 0.
  void Subtract(const BigValue& minus);

 protected:
  // When `value` equals LastValue() field for field nothing happens and the result is false. Otherwise the value
  // is taken, onValueChanged is raised, then onValueUp (higher) or onValueDown (not higher), and the result is
  // true. Animated displays override it to run their own presentation.
  virtual bool DoHandleValue(const BigValue& value, bool higher);

 private:
  BigValue lastValue_;
};

}  // namespace gf
