#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <utility>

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
  for (auto& core : active_) core->KillSilently();
  for (auto& core : pending_) core->KillSilently();
}

void TweenManager::Step(const FrameTime& time) {
  Flush();
  ++walking_;
  // Index loop over a fixed count: callbacks add only to pending_, so active_ keeps its shape here.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i)
    if (!active_[i]->Tick(time.deltaTime, time.unscaledDeltaTime)) needsCompact_ = true;
  --walking_;
  Flush();
}

void TweenManager::Register(CorePtr core) { (walking_ > 0 ? pending_ : active_).push_back(std::move(core)); }

void TweenManager::Flush() {
  if (walking_ > 0) return;
  // Dead tweens are dropped after the step that finds them, so a quiet frame never walks the list twice.
  if (needsCompact_) {
    std::erase_if(active_, [](const CorePtr& core) { return core->Killed() || core->InSequence(); });
    needsCompact_ = false;
  }
  if (pending_.empty()) return;
  for (CorePtr& core : pending_)
    if (!core->Killed() && !core->InSequence()) active_.push_back(std::move(core));
  pending_.clear();
}

Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<detail::TweenCore>();
  core->isSequence = true;
  core->ease = Ease::Linear;
  Sequence sequence(core);
  Register(std::move(core));
  return sequence;
}

template <typename Track, typename... Args>
Tween TweenManager::Make(float duration, Args&&... args) {
  auto core = std::make_shared<detail::TrackedCore<Track>>(std::forward<Args>(args)...);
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
