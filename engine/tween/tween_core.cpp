// Kept whole past 400 lines: every function here moves or reads the same play head, and the order in which they
// render and fire callbacks (any of which may change the tween under them) is easiest to check read in one place.

#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace gf::detail {
namespace {

// Frame deltas are floats; a play head this close to an end has reached it.
constexpr double kSnapSeconds = 1e-6;
// More loops than this in one step (a tiny endless loop, a long hitch) are skipped over without their
// callbacks, so one step never spins for long.
constexpr double kMostLoopsPerStep = 1000;

// Calls a copy: the callback may replace itself, or kill the tween that holds it.
void Call(const std::function<void()>& callback) {
  if (!callback) return;
  std::function<void()> copy = callback;
  copy();
}

}  // namespace

double TweenCore::Total() const {
  if (Endless()) return std::numeric_limits<double>::infinity();
  return duration * static_cast<double>(std::max(loops, 1));
}

bool TweenCore::LastLoop(int64_t loop) const { return duration <= 0 || (!Endless() && loop + 1 >= std::max(loops, 1)); }

bool TweenCore::TargetsAlive() const {
  if (linked && !link) return false;
  if (track) return track->TargetAlive();
  for (const SequenceEntry& entry : entries)
    if (entry.child && !entry.child->TargetsAlive()) return false;
  return true;
}

SceneObject* TweenCore::LookupObject() const {
  if (linked) return link.Get();
  return track ? track->TargetObject() : nullptr;
}

bool TweenCore::Involves(const SceneObject& object) const {
  if (LookupObject() == &object) return true;
  for (const SequenceEntry& entry : entries)
    if (entry.child && entry.child->Involves(object)) return true;
  return false;
}

void TweenCore::SetDelay(float seconds) {
  delay = std::max(seconds, 0.f);
  if (!startedUp_) delayLeft_ = delay;
}

void TweenCore::Enroll(TweenRoster& roster, uint64_t order) {
  roster_ = &roster;
  order_ = order;
  listed_ = true;
}

void TweenCore::Wake() {
  if (killed_ || inSequence_ || listed_ || !playing_ || !roster_) return;
  listed_ = true;
  roster_->woken.push_back(this);
}

void TweenCore::KillIfTargetGone() {
  if (!killed_ && !TargetsAlive()) KillSilently();
}

bool TweenCore::Tick(float scaledDelta, float realDelta) {
  if (killed_ || inSequence_) return false;
  // Waiting out its delay, a started tween writes nothing, so its targets need checking only once it renders
  // (handles and lookups check them for themselves). Nearly half of every floating text's fade is its delay.
  if (playing_ && startedUp_ && !backwards_ && delayLeft_ > 0) {
    const float left = delayLeft_ - static_cast<float>(stream == TimeStream::Real ? realDelta : scaledDelta);
    if (left > 0) {
      locked_ = true;
      delayLeft_ = left;
      return true;
    }
  }
  if (!TargetsAlive()) {
    KillSilently();
    return false;
  }
  if (!playing_) return true;
  double delta = stream == TimeStream::Real ? realDelta : scaledDelta;
  locked_ = true;
  if (backwards_) {
    double target = Elapsed() - delta;
    if (target < kSnapSeconds) target = 0;
    Advance(target, true);
    return !killed_;
  }
  if (!startedUp_) {
    startedUp_ = true;
    // A tween given its start value shows it at once, also through its delay (a panel waiting to pop in).
    if (track && track->HasStart()) Jump(0);
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= static_cast<float>(delta);
    if (delayLeft_ > 0) return true;
    delta = -delayLeft_;
    delayLeft_ = 0;
  }
  // Most steps stay inside the loop they are in: no boundary to cross, no end to reach.
  if (rendered_ && loopPos_ + delta < duration - kSnapSeconds) {
    loopPos_ += delta;
    const uint32_t version = version_;
    if (track) {
      // What RenderAt does, less its second look at the target: it was found alive above and nothing has run
      // since.
      const bool mirrored = loopType == LoopType::Yoyo && loop_ % 2 == 1;
      const double local = mirrored ? duration - loopPos_ : loopPos_;
      track->Apply(Evaluate(ease, static_cast<float>(local / duration), overshoot, period));
    } else {
      RenderAt(loop_, loopPos_, true);
    }
    if (!Interrupted(version)) NotifyUpdate();
    return !killed_;
  }
  double target = Elapsed() + delta;
  if (!Endless() && target > Total() - kSnapSeconds) target = Total();
  Advance(target, true);
  return !killed_;
}

