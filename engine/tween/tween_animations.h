#pragma once

#include <string_view>

namespace gf {

class SceneObject;

// The TweenAnimation components declared on one object, reached directly rather than through the tween manager's
// search over every live tween: for a caller that plays tweens on many objects many times a frame.

// Restarts the object's TweenAnimations with this id; returns how many.
int RestartTweenAnimations(SceneObject& object, std::string_view id);
// Plays the object's TweenAnimations with this id backwards; returns how many.
int PlayTweenAnimationsBackwards(SceneObject& object, std::string_view id);

}  // namespace gf
