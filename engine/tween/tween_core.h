#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_roster.h"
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

  // What a step never reads comes first, so that the fields a step reads sit together at the end of this
  // object, from the start of a cache line, and run straight into the track stored after it: stepping thousands
  // of tweens then touches as few cache lines as it can (three for a transform tween).
  std::string id;
  std::vector<SequenceEntry> entries;  // a sequence's steps, ordered by start time
  std::unique_ptr<TweenCallbacks> callbacks;

 private:
  double sequenceTime_ = -1;  // a sequence's rendered local time; below 0 before its start
  double lastInsert_ = 0;
  TweenRoster* roster_ = nullptr;
  uint64_t order_ = 0;

 public:
  // Settings, next to the play head.
  // What a tween animates, stored in the same allocation (TrackedCore); null for a sequence.
  alignas(64) TweenTrack* track = nullptr;
  double duration = 0;  // seconds of one loop
  int loops = 1;        // kEndless for ever
  float delay = 0;      // seconds before the first loop; a nested tween's delay moves its start instead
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
  bool listed_ = false;
  bool hasOnUpdate_ = false;
  float delayLeft_ = 0;
  uint32_t version_ = 0;
  int64_t loop_ = 0;
  double loopPos_ = 0;

 public:
  Ref<SceneObject> link;  // the object this tween belongs to and dies with, when `linked`
  TweenCallbacks& Callbacks() {
    if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
    return *callbacks;
  }
  // Sets onUpdate. Through here, so that a step learns whether there is one without reading the callbacks.
  void SetOnUpdate(std::function<void()> callback) {
    hasOnUpdate_ = static_cast<bool>(callback);
    Callbacks().onUpdate = std::move(callback);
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
  // True while a started tween waits out its delay playing forward: its next Tick reads the first cache line
  // of its settings and nothing else.
  bool WaitingOutDelay() const { return playing_ && startedUp_ && !backwards_ && !killed_ && delayLeft_ > 0; }
  // Asks the memory for what the next Tick reads of the linked object and the target (see Ref::Prefetch).
  void PrefetchTargets() const {
    if (linked) link.PrefetchLife();  // a step checks the linked object's life, nothing more
    if (track) track->PrefetchTarget();
  }
  // Kills it silently when a target is gone; the manager's check of tweens it does not step.
  void KillIfTargetGone();

  // The manager's bookkeeping. A listed tween is in the manager's list of tweens to step (or on its way there);
  // an unlisted one that begins playing again reports to the roster. `order` is its place among the manager's
  // tweens, which step in the order they were made.
  void Enroll(TweenRoster& roster, uint64_t order);
  void LeaveRoster() { roster_ = nullptr; }
  uint64_t Order() const { return order_; }
  bool Listed() const { return listed_; }
  void Unlist() { listed_ = false; }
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
  // Calls the callback when there is one.
  void Notify(std::function<void()> TweenCallbacks::*which) {
    if (callbacks && (*callbacks).*which) CallNotified(which);
  }
  void CallNotified(std::function<void()> TweenCallbacks::*which);
  void NotifyUpdate() {
    if (hasOnUpdate_) CallNotified(&TweenCallbacks::onUpdate);
  }
  // Tells the roster when this unlisted top-level tween is playing again.
  void Wake();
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
