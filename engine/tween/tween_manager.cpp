#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/object_heap.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_track.h"
#include "engine/tween/vibration.h"

namespace gf {

TweenManager::TweenManager() = default;

TweenManager::TweenManager(Scene& scene) : scene_(&scene) { scene.AddSystem(*this, FramePhase::Animation); }

TweenManager::~TweenManager() {
  if (scene_) scene_->RemoveSystem(*this);
  // Handles outlive the manager; make them read as dead at once, without callbacks.
  for (auto& core : active_) {
    core->LeaveRoster();
    core->KillSilently();
  }
  for (auto& core : pending_) {
    core->LeaveRoster();
    core->KillSilently();
  }
}

namespace {

// Paused and completed tweens are not stepped, so one whose target is destroyed is found by this check, or at
// once by any handle or lookup that reaches it.
constexpr int kStepsBetweenSweeps = 60;

// How many tweens ahead of the one being stepped the walk asks for memory: a step is mostly waiting for its
// tween's cache lines, and asking early lets those waits overlap. The first line of the tween's settings
// first; a few steps later, once it has arrived and tells that the tween has more to do than count down its
// delay (a floating text's fade waits for nearly half its life), the rest of it and what it points at: its
// target and the target's life token.
constexpr size_t kPrefetchAhead = 10;
constexpr size_t kPrefetchTargetsAhead = 5;

// The tween's flags and delay: the first line of what a step reads (what comes before, it never reads).
void PrefetchFlags(const detail::TweenCore* core) { __builtin_prefetch(&core->track); }

// The rest of its play head and settings, and the start of the track stored right after them; then its targets.
void PrefetchRest(const detail::TweenCore* core) {
  const char* from = reinterpret_cast<const char*>(&core->track) + 64;
  const char* to = reinterpret_cast<const char*>(core) + sizeof(detail::TweenCore) + 64;
  for (; from < to; from += 64) __builtin_prefetch(from);
  core->PrefetchTargets();
}

template <typename Entry>
bool MadeEarlier(const Entry& a, const Entry& b) {
  return a.order < b.order;
}
template <typename Entry>
bool MadeLater(const Entry& a, const Entry& b) {
  return a.order > b.order;
}

}  // namespace

// Only the playing tweens are walked, in the order they were made, which is the order of a walk over all of
// them: a tween that a callback wakes during the step is stepped in it when that walk would still have reached
// it, else from the next step, as before. Tweens made during the step first play in the next one.
void TweenManager::Step(const FrameTime& time) {
  Flush();
  if (++stepsSinceSweep_ >= kStepsBetweenSweeps) SweepIdle();
  ++walking_;
  walked_.swap(stepping_);
  stepping_.clear();
  size_t next = 0;
  while (true) {
    Stepped entry{};
    if (!joining_.empty() && (next == walked_.size() || joining_.front().order < walked_[next].order)) {
      std::pop_heap(joining_.begin(), joining_.end(), MadeLater<Stepped>);
      entry = joining_.back();
      joining_.pop_back();
    } else if (next < walked_.size()) {
      if (next + kPrefetchAhead < walked_.size()) PrefetchFlags(walked_[next + kPrefetchAhead].core);
      if (next + kPrefetchTargetsAhead < walked_.size()) {
        const detail::TweenCore* ahead = walked_[next + kPrefetchTargetsAhead].core;
        if (!ahead->WaitingOutDelay()) PrefetchRest(ahead);
      }
      entry = walked_[next++];
    } else {
      break;
    }
    StepOne(entry, time);
    if (!roster_.woken.empty()) SortWakes(entry.order);
  }
  walked_.clear();
  --walking_;
  MergeIntoStepping(deferred_);
  Flush();
}

void TweenManager::StepOne(const Stepped& entry, const FrameTime& time) {
  detail::TweenCore& core = *entry.core;
  const bool alive = core.Tick(time.deltaTime, time.unscaledDeltaTime);
  if (alive && core.Playing()) {
    stepping_.push_back(entry);
    return;
  }
  core.Unlist();
  if (!alive) roster_.needsCompact = true;
}

void TweenManager::SortWakes(uint64_t lastStepped) {
  for (detail::TweenCore* woken : roster_.woken) {
    const Stepped entry{woken->Order(), woken};
    if (entry.order > lastStepped) {
      joining_.push_back(entry);
      std::push_heap(joining_.begin(), joining_.end(), MadeLater<Stepped>);
    } else {
      deferred_.push_back(entry);
    }
  }
  roster_.woken.clear();
}

void TweenManager::MergeIntoStepping(SteppedList& entries) {
  if (entries.empty()) return;
  std::sort(entries.begin(), entries.end(), MadeEarlier<Stepped>);
  // Merged through walked_, which is empty between steps: its kept capacity spares an allocation per frame.
  walked_.clear();
  std::merge(stepping_.begin(), stepping_.end(), entries.begin(), entries.end(), std::back_inserter(walked_),
             MadeEarlier<Stepped>);
  stepping_.swap(walked_);
  walked_.clear();
  entries.clear();
}

void TweenManager::SweepIdle() {
  stepsSinceSweep_ = 0;
  for (const CorePtr& core : active_)
    if (!core->Listed() && !core->InSequence()) core->KillIfTargetGone();
}

void TweenManager::Register(CorePtr core) {
  // Listed from the start: it joins the stepped tweens when it reaches active_, if it is still playing then.
  const uint64_t order = nextOrder_++;
  core->Enroll(roster_, order);
  if (walking_ > 0) {
    pending_.push_back(std::move(core));
    return;
  }
  stepping_.push_back({order, core.get()});
  active_.push_back(std::move(core));
}

void TweenManager::Flush() {
  if (walking_ > 0) return;
  for (detail::TweenCore* woken : roster_.woken) woken_.push_back({woken->Order(), woken});
  roster_.woken.clear();
  MergeIntoStepping(woken_);
  // Dead tweens are dropped after the step that finds them, so a quiet frame never walks the list twice.
  // stepping_ first: active_ may hold the last reference.
  if (roster_.needsCompact) {
    const auto gone = [](const detail::TweenCore& core) { return core.Killed() || core.InSequence(); };
    std::erase_if(stepping_, [&](const Stepped& entry) {
      if (!gone(*entry.core)) return false;
      entry.core->Unlist();
      return true;
    });
    std::erase_if(active_, [&](const CorePtr& core) { return gone(*core); });
    roster_.needsCompact = false;
  }
  if (pending_.empty()) return;
  for (CorePtr& core : pending_) {
    if (core->Killed() || core->InSequence()) continue;
    if (core->Playing())
      stepping_.push_back({core->Order(), core.get()});
    else
      core->Unlist();
    active_.push_back(std::move(core));
  }
  pending_.clear();
}

Sequence TweenManager::NewSequence() {
  auto core = std::allocate_shared<detail::TweenCore>(ObjectHeapAllocator<detail::TweenCore>{});
  core->isSequence = true;
  core->ease = Ease::Linear;
  Sequence sequence(core);
  Register(std::move(core));
  return sequence;
}

template <typename Track, typename... Args>
Tween TweenManager::Make(float duration, Args&&... args) {
  auto core = std::allocate_shared<detail::TrackedCore<Track>>(ObjectHeapAllocator<detail::TrackedCore<Track>>{},
                                                               std::forward<Args>(args)...);
  core->duration = std::max(duration, 0.f);
  Tween tween(core);
  Register(std::move(core));
  return tween;
}

Tween TweenManager::Move(SceneObject& object, Vec3 to, float duration) {
  return Make<ValueTrack<PositionAccess>>(duration, PositionAccess{object.Self()}, to);
}

Tween TweenManager::LocalMove(SceneObject& object, Vec3 to, float duration) {
  return Make<ValueTrack<LocalPositionAccess>>(duration, LocalPositionAccess{object.Self()}, to);
}

Tween TweenManager::Rotate(SceneObject& object, float degrees, float duration, RotateMode mode) {
  return Make<ValueTrack<RotationAccess>>(duration, RotationAccess{object.Self()}, degrees,
                                          mode == RotateMode::Shortest);
}

Tween TweenManager::LocalRotate(SceneObject& object, float degrees, float duration, RotateMode mode) {
  return Make<ValueTrack<LocalRotationAccess>>(duration, LocalRotationAccess{object.Self()}, degrees,
                                               mode == RotateMode::Shortest);
}

Tween TweenManager::Scale(SceneObject& object, Vec3 to, float duration) {
  return Make<ValueTrack<LocalScaleAccess>>(duration, LocalScaleAccess{object.Self()}, to);
}

// Shakes and punches keep an even pace along their path.
Tween TweenManager::ShakePosition(SceneObject& object, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return Make<VibrationTrack<LocalPositionAccess>>(
             duration, LocalPositionAccess{object.Self()},
             MakeShakePath(*random_, duration, strength, vibrato, randomness, fadeOut))
      .SetEase(Ease::Linear);
}

Tween TweenManager::ShakeScale(SceneObject& object, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  return Make<VibrationTrack<LocalScaleAccess>>(
             duration, LocalScaleAccess{object.Self()},
             MakeShakePath(*random_, duration, strength, vibrato, randomness, fadeOut))
      .SetEase(Ease::Linear);
}

Tween TweenManager::PunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Make<VibrationTrack<LocalPositionAccess>>(duration, LocalPositionAccess{object.Self()},
                                                   MakePunchPath(punch, duration, vibrato, elasticity))
      .SetEase(Ease::Linear);
}

