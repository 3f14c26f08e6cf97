/*
 * Turns a designer's definition into a live tween on the component's object and passes the
 * controls on to it. Each control except Kill goes through Build, which keeps a living tween or
 * makes a new one: MakeTween picks the manager call for the type and sets the start value, then
 * Build adds the shared settings and the two event callbacks. Awake takes the same path, so a
 * tween made earlier by a control is kept if still alive. The callbacks hold a bare pointer to the
 * component, so both OnDestroy and the destructor release the tween.
 */
#include "engine/tween/tween_animation.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_names.h"

namespace gf {
namespace {

constexpr std::array<std::string_view, 11> kTypeNames = {
    "move", "localMove",     "rotate",     "localRotate",   "scale",      "color",
    "fade", "shakePosition", "shakeScale", "punchPosition", "punchScale",
};

// This checks the count, not the order: ParseTweenAnimationType casts an index straight to a type,
// so a new name must sit at its type's position.
static_assert(kTypeNames.size() == static_cast<size_t>(TweenAnimationType::PunchScale) + 1,
              "one name per type, in order");

}  // namespace

std::optional<TweenAnimationType> ParseTweenAnimationType(std::string_view name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (NamesMatch(kTypeNames[i], name)) return static_cast<TweenAnimationType>(i);
  return std::nullopt;
}

TweenAnimation::TweenAnimation(TweenManager& tweens, TweenAnimationDef def)
    : tweens_(tweens.Self()), def_(std::move(def)) {}

float TweenAnimation::FullDuration() const {
  if (def_.loops == kEndless) return std::numeric_limits<float>::infinity();
  // The delay runs once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. A loop count of
  // 0 is taken as 1.
  return def_.delay + def_.duration * static_cast<float>(std::max(def_.loops, 1));
}

// After an auto-kill, Build makes a fresh tween, which starts from the object's value at that
// moment unless the definition gives `from`.
void TweenAnimation::Restart() {
  if (Build()) tween_.Restart();
}
void TweenAnimation::Rewind() {
  if (Build()) tween_.Rewind();
}
void TweenAnimation::Complete(bool withCallbacks) {
  if (Build()) tween_.Complete(withCallbacks);
}
// A tween made by this very call stands at 0, so it has nothing to play back.
void TweenAnimation::PlayBackwards() {
  if (Build()) tween_.PlayBackwards();
}
void TweenAnimation::PlayForward() {
  if (Build()) tween_.PlayForward();
}
// Does not go through Build, so it never makes a tween just to kill it; a later control makes a
// new one.
void TweenAnimation::Kill() { tween_.Kill(); }

TweenAnimation::~TweenAnimation() { ReleaseTween(); }

void TweenAnimation::ReleaseTween() {
  // The callbacks must go first, since a dead handle ignores settings. For the same reason a
  // second run, from the destructor after OnDestroy, does nothing.
  tween_.OnComplete({});
  tween_.OnRewind({});
  tween_.Kill();
}

bool TweenAnimation::Build() {
  if (tween_.IsAlive()) return true;
  TweenManager* tweens = tweens_.Get();
  if (!tweens || IsDestroyed()) return false;
  std::optional<Tween> made = MakeTween(*tweens);
  if (!made) return false;
  Tween& tween = *made;
  tween.SetId(def_.id)
      .SetDelay(def_.delay)
      .SetLoops(def_.loops, def_.loopType)
      .SetAutoKill(def_.autoKill)
      .SetTimeStream(def_.timeStream)
      .SetLink(Object());
  // Relies on the enum listing shakes and punches last; another type added after them would have
  // its `relative` ignored.
  const bool vibrates = def_.type >= TweenAnimationType::ShakePosition;
  // With no ease in the definition, the tween keeps the default it was made with.
  if (def_.ease) tween.SetEase(*def_.ease, def_.overshoot, def_.period);
  if (def_.relative && !vibrates) tween.SetRelative();
  // A bare pointer rather than a checked reference: the callbacks are dropped before this component goes
  // (ReleaseTween), and a capture this small is copied in place each time a tween fires, where a checked
  // reference cost an allocation and two atomic counts on every completion of every floating text.
  tween.OnComplete([this] { onComplete.Invoke(); });
  tween.OnRewind([this] { onRewind.Invoke(); });
  // Paused before the caller's control acts, so a Restart that built the tween still plays it.
  if (!def_.autoPlay) tween.Pause();
  tween_ = tween;
  return true;
}

std::optional<Tween> TweenAnimation::MakeTween(TweenManager& tweens) {
  SceneObject& object = Object();
  const float duration = def_.duration;
  const VibrationSettings& v = def_.vibration;
  // An empty binding means there is neither a given target nor a sprite; the cases below turn that
  // into a logged failure.
  const auto colour = [&]() -> ValueBinding<Color> {
    if (def_.colorTarget) return def_.colorTarget;
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) return BindColor(*sprite);
    return {};
  };
  const auto missing = [&](std::string_view what) -> std::optional<Tween> {
    log::Error("TweenAnimation '{}' on '{}' has no {} to animate", def_.id, object.Name(), what);
    return std::nullopt;
  };
  std::optional<Tween> tween;
  switch (def_.type) {
    case TweenAnimationType::Move:
      tween = tweens.Move(object, def_.to.vector, duration);
      break;
    case TweenAnimationType::LocalMove:
      tween = tweens.LocalMove(object, def_.to.vector, duration);
      break;
    case TweenAnimationType::Rotate:
      tween = tweens.Rotate(object, def_.to.number, duration, def_.rotateMode);
      break;
    case TweenAnimationType::LocalRotate:
      tween = tweens.LocalRotate(object, def_.to.number, duration, def_.rotateMode);
      break;
    case TweenAnimationType::Scale:
      tween = tweens.Scale(object, def_.to.vector, duration);
      break;
    case TweenAnimationType::Color: {
      ValueBinding<Color> binding = colour();
      if (!binding) return missing("colour");
      tween = tweens.Tint(std::move(binding), def_.to.color, duration);
      break;
    }
    case TweenAnimationType::Fade: {
      if (def_.alphaTarget) {
        tween = tweens.Value(def_.alphaTarget, def_.to.number, duration);
        break;
      }
      ValueBinding<Color> binding = colour();
      if (!binding) return missing("colour or alpha");
      tween = tweens.Fade(std::move(binding), def_.to.number, duration);
      break;
    }
    case TweenAnimationType::ShakePosition:
      tween = tweens.ShakePosition(object, duration, v.strength, v.vibrato, v.randomness, v.fadeOut);
      break;
    case TweenAnimationType::ShakeScale:
      tween = tweens.ShakeScale(object, duration, v.strength, v.vibrato, v.randomness, v.fadeOut);
      break;
    case TweenAnimationType::PunchPosition:
      tween = tweens.PunchPosition(object, def_.to.vector, duration, v.vibrato, v.elasticity);
      break;
    case TweenAnimationType::PunchScale:
      tween = tweens.PunchScale(object, def_.to.vector, duration, v.vibrato, v.elasticity);
      break;
  }
  if (tween && def_.from) {
    // Each type must read the same member of `from` as it read of `to` above.
    switch (def_.type) {
      case TweenAnimationType::Move:
      case TweenAnimationType::LocalMove:
      case TweenAnimationType::Scale:
        tween->From(def_.from->vector);
        break;
      case TweenAnimationType::Rotate:
      case TweenAnimationType::LocalRotate:
      case TweenAnimationType::Fade:
        tween->From(def_.from->number);
        break;
      case TweenAnimationType::Color:
        tween->From(def_.from->color);
        break;
      // The tween is still returned and plays without the start value.
      default:
        log::Error("TweenAnimation '{}' on '{}': shakes and punches take no start value", def_.id, object.Name());
    }
  }
  return tween;
}

}  // namespace gf
