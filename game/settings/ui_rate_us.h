#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class SceneObject;

// The rate-us popup: three answers, of which only the first of a showing reaches the asker. The buttons are
// UIRateUs.yes, UIRateUs.later and UIRateUs.no; an answer hides the popup.
class UIRateUs : public Component {
 public:
  static constexpr int kYes = 1;
  static constexpr int kNo = 0;
  static constexpr int kLater = -1;

  // Scene-set: the panel shown and hidden (not this component's object).
  Ref<SceneObject> popup;

  std::function<void(int)> callback;
  bool hasResponded = false;

  bool IsShown() const;
  // Shows the popup; the next answer goes to answer.
  void Show(std::function<void(int)> answer);
  void Yes() { Answer(kYes); }
  void Later() { Answer(kLater); }
  void No() { Answer(kNo); }

 private:
  void Answer(int answer);
};

}  // namespace gf
