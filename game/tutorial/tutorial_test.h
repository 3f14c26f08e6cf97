#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class TutorialHand;

// Shows its hand while its own object is enabled, and hides it when disabled: a hand a designer switches on
// with an object.
class TutorialTest : public Component {
 public:
  Ref<TutorialHand> testHand;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gf
