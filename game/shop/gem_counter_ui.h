#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace gf {

class GameController;
class ParticleEffect;
class TextLabel;
class TweenAnimation;
class TweenManager;

// Pops the gem count up whenever it changes: two seconds after an addition (with a burst of particles), one
// after a removal. A new change cuts a pop-up still showing short and starts over.
class GemCounterUI : public Component {
 public:
  GameController* gameController = nullptr;
  Ref<TweenManager> tweens;
  Ref<TextLabel> gemCounter;
  Ref<ParticleEffect> gemParticles;
  // Shows the counter played forward, hides it played backwards.
  Ref<TweenAnimation> inAnimation;
  // Scene-configured; the counter does not drive it.
  Ref<TweenAnimation> outAnimation;

  void OnGemsAdded();
  void OnGemsRemoved();
  void TriggerCounterLong() { Trigger(2); }
  void TriggerCounterShort() { Trigger(1); }

 protected:
  // Listens to the game's GemCounter.
  void Start() override;

 private:
  void Trigger(float timeVisible);
  Routine PlayTween(float timeVisible);

  Sequence currentSequence_;
  Connection added_;
  Connection removed_;
};

}  // namespace gf