Tween TweenManager::PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Make<VibrationTrack<LocalScaleAccess>>(duration, LocalScaleAccess{object.Self()},
                                                MakePunchPath(punch, duration, vibrato, elasticity))
      .SetEase(Ease::Linear);
}

Tween TweenManager::Tint(SpriteRenderer& sprite, Color to, float duration) {
  return Tint(BindColor(sprite), to, duration);
}

Tween TweenManager::Tint(ValueBinding<Color> color, Color to, float duration) {
  return Make<ValueTrack<BindingAccess<Color>>>(duration, BindingAccess<Color>{std::move(color)}, to);
}

Tween TweenManager::Fade(SpriteRenderer& sprite, float alpha, float duration) {
  return Fade(BindColor(sprite), alpha, duration);
}

Tween TweenManager::Fade(ValueBinding<Color> color, float alpha, float duration) {
  return Make<ValueTrack<AlphaAccess>>(duration, AlphaAccess{std::move(color)}, alpha);
}

Tween TweenManager::Value(ValueBinding<float> value, float to, float duration) {
  return Make<ValueTrack<BindingAccess<float>>>(duration, BindingAccess<float>{std::move(value)}, to);
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> apply) {
  auto current = std::make_shared<float>(from);
  ValueBinding<float> binding{[current] { return *current; },
                              [current, apply = std::move(apply)](const float& value) {
                                *current = value;
                                apply(value);
                              },
                              {},
                              {},
                              nullptr,
                              {}};
  return Value(std::move(binding), to, duration).From(from);
}