void TweenCore::Advance(double target, bool fire) {
  locked_ = true;
  target = std::max(target, 0.0);
  if (!Endless()) target = std::min(target, Total());
  const double now = Elapsed();
  const uint32_t version = version_;
  if (target > now || !rendered_ || (target == now && AtEnd() && !complete_)) {
    if (duration > 0 && (target - now) / duration > kMostLoopsPerStep) {
      auto skip = static_cast<int64_t>((target - now) / duration) - 1;
      if (!Endless()) skip = std::min<int64_t>(skip, std::max(loops, 1) - 1 - loop_);
      loop_ += std::max<int64_t>(skip, 0);
    }
    while (true) {
      const double loopStart = static_cast<double>(loop_) * duration;
      if (LastLoop(loop_) || target < loopStart + duration) {
        loopPos_ = std::clamp(target - loopStart, 0.0, duration);
        RenderAt(loop_, loopPos_, fire);
        if (Interrupted(version)) return;
        break;
      }
      loopPos_ = duration;
      RenderAt(loop_, duration, fire);
      if (Interrupted(version)) return;
      ++loop_;
      loopPos_ = 0;
      if (fire) Notify(&TweenCallbacks::onStepComplete);
      if (Interrupted(version)) return;
      // A restarting sequence puts its steps back to their start before the next loop plays them again.
      if (isSequence && loopType == LoopType::Restart) {
        RenderChildren(0, false);
        sequenceTime_ = -1;
      }
    }
    if (fire) NotifyUpdate();
    if (Interrupted(version)) return;
    if (AtEnd()) Finish(fire);
    return;
  }
  if (target == now) return;
  complete_ = false;
  if (duration > 0 && (now - target) / duration > kMostLoopsPerStep)
    loop_ -= std::min<int64_t>(static_cast<int64_t>((now - target) / duration) - 1, loop_);
  while (true) {
    const double loopStart = static_cast<double>(loop_) * duration;
    if (loop_ == 0 || target > loopStart) {
      loopPos_ = std::clamp(target - loopStart, 0.0, duration);
      RenderAt(loop_, loopPos_, fire);
      if (Interrupted(version)) return;
      break;
    }
    loopPos_ = 0;
    RenderAt(loop_, 0, fire);
    if (Interrupted(version)) return;
    --loop_;
    loopPos_ = duration;
    if (isSequence && loopType == LoopType::Restart) RenderChildren(duration, false);
  }
  if (fire) NotifyUpdate();
  if (Interrupted(version)) return;
  if (loop_ == 0 && loopPos_ <= 0) {
    if (!inSequence_) playing_ = false;
    if (fire) Notify(&TweenCallbacks::onRewind);
  }
}

void TweenCore::Finish(bool fire) {
  complete_ = true;
  if (!inSequence_) playing_ = false;
  const uint32_t version = version_;
  if (fire) {
    Notify(&TweenCallbacks::onStepComplete);
    if (Interrupted(version)) return;
    Notify(&TweenCallbacks::onComplete);
    if (Interrupted(version)) return;
  }
  if (autoKill && !inSequence_) {
    if (fire)
      Kill(false);
    else
      KillSilently();
  }
}

