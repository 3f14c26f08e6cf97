#pragma once

#include "engine/core/frame_time.h"

namespace gf {

// Where in the frame a system steps. The frame runs, in order: Start of new components, Physics systems
// (with contact delivery), Update, routines, Animation systems (tweens), LateUpdate, end-of-frame routines,
// deferred destruction, then EndOfFrame systems (the save store's commit), which see everything the frame did.
enum class FramePhase { Physics, Animation, EndOfFrame };

// A per-scene service stepped once per frame at its phase (the physics world, the tween manager).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Step(const FrameTime& time) = 0;
  // Called after the scene has delivered an application notification (pause, focus, quit) to every component.
  virtual void AfterApplicationNotice() {}
};

}  // namespace gf
