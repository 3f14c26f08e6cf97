#include "engine/tween/tween_animation_list.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween_animation.h"

namespace gf {

const std::vector<TweenAnimation*>& TweenAnimationList::Of(const SceneObject& object) {
  // The pointers stay good while the version holds: a component is freed only once removed from its object.
  if (&object == object_ && object.ComponentsVersion() == version_) return animations_;
  animations_.clear();
  for (const auto& component : object.Components())
    if (auto* animation = dynamic_cast<TweenAnimation*>(component.get())) animations_.push_back(animation);
  object_ = &object;
  version_ = object.ComponentsVersion();
  return animations_;
}

bool TweenAnimationList::AnyPlaying(const SceneObject& object) {
  for (const TweenAnimation* animation : Of(object))
    if (!animation->IsDestroyed() && animation->IsPlaying()) return true;
  return false;
}

}  // namespace gf
