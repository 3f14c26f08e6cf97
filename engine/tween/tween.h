#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace gf {

class SceneObject;
namespace detail {
class TweenCore;
}

// A checked handle to a tween or a sequence made by a TweenManager. Copies refer to the same tween. Once the
// tween is killed (by Kill, by completing while auto-kill is on, when its manager goes, or when an object it
// animates or is linked to is destroyed) the handle reads as dead and every call on it does nothing.
//
// A tween put in a sequence belongs to the sequence: it is played, reported and controlled through it, and its
// own controls and timing settings are refused with a log line.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsAlive() const;
  // Running forward or backward, its delay included; false once complete, paused, rewound or dead.
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  std::string Id() const;
  // Seconds of one loop, and of all loops (infinite when endless); neither counts the delay.
  float Duration() const;
  float FullDuration() const;
  // Seconds played, over all loops.
  float Elapsed() const;
  int CompletedLoops() const;

  // Resumes in the direction it was going; a completed tween stays complete.
  void Play();
  void Pause();
  // Back to its start value and plays from the beginning, delay included.
  void Restart();
  // Back to its start value and pauses there (its delay will run again); fires OnRewind if it had moved.
  void Rewind();
  // Jumps to the end. With callbacks a sequence fires the callbacks it passes and the tween fires OnStepComplete
  // and OnComplete; without, it only shows its end value. An endless tween completes at the end of its loop.
  void Complete(bool withCallbacks = true);
  // Kills it where it stands (OnKill fires), or first completes it with its callbacks.
  void Kill(bool complete = false);
  // Plays back toward the start from where it is; stops there and fires OnRewind.
  void PlayBackwards();
  // Plays toward the end from where it is.
  void PlayForward();
  // Jumps to a time (over all loops) without callbacks, then plays or pauses.
  void Goto(float seconds, bool andPlay = false);

 protected:
  explicit TweenHandle(const std::shared_ptr<detail::TweenCore>& core) : core_(core), target_(core.get()) {}
  // The tween, or null when dead; a tween whose target is gone is killed here.
  std::shared_ptr<detail::TweenCore> Lock() const;
  // The same for a question that runs no code of the game's: the tween is not held meanwhile, which spares
  // the count updates of a lock (boards ask each frame whether each of their shapes' tweens plays).
  const detail::TweenCore* Peek() const;
  // The tween for a timing setting, or null (with a log line) when it is nested in a sequence.
  std::shared_ptr<detail::TweenCore> ForSetting(std::string_view setting) const;

  void ApplyId(std::string id);
  void ApplyEase(Ease ease, float overshoot, float period);
  void ApplyDelay(float seconds);
  void ApplyLoops(int loops, LoopType type);
  void ApplyAutoKill(bool autoKill);
  void ApplyTimeStream(TimeStream stream);
  void ApplyLink(SceneObject& object);
  enum class Callback { Complete, StepComplete, Rewind, Kill, Update };
  void ApplyCallback(Callback which, std::function<void()> callback);

 private:
  friend class TweenManager;
  friend class Sequence;
  std::weak_ptr<detail::TweenCore> core_;
  detail::TweenCore* target_ = nullptr;  // what core_ refers to, valid while it has not expired
};

// Settings shared by tweens and sequences, each returning the handle for chaining. Settings are read when the
// tween plays, so set them in the frame it is made.
template <typename Self>
class TweenSettings : public TweenHandle {
 public:
  // The id that lookups by id match ("Shop_In").
  Self& SetId(std::string id) {
    ApplyId(std::move(id));
    return Me();
  }
  // Tweens default to OutQuad, sequences to Linear. A sequence's ease bends the time of all its steps.
  Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0) {
    ApplyEase(ease, overshoot, period);
    return Me();
  }
  Self& SetDelay(float seconds) {
    ApplyDelay(seconds);
    return Me();
  }
  // loops: 1 plays once; kEndless (-1) for ever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    ApplyLoops(loops, type);
    return Me();
  }
  // On (the default for code-built tweens) kills it when it completes; off keeps it for Restart and Rewind.
  Self& SetAutoKill(bool autoKill) {
    ApplyAutoKill(autoKill);
    return Me();
  }
  // Scaled game time by default.
  Self& SetTimeStream(TimeStream stream) {
    ApplyTimeStream(stream);
    return Me();
  }
  // Ties it to an object: it dies with the object and lookups by object find it there.
  Self& SetLink(SceneObject& object) {
    ApplyLink(object);
    return Me();
  }
  Self& OnComplete(std::function<void()> callback) { return On(Callback::Complete, std::move(callback)); }
  // After every loop, the last one included.
  Self& OnStepComplete(std::function<void()> callback) { return On(Callback::StepComplete, std::move(callback)); }
  Self& OnRewind(std::function<void()> callback) { return On(Callback::Rewind, std::move(callback)); }
  Self& OnKill(std::function<void()> callback) { return On(Callback::Kill, std::move(callback)); }
  // After every step that moved it.
  Self& OnUpdate(std::function<void()> callback) { return On(Callback::Update, std::move(callback)); }

 protected:
  TweenSettings() = default;
  explicit TweenSettings(const std::shared_ptr<detail::TweenCore>& core) : TweenHandle(core) {}

 private:
  Self& Me() { return static_cast<Self&>(*this); }
  Self& On(Callback which, std::function<void()> callback) {
    ApplyCallback(which, std::move(callback));
    return Me();
  }
};

// A tween of one value.
class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;

  // The end value counts from the start value (move by, not move to).
  Tween& SetRelative(bool relative = true);
  // Starts from this value instead of the target's current one; the target shows it as soon as the tween starts.
  Tween& From(float value);
  Tween& From(Vec3 value);
  Tween& From(Color value);

 private:
  friend class TweenManager;
  explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : TweenSettings(core) {}
};

// A timeline of tweens and callbacks. Build it in the frame it is made: once it has played, or once it is nested
// in another sequence, it takes no more steps. A tween can be put in one sequence only, before it has played.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  // Adds at the end of the sequence.
  Sequence& Append(const TweenHandle& tween);
  // Adds at the start time of the tween added last, so the two play together.
  Sequence& Join(const TweenHandle& tween);
  // Adds at a time from the start of the sequence; it may overlap others.
  Sequence& Insert(float atSeconds, const TweenHandle& tween);
  // Extends the sequence by a pause.
  Sequence& AppendInterval(float seconds);
  // Calls back when the play head reaches the end of the sequence so far, in either direction.
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class TweenManager;
  explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : TweenSettings(core) {}
  std::shared_ptr<detail::TweenCore> ForBuilding() const;
  std::shared_ptr<detail::TweenCore> Nestable(const TweenHandle& tween, const detail::TweenCore& sequence) const;
};

}  // namespace gf
