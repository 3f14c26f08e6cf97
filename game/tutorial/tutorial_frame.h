#pragma once

#include "engine/core/event.h"
#include "game/core/game_behaviour.h"

namespace gf {

// One step of the tutorial. It decides by itself when it is complete, shows its hand, and reports its funnel
// event. Its scene object is active only while it runs, so its per-frame check runs only then.
class TutorialFrame : public GameBehaviour {
 public:
  Event<> OnFrameCompleted;

  // The frame begins.
  virtual void OnTutorialStart() = 0;
  // Raises OnFrameCompleted, which starts the next frame. A subclass calls this first and then finishes itself,
  // so its finishing steps run after the next frame has begun.
  virtual void CompleteFrame() { OnFrameCompleted.Invoke(); }

 protected:
  void OnInitialize() override {}
};

}  // namespace gf