void TweenCore::Jump(double target) {
  locked_ = true;
  target = std::max(target, 0.0);
  if (!Endless()) target = std::min(target, Total());
  if (rendered_ && target == Elapsed()) {
    if (isSequence && target <= 0) sequenceTime_ = -1;
    return;
  }
  if (duration <= 0) {
    loop_ = 0;
    loopPos_ = 0;
  } else if (!Endless() && target >= Total()) {
    loop_ = std::max(loops, 1) - 1;
    loopPos_ = duration;
  } else {
    loop_ = static_cast<int64_t>(std::floor(target / duration));
    loopPos_ = std::max(target - static_cast<double>(loop_) * duration, 0.0);
  }
  RenderAt(loop_, loopPos_, false);
  // Back at the very start, a sequence's callbacks at time 0 fire again when it plays.
  if (isSequence && target <= 0) sequenceTime_ = -1;
}

void TweenCore::RenderAt(int64_t loop, double position, bool fire) {
  const bool mirrored = loopType == LoopType::Yoyo && loop % 2 == 1;
  Render(mirrored ? duration - position : position, fire);
}

void TweenCore::Render(double local, bool fire) {
  const double fraction = duration > 0 ? local / duration : 1.0;
  if (track) {
    if (!track->TargetAlive()) return;  // the next step kills it
    if (!rendered_) track->Capture();
    rendered_ = true;
    track->Apply(Evaluate(ease, static_cast<float>(fraction), overshoot, period));
    return;
  }
  rendered_ = true;
  // Linear time stays in double, so steps placed at exact times are reached exactly.
  const double eased =
      ease == Ease::Linear ? local : Evaluate(ease, static_cast<float>(fraction), overshoot, period) * duration;
  RenderChildren(eased, fire);
}

void TweenCore::RenderChildren(double to, bool fire) {
  const double from = sequenceTime_;
  if (to == from) return;
  sequenceTime_ = to;
  const uint32_t version = version_;
  const auto renderChild = [&](SequenceEntry& entry) {
    TweenCore& child = *entry.child;
    const double target = std::clamp(to - entry.start, 0.0, child.Total());
    if (child.rendered_ && target == child.Elapsed() && !(child.AtEnd() && !child.complete_)) return;
    if (fire) {
      child.Advance(target, true);
    } else {
      child.Jump(target);
      child.complete_ = child.AtEnd();  // reached silently: it must not announce completion later
    }
  };
  // Forward, steps render in start order so the latest one that has begun writes last; backward, the reverse,
  // so a value ends on the earliest step's start.
  if (to > from) {
    for (size_t i = 0; i < entries.size(); ++i) {
      SequenceEntry& entry = entries[i];
      if (!entry.child) {
        if (fire && from < entry.start && entry.start <= to) Call(entry.callback);
      } else if (to >= entry.start || entry.child->rendered_) {
        // Entered from before its start, a nested sequence begins afresh: its callbacks at 0 fire again.
        if (entry.child->isSequence && from < entry.start && to >= entry.start) entry.child->sequenceTime_ = -1;
        renderChild(entry);
      }
      if (Interrupted(version)) return;
    }
    return;
  }
  for (size_t i = entries.size(); i-- > 0;) {
    SequenceEntry& entry = entries[i];
    if (!entry.child) {
      if (fire && to <= entry.start && entry.start < from) Call(entry.callback);
    } else if (entry.child->rendered_) {
      renderChild(entry);
    }
    if (Interrupted(version)) return;
  }
}

void TweenCore::Play() {
  if (killed_) return;
  Bump();
  playing_ = backwards_ ? Elapsed() > 0 : !complete_;
  Wake();
}

void TweenCore::Pause() {
  if (killed_) return;
  Bump();
  playing_ = false;
}

void TweenCore::Restart() {
  if (killed_ || inSequence_) return;
  Bump();
  delayLeft_ = delay;
  startedUp_ = true;
  backwards_ = false;
  Jump(0);
  complete_ = false;
  playing_ = true;
  Wake();
}

