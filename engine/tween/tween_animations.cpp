/*
 * Both functions share one walk over the object's components and differ only in the control they
 * pass to it.
 */
#include "engine/tween/tween_animations.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween_animation.h"

namespace gf {

namespace {
template <typename Action>
int ForEachWithId(SceneObject& object, std::string_view id, Action action) {
  int reached = 0;
  // Index loop: restarting may run callbacks that add components.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    auto* tween = dynamic_cast<TweenAnimation*>(object.Components()[i].get());
    // Ids must match exactly, letter case included, and destroyed components still in the list are
    // passed over.
    if (!tween || tween->IsDestroyed() || tween->Id() != id) continue;
    action(*tween);
    // Counts matching components, even one whose control found nothing to animate.
    ++reached;
  }
  return reached;
}
}  // namespace

int RestartTweenAnimations(SceneObject& object, std::string_view id) {
  return ForEachWithId(object, id, [](TweenAnimation& tween) { tween.Restart(); });
}

int PlayTweenAnimationsBackwards(SceneObject& object, std::string_view id) {
  return ForEachWithId(object, id, [](TweenAnimation& tween) { tween.PlayBackwards(); });
}

}  // namespace gf
