/*
 * Forwards handle calls to the shared tween core after checking that the call is allowed. Lock and
 * Peek find the core and kill it if its targets are gone, so even a query can end a tween;
 * ForSetting also refuses a tween nested in a sequence. Start values, relative mode and sequence
 * steps need one more check, that the core is not yet locked by playing. Sequence methods first
 * check the sequence, then the tween to add, and only then hand it to the core. A refused call
 * leaves the handle usable for chaining.
 */
#include "engine/tween/tween.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace gf {

// The returned pointer shares ownership, so the core outlives the caller's use of it even if the
// manager drops the tween meanwhile.
std::shared_ptr<detail::TweenCore> TweenHandle::Lock() const {
  std::shared_ptr<detail::TweenCore> core = core_.lock();
  if (!core || core->Killed()) return nullptr;
  if (!core->TargetsAlive()) {
    core->KillSilently();
    return nullptr;
  }
  return core;
}

// The setting's name is used only in the log line. A dead tween returns null without logging; only
// nesting is reported.
std::shared_ptr<detail::TweenCore> TweenHandle::ForSetting(std::string_view setting) const {
  std::shared_ptr<detail::TweenCore> core = Lock();
  if (core && core->InSequence()) {
    log::Error("Tween '{}' is inside a sequence: {} belongs to the sequence", core->id, setting);
    return nullptr;
  }
  return core;
}

const detail::TweenCore* TweenHandle::Peek() const {
  // Nothing frees a tween between the check and the reads below: scenes run on one thread, and killing one
  // here only marks it for the manager to drop after its next step.
  if (core_.expired() || target_->Killed()) return nullptr;
  if (!target_->TargetsAlive()) {
    target_->KillSilently();
    return nullptr;
  }
  return target_;
}

bool TweenHandle::IsAlive() const { return Peek() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const detail::TweenCore* core = Peek();
  // A nested tween is reported as not playing even while its sequence runs it, whereas IsComplete
  // and IsBackwards answer from the tween's own state.
  return core && !core->InSequence() && core->Playing();
}

bool TweenHandle::IsComplete() const {
  const detail::TweenCore* core = Peek();
  return core && core->Complete();
}

bool TweenHandle::IsBackwards() const {
  const detail::TweenCore* core = Peek();
  return core && core->Backwards();
}

std::string TweenHandle::Id() const {
  auto core = Lock();
  return core ? core->id : std::string();
}

// A dead tween reads as 0 here and in the getters below, just as a live one that has not moved
// reads 0 elapsed; IsAlive tells the two apart.
float TweenHandle::Duration() const {
  auto core = Lock();
  return core ? static_cast<float>(core->duration) : 0.f;
}

float TweenHandle::FullDuration() const {
  auto core = Lock();
  return core ? static_cast<float>(core->Total()) : 0.f;
}

float TweenHandle::Elapsed() const {
  auto core = Lock();
  return core ? static_cast<float>(core->Elapsed()) : 0.f;
}

int TweenHandle::CompletedLoops() const {
  auto core = Lock();
  return core ? static_cast<int>(core->CompletedLoops()) : 0;
}

void TweenHandle::Play() {
  if (auto core = ForSetting("playing")) core->Play();
}
void TweenHandle::Pause() {
  if (auto core = ForSetting("pausing")) core->Pause();
}
void TweenHandle::Restart() {
  if (auto core = ForSetting("restarting")) core->Restart();
}
void TweenHandle::Rewind() {
  if (auto core = ForSetting("rewinding")) core->Rewind();
}
void TweenHandle::Complete(bool withCallbacks) {
  // Completing can run the game's callbacks. The local shared pointer keeps the core in existence
  // until the call returns, whatever those callbacks do with the tween.
  if (auto core = ForSetting("completing")) core->CompleteNow(withCallbacks);
}
void TweenHandle::Kill(bool complete) {
  if (auto core = ForSetting("killing")) core->Kill(complete);
}
void TweenHandle::PlayBackwards() {
  if (auto core = ForSetting("playing backwards")) core->PlayBackwards();
}
void TweenHandle::PlayForward() {
  if (auto core = ForSetting("playing forward")) core->PlayForward();
}
void TweenHandle::Goto(float seconds, bool andPlay) {
  if (auto core = ForSetting("going to a time")) core->Goto(seconds, andPlay);
}

void TweenHandle::ApplyId(std::string id) {
  // Lock rather than ForSetting: the id, auto-kill, link and callbacks may still be set on a tween
  // inside a sequence, while its timing may not.
  if (auto core = Lock()) core->id = std::move(id);
}

void TweenHandle::ApplyEase(Ease ease, float overshoot, float period) {
  if (auto core = ForSetting("the ease")) {
    // All three are replaced together, so setting an ease without an overshoot or period puts
    // those back to their defaults.
    core->ease = ease;
    core->overshoot = overshoot;
    core->period = period;
  }
}

void TweenHandle::ApplyDelay(float seconds) {
  if (auto core = ForSetting("the delay")) core->SetDelay(seconds);
}

