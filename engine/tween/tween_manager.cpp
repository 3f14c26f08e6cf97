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
  for (size_t i = 0; i < count; ++i) active_[i]->Tick(time.deltaTime, time.unscaledDeltaTime);
  --walking_;
  Flush();
}

void TweenManager::Register(CorePtr core) { (walking_ > 0 ? pending_ : active_).push_back(std::move(core)); }

void TweenManager::Flush() {
  if (walking_ > 0) return;
  std::erase_if(active_, [](const CorePtr& core) { return core->Killed() || core->InSequence(); });
  for (CorePtr& core : pending_)
    if (!core->Killed() && !core->InSequence()) active_.push_back(std::move(core));
  pending_.clear();
}

Tween TweenManager::Make(std::unique_ptr<TweenTrack> track, float duration) {
  auto core = std::make_shared<detail::TweenCore>();
  core->track = std::move(track);
  core->duration = std::max(duration, 0.f);
  Tween tween(core);
  Register(std::move(core));
  return tween;
}

Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<detail::TweenCore>();
  core->isSequence = true;
  core->ease = Ease::Linear;
  Sequence sequence(core);
  Register(std::move(core));
  return sequence;
}

Tween TweenManager::Move(SceneObject& object, Vec3 to, float duration) {
  return Make(std::make_unique<ValueTrack<PositionAccess>>(PositionAccess{object.Self()}, to), duration);
}

Tween TweenManager::LocalMove(SceneObject& object, Vec3 to, float duration) {
  return Make(std::make_unique<ValueTrack<LocalPositionAccess>>(LocalPositionAccess{object.Self()}, to), duration);
}

Tween TweenManager::Rotate(SceneObject& object, float degrees, float duration, RotateMode mode) {
  return Make(std::make_unique<ValueTrack<RotationAccess>>(RotationAccess{object.Self()}, degrees,
                                                           mode == RotateMode::Shortest),
              duration);
}

Tween TweenManager::LocalRotate(SceneObject& object, float degrees, float duration, RotateMode mode) {
  return Make(std::make_unique<ValueTrack<LocalRotationAccess>>(LocalRotationAccess{object.Self()}, degrees,
                                                                mode == RotateMode::Shortest),
              duration);
}

Tween TweenManager::Scale(SceneObject& object, Vec3 to, float duration) {
  return Make(std::make_unique<ValueTrack<LocalScaleAccess>>(LocalScaleAccess{object.Self()}, to), duration);
}

Tween TweenManager::ShakePosition(SceneObject& object, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  VibrationPath path = MakeShakePath(*random_, duration, strength, vibrato, randomness, fadeOut);
  return Make(
             std::make_unique<VibrationTrack<LocalPositionAccess>>(LocalPositionAccess{object.Self()}, std::move(path)),
             duration)
      .SetEase(Ease::Linear);
}

Tween TweenManager::ShakeScale(SceneObject& object, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  VibrationPath path = MakeShakePath(*random_, duration, strength, vibrato, randomness, fadeOut);
  return Make(std::make_unique<VibrationTrack<LocalScaleAccess>>(LocalScaleAccess{object.Self()}, std::move(path)),
              duration)
      .SetEase(Ease::Linear);
}

Tween TweenManager::PunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
  VibrationPath path = MakePunchPath(punch, duration, vibrato, elasticity);
  return Make(
             std::make_unique<VibrationTrack<LocalPositionAccess>>(LocalPositionAccess{object.Self()}, std::move(path)),
             duration)
      .SetEase(Ease::Linear);
}

Tween TweenManager::PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
  VibrationPath path = MakePunchPath(punch, duration, vibrato, elasticity);
  return Make(std::make_unique<VibrationTrack<LocalScaleAccess>>(LocalScaleAccess{object.Self()}, std::move(path)),
              duration)
      .SetEase(Ease::Linear);
}

Tween TweenManager::Tint(SpriteRenderer& sprite, Color to, float duration) {
  return Tint(BindColor(sprite), to, duration);
}

Tween TweenManager::Tint(ValueBinding<Color> color, Color to, float duration) {
  return Make(std::make_unique<ValueTrack<BindingAccess<Color>>>(BindingAccess<Color>{std::move(color)}, to), duration);
}

Tween TweenManager::Fade(SpriteRenderer& sprite, float alpha, float duration) {
  return Fade(BindColor(sprite), alpha, duration);
}

Tween TweenManager::Fade(ValueBinding<Color> color, float alpha, float duration) {
  return Make(std::make_unique<ValueTrack<AlphaAccess>>(AlphaAccess{std::move(color)}, alpha), duration);
}

Tween TweenManager::Value(ValueBinding<float> value, float to, float duration) {
  return Make(std::make_unique<ValueTrack<BindingAccess<float>>>(BindingAccess<float>{std::move(value)}, to), duration);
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
