/*
 * A countdown and a score share isRunning_, which decides whether an add raises the score or opens
 * a new combo. Initialize comes first, as it supplies the start values and limits.
 */
#include "game/core/timed_combo_counter.h"

#include "engine/core/frame_time.h"

namespace gf {

void TimedComboCounter::Initialize(const FloatSetting& time, const IntSetting& combo) {
  timeSettings_ = time;
  comboSettings_ = combo;
  onComboTimeMaxChange.Invoke(time.Max());
  isRunning_ = false;
  onIsRunning.Invoke(false);
}

void TimedComboCounter::StartTimer(float start) {
  comboScore_ = comboSettings_.start;
  comboTimer_ = start;
  onComboTimerChange.Invoke(start);
  isRunning_ = true;
  onIsRunning.Invoke(true);
}

void TimedComboCounter::StopTimer() {
  isRunning_ = false;
  onIsRunning.Invoke(false);
}

// With a start score of 1, two adds of 5 return 1 and then 6, limits permitting.
int TimedComboCounter::AddComboScore(int add) {
  if (isRunning_)
    comboScore_ = comboSettings_.Clamp(comboScore_ + add);
  else
    StartTimer();
  onComboCounterChange.Invoke(comboScore_);
  return comboScore_;
}

void TimedComboCounter::AddTime(float add) {
  comboTimer_ = timeSettings_.Clamp(comboTimer_ + add);
  onComboTimerChange.Invoke(comboTimer_);
}

void TimedComboCounter::Update() {
  if (!isRunning_) return;
  comboTimer_ -= Time().deltaTime;
  // Sent before the expiry check, so listeners can receive zero or a negative time.
  onComboTimerChange.Invoke(comboTimer_);
  if (comboTimer_ <= 0) StopTimer();
}

}  // namespace gf
