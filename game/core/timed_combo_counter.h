#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/setting_types.h"

namespace gf {

// A combo score that runs against a timer: the first add starts the timer, later adds within it raise the
// score within its limits, and the combo ends when the timer runs out.
class TimedComboCounter : public Component {
 public:
  Event<int> onComboCounterChange;
  Event<float> onComboTimeMaxChange;
  Event<float> onComboTimerChange;
  Event<bool> onIsRunning;

  void Initialize(const FloatSetting& time, const IntSetting& combo);
  void StartTimer() { StartTimer(timeSettings_.start); }
  void StartTimer(float start);
  void StopTimer();
  // While running: the score plus add, within the combo limits. Not running: starts the timer instead, without
  // the add. Either way the score is raised and returned.
  int AddComboScore(int add);
  void AddTime(float add);

  bool IsRunning() const { return isRunning_; }
  float ComboTimer() const { return comboTimer_; }
  int ComboScore() const { return comboScore_; }

 protected:
  void Update() override;

 private:
  FloatSetting timeSettings_;
  IntSetting comboSettings_;
  bool isRunning_ = false;
  float comboTimer_ = 0;
  int comboScore_ = 0;
};

}  // namespace gf
