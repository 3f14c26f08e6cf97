#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_track.h"
#include "engine/tween/tween_types.h"

namespace gf::detail {

class TweenCore;

// One step of a sequence: a nested tween or a callback, at a time from the sequence's start.
struct SequenceEntry {
  double start = 0;
  std::shared_ptr<TweenCore> child;  // null for a callback
  std::function<void()> callback;
};

// Callbacks of one tween, kept apart so that tweens without any stay small.
struct TweenCallbacks {
  std::function<void()> onComplete;
  std::function<void()> onStepComplete;  // after every loop, the last one included
  std::function<void()> onRewind;
  std::function<void()> onKill;
  std::function<void()> onUpdate;  // after every step that moved it
};

// The timeline of one tween or sequence: its settings, where its play head stands, and how moving the play head
// renders values and fires callbacks. Owned by the TweenManager (or by the sequence it was put in) and reached by
// code through Tween and Sequence handles.
//
// The play head is an elapsed time from 0 to duration × loops, kept as a loop index and a position in that loop
// so that crossing loop boundaries never depends on floating-point division. A callback may do anything, also
// to this tween (kill it, restart it); every external control bumps `version_`, and a render in progress stops
// as soon as it sees that its tween was changed under it.
class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings. The ones a step reads come first, next to the play head, so that stepping thousands of tweens
  // touches as little memory as it can.
  TweenTrack* track = nullptr;  // what a tween animates, stored in the same allocation (TrackedCore); null for a
                                // sequence
  double duration = 0;          // seconds of one loop
  int loops = 1;                // kEndless for ever
  float delay = 0;              // seconds before the first loop; a nested tween's delay moves its start instead
  float overshoot = kDefaultOvershoot;
  float period = 0;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  TimeStream stream = TimeStream::Scaled;
  bool autoKill = true;  // killed when it completes
  bool isSequence = false;
  bool linked = false;

 private:
  bool playing_ = true;
  bool backwards_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool inSequence_ = false;
  bool locked_ = false;
  bool rendered_ = false;   // has rendered once: its start value is captured
  bool startedUp_ = false;  // has begun its first play
  float delayLeft_ = 0;
  uint32_t version_ = 0;
  int64_t loop_ = 0;
  double loopPos_ = 0;
  double sequenceTime_ = -1;  // a sequence's rendered local time; below 0 before its start
  double lastInsert_ = 0;

 public:
  Ref<SceneObject> link;  // the object this tween belongs to and dies with, when `linked`
  std::string id;
  std::vector<SequenceEntry> entries;  // a sequence's steps, ordered by start time
  std::unique_ptr<TweenCallbacks> callbacks;
  TweenCallbacks& Callbacks() {
    if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
    return *callbacks;
  }

  // State, read by handles and the manager.
  bool Playing() const { return playing_ && !killed_; }
  bool Complete() const { return complete_; }
  bool Killed() const { return killed_; }
  bool Backwards() const { return backwards_; }
  bool InSequence() const { return inSequence_; }
  // True once the tween has rendered or stepped: its timing and its start value are then fixed.
  bool Locked() const { return locked_; }
  bool Endless() const { return loops == kEndless && duration > 0; }
  double Elapsed() const { return static_cast<double>(loop_) * duration + loopPos_; }
  double Total() const;
  int64_t CompletedLoops() const { return loop_ + (complete_ ? 1 : 0); }

  // Not killed and every target (and the linked object) alive.
  bool Alive() const { return !killed_ && TargetsAlive(); }
  bool TargetsAlive() const;
  // The object lookups by object match: the linked object, else the animated value's object.
  SceneObject* LookupObject() const;
  // True when this tween or any tween nested in it animates the object or is linked to it.
  bool Involves(const SceneObject& object) const;

  // Steps a top-level tween by one frame of its time stream; kills it silently once a target is gone. Answers
  // false when the tween is dead or nested, so its owner can drop it.
  bool Tick(float scaledDelta, float realDelta);
  void SetDelay(float seconds);

  // Controls; each bumps the version (its nested tweens' too) so that a render in progress stops.
  void Play();
  void Pause();
  void Restart();
  void Rewind();
  void CompleteNow(bool withCallbacks);
  void Kill(bool complete);
  void KillSilently();
  void PlayBackwards();
  void PlayForward();
  void Goto(double elapsed, bool andPlay);

  // Sequence building, before the sequence first plays. The child must be fresh and top-level.
  void Insert(double at, std::shared_ptr<TweenCore> child);
  void Append(std::shared_ptr<TweenCore> child) { Insert(duration, std::move(child)); }
  void Join(std::shared_ptr<TweenCore> child) { Insert(lastInsert_, std::move(child)); }
  void InsertCallback(double at, std::function<void()> callback);
  void AppendInterval(double seconds) { duration += seconds > 0 ? seconds : 0; }

 private:
  void Advance(double target, bool fire);
  void Jump(double target);
  void RenderAt(int64_t loop, double position, bool fire);
  void Render(double local, bool fire);
  void RenderChildren(double to, bool fire);
  void Finish(bool fire);
  bool LastLoop(int64_t loop) const;
  bool AtEnd() const { return LastLoop(loop_) && loopPos_ >= duration; }
  bool Interrupted(uint32_t version) const { return killed_ || version_ != version; }
  // Marks this tween and every tween nested in it as changed from outside, so renders in progress stop.
  void Bump();
  void MarkChildrenKilled();
  void Notify(std::function<void()> TweenCallbacks::*which);
};

// A tween together with its track, in one allocation: stepping a tween then reads memory that sits together.
template <typename Track>
class TrackedCore final : public TweenCore {
 public:
  template <typename... Args>
  explicit TrackedCore(Args&&... args) : storage_(std::forward<Args>(args)...) {
    track = &storage_;
  }

 private:
  Track storage_;
};

}  // namespace gf::detail