int TweenManager::ForEachMatch(const std::function<bool(const detail::TweenCore&)>& match,
                               const std::function<void(detail::TweenCore&)>& action) {
  ++walking_;
  int reached = 0;
  const size_t activeCount = active_.size();
  const size_t pendingCount = pending_.size();
  const auto visit = [&](detail::TweenCore& core) {
    if (core.InSequence() || !core.Alive() || !match(core)) return;
    action(core);
    ++reached;
  };
  for (size_t i = 0; i < activeCount; ++i) visit(*active_[i]);
  for (size_t i = 0; i < pendingCount; ++i) visit(*pending_[i]);
  --walking_;
  Flush();
  return reached;
}

namespace {

// Tweens without an id are never found by id.
auto WithId(std::string_view id) {
  return [id](const detail::TweenCore& core) { return !id.empty() && core.id == id; };
}

auto OnObjectWithId(const SceneObject& object, std::string_view id) {
  return [&object, id](const detail::TweenCore& core) {
    return !id.empty() && core.id == id && core.LookupObject() == &object;
  };
}

}  // namespace

int TweenManager::Restart(std::string_view id) {
  return ForEachMatch(WithId(id), [](detail::TweenCore& core) { core.Restart(); });
}
int TweenManager::Rewind(std::string_view id) {
  return ForEachMatch(WithId(id), [](detail::TweenCore& core) { core.Rewind(); });
}
int TweenManager::Complete(std::string_view id, bool withCallbacks) {
  return ForEachMatch(WithId(id), [=](detail::TweenCore& core) { core.CompleteNow(withCallbacks); });
}
int TweenManager::PlayBackwards(std::string_view id) {
  return ForEachMatch(WithId(id), [](detail::TweenCore& core) { core.PlayBackwards(); });
}
int TweenManager::PlayForward(std::string_view id) {
  return ForEachMatch(WithId(id), [](detail::TweenCore& core) { core.PlayForward(); });
}
int TweenManager::Kill(std::string_view id, bool complete) {
  return ForEachMatch(WithId(id), [=](detail::TweenCore& core) { core.Kill(complete); });
}

