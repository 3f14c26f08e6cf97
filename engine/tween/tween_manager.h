#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_roster.h"
#include "engine/tween/value_binding.h"

namespace gf {

class Scene;
class SceneObject;
class SpriteRenderer;
namespace detail {
class TweenCore;
}

// Makes, owns and steps the tweens of one scene. It steps in the frame's Animation phase (after Update and
// routines, before LateUpdate); each tween moves by the delta of its own time stream.
//
// Code-built tweens play from the step after they are made, with auto-kill on; data-declared ones are the
// TweenAnimation components. Tweens animate their targets through checked references: a tween whose target (or
// linked object) is destroyed is killed without callbacks.
//
// Everything may be called from inside a tween callback: tweens made during a step first play in the next one,
// and tweens killed during a step are removed after it, never while a list is being walked.
class TweenManager final : public FrameSystem {
 public:
  // A manager stepped by hand (Step); for tools and benchmarks.
  TweenManager();
  // A manager that the scene steps. Make it after the scene and destroy it before (it unregisters itself).
  explicit TweenManager(Scene& scene);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Step(const FrameTime& time) override;

  // The source of the shakes' directions; must outlive the manager. The process-wide source by default.
  void UseRandom(Random& random) { random_ = &random; }

  // Transform tweens. Positions and rotations in world space, or local to the parent for the Local forms.
  Tween Move(SceneObject& object, Vec3 to, float duration);
  Tween LocalMove(SceneObject& object, Vec3 to, float duration);
  Tween Rotate(SceneObject& object, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween LocalRotate(SceneObject& object, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween Scale(SceneObject& object, Vec3 to, float duration);

  // Shakes the local position in the plane and returns it to where it was. `strength` in world units;
  // `vibrato` offsets per second; `randomness` in degrees (0 to 180); with `fadeOut` the shake dies away.
  Tween ShakePosition(SceneObject& object, float duration, float strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
  Tween ShakeScale(SceneObject& object, float duration, float strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
  // Swings the local position or scale along `punch` and back, like a spring, and returns it to where it was.
  Tween PunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

  // Colour and alpha: of a sprite, or of any colour or float a binding reaches (UI images, labels, group alpha).
  Tween Tint(SpriteRenderer& sprite, Color to, float duration);
  Tween Tint(ValueBinding<Color> color, Color to, float duration);
  Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
  Tween Fade(ValueBinding<Color> color, float alpha, float duration);
  // Any float: a bar's value, a group's alpha.
  Tween Value(ValueBinding<float> value, float to, float duration);
  // A free float from one value to another, handed to `apply` at every step. Link it to the object `apply`
  // touches (SetLink) so that it dies with it.
  Tween Value(float from, float to, float duration, std::function<void(float)> apply);

  Sequence NewSequence();

  // By id, over every live tween and sequence with that id (nested ones are the sequence's; an empty id matches
  // nothing); each returns how many it reached. The forms with an object reach only tweens found on that object.
  int Restart(std::string_view id);
  int Rewind(std::string_view id);
  int Complete(std::string_view id, bool withCallbacks = true);
  int PlayBackwards(std::string_view id);
  int PlayForward(std::string_view id);
  int Kill(std::string_view id, bool complete = false);
  int Restart(const SceneObject& object, std::string_view id);
  int Rewind(const SceneObject& object, std::string_view id);
  int Complete(const SceneObject& object, std::string_view id, bool withCallbacks = true);
  int PlayBackwards(const SceneObject& object, std::string_view id);
  int PlayForward(const SceneObject& object, std::string_view id);
  int Kill(const SceneObject& object, std::string_view id, bool complete = false);

  // Kills every tween that animates the object or is linked to it (sequences holding one included).
  int Kill(const SceneObject& object, bool complete = false);
  int KillAll(bool complete = false);

  // True while some tween that animates the object, or is linked to it, is playing (its delay included).
  bool IsTweening(const SceneObject& object) const;
  // Live top-level tweens and sequences.
  size_t Count() const;

  Ref<TweenManager> Self() { return Ref<TweenManager>(this, life_); }

 private:
  using CorePtr = std::shared_ptr<detail::TweenCore>;

  // Makes a tween of duration seconds animating a track built from the arguments.
  template <typename Track, typename... Args>
  Tween Make(float duration, Args&&... args);
  void Register(CorePtr core);
  void Flush();
  // Runs the action on every live top-level tween that matches; tweens made meanwhile are not visited.
  int ForEachMatch(const std::function<bool(const detail::TweenCore&)>& match,
                   const std::function<void(detail::TweenCore&)>& action);

  // A stepped tween with its place in the order they were made, kept beside it so that ordering never reads
  // the tween itself.
  struct Stepped {
    uint64_t order;
    detail::TweenCore* core;
  };
  using SteppedList = std::vector<Stepped>;

  // Steps one listed tween; keeps it listed for the next step while it plays.
  void StepOne(const Stepped& entry, const FrameTime& time);
  // Sorts the tweens that began playing during a step into those still to be stepped in it (made after the
  // one just stepped, so the full walk of old would still have reached them) and those for the next step.
  void SortWakes(uint64_t lastStepped);
  // Adds tweens that began playing to the stepped ones, in the order they were made; empties `entries`.
  void MergeIntoStepping(SteppedList& entries);
  // Kills the tweens that are not stepped and whose target has gone, now and then.
  void SweepIdle();

  Scene* scene_ = nullptr;
  Random* random_ = &Random::Shared();
  std::vector<CorePtr> active_;   // every live top-level tween, in the order they were made
  std::vector<CorePtr> pending_;  // made while a list is being walked
  // The playing ones among active_, in the same order: only these are stepped. Raw pointers, dropped from here
  // before active_ lets go of them.
  SteppedList stepping_;
  SteppedList walked_;    // stepping_ of the step in progress
  SteppedList joining_;   // woken during a step, made after the one being stepped: a min-heap
  SteppedList deferred_;  // woken during a step, to be stepped from the next one
  SteppedList woken_;     // woken between steps
  detail::TweenRoster roster_;
  uint64_t nextOrder_ = 0;
  int stepsSinceSweep_ = 0;
  int walking_ = 0;
  LifeToken life_ = MakeLifeToken();
};

}  // namespace gf