void TweenHandle::ApplyLoops(int loops, LoopType type) {
  if (auto core = ForSetting("the loop count")) {
    // Any negative count becomes kEndless and 0 becomes one loop: -3 is endless, 0 gives 1 and 4
    // stays 4.
    core->loops = loops < 0 ? kEndless : (loops == 0 ? 1 : loops);
    core->loopType = type;
  }
}

void TweenHandle::ApplyAutoKill(bool autoKill) {
  if (auto core = Lock()) core->autoKill = autoKill;
}

void TweenHandle::ApplyTimeStream(TimeStream stream) {
  if (auto core = ForSetting("the time stream")) core->stream = stream;
}

void TweenHandle::ApplyLink(SceneObject& object) {
  if (auto core = Lock()) {
    core->link = object.Self();
    core->linked = true;
  }
}

// Complete, StepComplete, Rewind and Kill hold one callback each: setting a second replaces the
// first, and an empty function clears it.
void TweenHandle::ApplyCallback(Callback which, std::function<void()> callback) {
  auto core = Lock();
  if (!core) return;
  switch (which) {
    case Callback::Complete:
      core->Callbacks().onComplete = std::move(callback);
      break;
    case Callback::StepComplete:
      core->Callbacks().onStepComplete = std::move(callback);
      break;
    case Callback::Rewind:
      core->Callbacks().onRewind = std::move(callback);
      break;
    case Callback::Kill:
      core->Callbacks().onKill = std::move(callback);
      break;
    case Callback::Update:
      core->SetOnUpdate(std::move(callback));
      break;
  }
}

namespace {

// Shared by the three From overloads. A null core is passed over quietly, because ForSetting has
// already logged a nested tween and a dead one is ignored.
template <typename Value>
void GiveStart(const std::shared_ptr<detail::TweenCore>& core, Value value) {
  if (!core) return;
  if (core->Locked()) {
    log::Error("Tween '{}': a start value must be given before the tween first plays", core->id);
    return;
  }
  // SetStart returning false means the track does not take this value type, such as a colour given
  // to a tween of a number. A core without a track is refused the same way.
  if (!core->track || !core->track->SetStart(value))
    log::Error("Tween '{}': this tween takes no start value of that kind", core->id);
}

}  // namespace

Tween& Tween::SetRelative(bool relative) {
  auto core = ForSetting("relative");
  if (!core) return *this;
  if (core->Locked())
    log::Error("Tween '{}': relative must be set before the tween first plays", core->id);
  else if (!core->track || !core->track->SetRelative(relative))
    log::Error("Tween '{}': this tween cannot be relative", core->id);
  return *this;
}

// GiveStart returns nothing; the comma runs it and then yields the handle, so a refused start
// value does not break the chain.
Tween& Tween::From(float value) { return GiveStart(ForSetting("the start value"), value), *this; }
Tween& Tween::From(Vec3 value) { return GiveStart(ForSetting("the start value"), value), *this; }
Tween& Tween::From(Color value) { return GiveStart(ForSetting("the start value"), value), *this; }

// Null when the sequence is dead, nested or has played. The building methods ask this first, so a
// refused sequence leaves the tween offered to it untouched.
std::shared_ptr<detail::TweenCore> Sequence::ForBuilding() const {
  auto core = ForSetting("a step");
  if (core && core->Locked()) {
    log::Error("Sequence '{}': steps must be added before the sequence first plays", core->id);
    return nullptr;
  }
  return core;
}

std::shared_ptr<detail::TweenCore> Sequence::Nestable(const TweenHandle& tween,
                                                      const detail::TweenCore& sequence) const {
  // Lock is used instead of ForSetting so that the log line names the sequence and covers a dead
  // tween too.
  auto child = tween.Lock();
  if (!child) {
    log::Error("Sequence '{}': cannot add a dead tween", sequence.id);
    return nullptr;
  }
  // A sequence added to itself would own itself. Longer cycles cannot form either: once B is
  // inside A, ForBuilding refuses to add A to B. A sequence that has not played may be nested like
  // a tween.
  if (child.get() == &sequence || child->InSequence() || child->Locked()) {
    log::Error(
        "Sequence '{}': tween '{}' cannot be added: it is this sequence, is in a sequence already, or has "
        "played",
        sequence.id, child->id);
    return nullptr;
  }
  return child;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  // A refused tween adds no time, so the next appended step follows the last accepted one
  // directly.
  if (auto core = ForBuilding())
    if (auto child = Nestable(tween, *core)) core->Append(std::move(child));
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (auto core = ForBuilding())
    if (auto child = Nestable(tween, *core)) core->Join(std::move(child));
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
  if (auto core = ForBuilding())
    if (auto child = Nestable(tween, *core)) core->Insert(atSeconds, std::move(child));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto core = ForBuilding()) core->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // The time is fixed now, from the duration so far: after a step of 1 second and an interval of
  // 0.5 the callback sits at 1.5, and steps appended later do not move it.
  if (auto core = ForBuilding()) core->InsertCallback(core->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto core = ForBuilding()) core->InsertCallback(atSeconds, std::move(callback));
  return *this;
}

}  // namespace gf