int TweenManager::Restart(const SceneObject& object, std::string_view id) {
  return ForEachMatch(OnObjectWithId(object, id), [](detail::TweenCore& core) { core.Restart(); });
}
int TweenManager::Rewind(const SceneObject& object, std::string_view id) {
  return ForEachMatch(OnObjectWithId(object, id), [](detail::TweenCore& core) { core.Rewind(); });
}
int TweenManager::Complete(const SceneObject& object, std::string_view id, bool withCallbacks) {
  return ForEachMatch(OnObjectWithId(object, id), [=](detail::TweenCore& core) { core.CompleteNow(withCallbacks); });
}
int TweenManager::PlayBackwards(const SceneObject& object, std::string_view id) {
  return ForEachMatch(OnObjectWithId(object, id), [](detail::TweenCore& core) { core.PlayBackwards(); });
}
int TweenManager::PlayForward(const SceneObject& object, std::string_view id) {
  return ForEachMatch(OnObjectWithId(object, id), [](detail::TweenCore& core) { core.PlayForward(); });
}
int TweenManager::Kill(const SceneObject& object, std::string_view id, bool complete) {
  return ForEachMatch(OnObjectWithId(object, id), [=](detail::TweenCore& core) { core.Kill(complete); });
}

int TweenManager::Kill(const SceneObject& object, bool complete) {
  return ForEachMatch([&object](const detail::TweenCore& core) { return core.Involves(object); },
                      [=](detail::TweenCore& core) { core.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
  return ForEachMatch([](const detail::TweenCore&) { return true; },
                      [=](detail::TweenCore& core) { core.Kill(complete); });
}

bool TweenManager::IsTweening(const SceneObject& object) const {
  const auto playingOn = [&object](const CorePtr& core) {
    return !core->InSequence() && core->Playing() && core->Alive() && core->Involves(object);
  };
  return std::any_of(active_.begin(), active_.end(), playingOn) ||
         std::any_of(pending_.begin(), pending_.end(), playingOn);
}

size_t TweenManager::Count() const {
  const auto live = [](const CorePtr& core) { return !core->InSequence() && core->Alive(); };
  return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), live) +
                             std::count_if(pending_.begin(), pending_.end(), live));
}

}  // namespace gf
