#include "game/economy/big_value_counter.h"

namespace gf {

void BigValueCounter::Add(const BigValue& plus) {
  if (plus == BigValue(0)) return;
  DoHandleValue(lastValue_ + plus, plus > BigValue(0));
}

void BigValueCounter::Subtract(const BigValue& minus) {
  if (minus == BigValue(0)) return;
  DoHandleValue(lastValue_ - minus, minus < BigValue(0));
}

bool BigValueCounter::DoHandleValue(const BigValue& value, bool higher) {
  if (value == lastValue_) return false;
  lastValue_ = value;
  // Listeners get a copy: one of them may change the counter again while the others still run.
  const BigValue changed = value;
  onValueChanged.Invoke(changed);
  (higher ? onValueUp : onValueDown).Invoke(changed);
  return true;
}

}  // namespace gf
