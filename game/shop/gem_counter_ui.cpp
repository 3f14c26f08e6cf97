/*
 * Turns the counter's two events into a timed pop-up. Each event refreshes the label and starts a
 * routine that builds one sequence: play the tween forward, wait, play it backwards. The routines
 * share currentSequence_, which is how a later change finds the pop-up still running.
 */
#include "game/shop/gem_counter_ui.h"

#include <string>

#include "engine/core/particle_effect.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text_label.h"
#include "game/core/game_controller.h"
#include "game/shop/gem_counter.h"

namespace gf {

void GemCounterUI::Start() {
  GemCounter* counter = gameController ? gameController->GemCounter : nullptr;
  if (!counter) return;
  added_ = counter->OnGemsAdded.Subscribe([this] { OnGemsAdded(); });
  removed_ = counter->OnGemsRemoved.Subscribe([this] { OnGemsRemoved(); });
}

void GemCounterUI::OnGemsAdded() {
  if (ParticleEffect* particles = gemParticles.Get()) particles->Play();
  TriggerCounterLong();
}

void GemCounterUI::OnGemsRemoved() { TriggerCounterShort(); }

void GemCounterUI::Trigger(float timeVisible) {
  // An inactive counter skips the animation, but its label below is still brought up to date.
  if (IsActiveAndEnabled()) StartRoutine(PlayTween(timeVisible));
  const GemCounter* counter = gameController ? gameController->GemCounter : nullptr;
  if (TextLabel* label = gemCounter.Get(); label && counter) label->text = std::to_string(counter->Gems());
}

Routine GemCounterUI::PlayTween(float timeVisible) {
  // Waits until the killed sequence is really gone before a new one takes its place in
  // currentSequence_.
  if (currentSequence_.IsAlive()) {
    currentSequence_.Kill();
    while (currentSequence_.IsAlive()) co_await NextFrame{};
  }
  TweenManager* manager = tweens.Get();
  if (!manager) co_return;
  // The callbacks hold their own Ref and look it up when they run, so a tween destroyed meanwhile
  // is skipped.
  const Ref<TweenAnimation> animation = inAnimation;
  currentSequence_ = manager->NewSequence();
  currentSequence_
      .AppendCallback([animation] {
        if (TweenAnimation* shown = animation.Get()) shown->Restart();
      })
      .AppendInterval(timeVisible)
      .AppendCallback([animation] {
        if (TweenAnimation* shown = animation.Get()) shown->PlayBackwards();
      });
  currentSequence_.SetLink(Object());
}

}  // namespace gf
