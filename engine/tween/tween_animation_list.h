#pragma once

#include <cstdint>
#include <vector>

namespace gf {

class SceneObject;
class TweenAnimation;

// The TweenAnimations of one object, kept from one look to the next and found again only when the object's
// components change: made for a caller that asks every frame, for each of many objects, whether a tween plays.
class TweenAnimationList {
 public:
  // True while one of the object's TweenAnimations is playing (its delay included).
  bool AnyPlaying(const SceneObject& object);

 private:
  const std::vector<TweenAnimation*>& Of(const SceneObject& object);

  std::vector<TweenAnimation*> animations_;
  const SceneObject* object_ = nullptr;
  uint64_t version_ = 0;
};

}  // namespace gf
