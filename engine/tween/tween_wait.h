#pragma once

#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace gf {

// Routine waits on a tween, checked in the routine phase from the next frame on.

// Resumes once the tween no longer plays: completed, paused, rewound by playing backwards, or killed.
struct WaitForTween : WaitUntil {
  explicit WaitForTween(TweenHandle tween) : WaitUntil([tween] { return !tween.IsPlaying(); }) {}
};

// Resumes once the tween is dead (killed, auto-killed on completion, or its target destroyed).
struct WaitForKill : WaitUntil {
  explicit WaitForKill(TweenHandle tween) : WaitUntil([tween] { return !tween.IsAlive(); }) {}
};

}  // namespace gf