void TweenCore::Rewind() {
  if (killed_ || inSequence_) return;
  Bump();
  const bool moved = Elapsed() > 0 || complete_;
  delayLeft_ = delay;
  startedUp_ = false;
  backwards_ = false;
  playing_ = false;
  Jump(0);
  complete_ = false;
  if (moved) Notify(&TweenCallbacks::onRewind);
}

void TweenCore::CompleteNow(bool withCallbacks) {
  if (killed_ || inSequence_ || complete_) return;
  Bump();
  delayLeft_ = 0;
  startedUp_ = true;
  if (Endless()) {
    // An endless tween completes at the end of the loop it is in.
    loopPos_ = duration;
    RenderAt(loop_, duration, withCallbacks);
    if (killed_) return;
    Finish(withCallbacks);
    return;
  }
  if (withCallbacks) {
    Advance(Total(), true);
    return;
  }
  Jump(Total());
  Finish(false);
}

void TweenCore::Kill(bool complete) {
  if (killed_) return;
  if (complete) CompleteNow(true);
  if (killed_) return;  // completing it auto-killed it
  KillSilently();
  Notify(&TweenCallbacks::onKill);
}

void TweenCore::KillSilently() {
  if (killed_) return;
  Bump();
  killed_ = true;
  playing_ = false;
  MarkChildrenKilled();
  if (roster_) roster_->needsCompact = true;
}

void TweenCore::CallNotified(std::function<void()> TweenCallbacks::*which) { Call((*callbacks).*which); }

void TweenCore::Bump() {
  ++version_;
  for (SequenceEntry& entry : entries)
    if (entry.child) entry.child->Bump();
}

void TweenCore::MarkChildrenKilled() {
  for (SequenceEntry& entry : entries) {
    if (!entry.child) continue;
    entry.child->killed_ = true;
    entry.child->MarkChildrenKilled();
  }
}

void TweenCore::PlayBackwards() {
  if (killed_ || inSequence_) return;
  Bump();
  backwards_ = true;
  delayLeft_ = 0;
  playing_ = Elapsed() > 0;
  Wake();
}

void TweenCore::PlayForward() {
  if (killed_ || inSequence_) return;
  Bump();
  backwards_ = false;
  playing_ = !complete_;
  Wake();
}

void TweenCore::Goto(double elapsed, bool andPlay) {
  if (killed_ || inSequence_) return;
  Bump();
  delayLeft_ = 0;
  startedUp_ = true;
  Jump(elapsed);
  complete_ = false;
  playing_ = andPlay;
  Wake();
}

void TweenCore::Insert(double at, std::shared_ptr<TweenCore> child) {
  TweenCore& nested = *child;
  if (nested.loops == kEndless) {
    log::Error("Tween: an endless tween cannot be nested in a sequence; it plays one loop");
    nested.loops = 1;
  }
  nested.inSequence_ = true;
  nested.playing_ = false;
  // The sequence steps it from now on; the manager drops it at its next compaction.
  if (nested.roster_) nested.roster_->needsCompact = true;
  nested.roster_ = nullptr;
  const double start = std::max(at, 0.0) + nested.delay;
  nested.delay = 0;
  nested.delayLeft_ = 0;
  lastInsert_ = std::max(at, 0.0);
  duration = std::max(duration, start + nested.Total());
  auto position = std::upper_bound(entries.begin(), entries.end(), start,
                                   [](double time, const SequenceEntry& entry) { return time < entry.start; });
  entries.insert(position, SequenceEntry{start, std::move(child), {}});
}

void TweenCore::InsertCallback(double at, std::function<void()> callback) {
  at = std::max(at, 0.0);
  duration = std::max(duration, at);
  auto position = std::upper_bound(entries.begin(), entries.end(), at,
                                   [](double time, const SequenceEntry& entry) { return time < entry.start; });
  entries.insert(position, SequenceEntry{at, nullptr, std::move(callback)});
}

}  // namespace gf::detail
