#pragma once

#include <climits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace gf {

class BackKey;

// One handler of the device back key (Escape on a desktop). Of the enabled handlers only those of the highest
// Priority react to a press; equal priorities all react. What a handler does is wired to OnBackButton (closing
// a panel, asking whether to quit).
class AndroidBackButton : public Component {
 public:
  int Priority = 0;
  Event<> OnBackButton;
  BackKey* backKey = nullptr;  // borrowed service; without it the handler never reacts

  // The largest Priority among the enabled handlers: 0 before any handler was enabled, INT_MIN once none is.
  static int MaxPriority;
  // The enabled handlers, in the order they were enabled.
  static std::vector<AndroidBackButton*> instances;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static void RecomputeMaxPriority();
};

}  // namespace gf
