#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/value_binding.h"

namespace gf {

class TweenManager;

// What a TweenAnimation animates on its object.
enum class TweenAnimationType {
  Move,           // world position to `to.vector`
  LocalMove,      // local position to `to.vector`
  Rotate,         // world rotation to `to.number` degrees
  LocalRotate,    // local rotation to `to.number` degrees
  Scale,          // local scale to `to.vector`
  Color,          // colour to `to.color`
  Fade,           // alpha to `to.number`
  ShakePosition,  // local position shaken by `vibration`
  ShakeScale,     // local scale shaken by `vibration`
  PunchPosition,  // local position punched along `to.vector`
  PunchScale,     // local scale punched along `to.vector`
};

// The names data files use: "move", "localMove", "rotate", "localRotate", "scale", "color", "fade",
// "shakePosition", "shakeScale", "punchPosition", "punchScale"; letter case is ignored.
std::optional<TweenAnimationType> ParseTweenAnimationType(std::string_view name);

// A value a designer writes for a tween; which member counts depends on the type.
struct TweenValue {
  Vec3 vector;       // move, scale, punch
  float number = 0;  // rotate (degrees), fade (alpha)
  Color color;       // color
};

// Shape of shakes and punches.
struct VibrationSettings {
  float strength = 1;     // shake: world units (position) or scale units
  int vibrato = 10;       // offsets per second
  float randomness = 90;  // shake: degrees of turn between offsets, 0 to 180
  bool fadeOut = true;    // shake: dies away
  float elasticity = 1;   // punch: how far each swing goes back past the start, 0 to 1
};

// A designer's tween, as a scene data file declares it on an object.
struct TweenAnimationDef {
  std::string id;  // what lookups by id match ("Shop_In", "Shape_Hit")
  TweenAnimationType type = TweenAnimationType::LocalMove;
  float duration = 1;
  float delay = 0;
  std::optional<Ease> ease;             // none: OutQuad, or Linear for shakes and punches
  float overshoot = kDefaultOvershoot;  // Back eases
  float period = 0;                     // Elastic eases; 0 for the usual
  int loops = 1;                        // kEndless (-1) for ever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;   // plays as soon as its object first wakes
  bool autoKill = false;  // kept after completing, so it can be restarted, rewound or played backwards
  TimeStream timeStream = TimeStream::Scaled;
  TweenValue to;
  std::optional<TweenValue> from;  // else it starts from the object's current value
  bool relative = false;           // `to` counts from the start value
  RotateMode rotateMode = RotateMode::Shortest;
  VibrationSettings vibration;
  // Colour and fade targets other than the object's SpriteRenderer: a UI image or label colour, a group alpha.
  // A fade prefers `alphaTarget`, then `colorTarget`, then the sprite.
  ValueBinding<Color> colorTarget;
  ValueBinding<float> alphaTarget;
};

// A tween declared in data on its object. The tween is made when the object first wakes; it lives until the
// component or the object is destroyed, and is found by its id through the TweenManager, globally or on this
// object. The controls below also work before the object has woken: they make the tween first.
class TweenAnimation : public Component {
 public:
  TweenAnimation(TweenManager& tweens, TweenAnimationDef def);
  ~TweenAnimation() override;

  const TweenAnimationDef& Def() const { return def_; }
  const std::string& Id() const { return def_.id; }
  // The tween, or a dead handle when there is none (yet, or no longer, or its target was missing).
  Tween GetTween() const { return tween_; }
  // Delay plus all loops, in seconds; infinite when endless.
  float FullDuration() const;
  bool IsPlaying() const { return tween_.IsPlaying(); }

  void Restart();
  void Rewind();
  void Complete(bool withCallbacks = true);
  void PlayBackwards();
  void PlayForward();
  void Kill();

  // Raised when the tween completes, and when playing backwards (or rewinding) brings it back to its start.
  Event<> onComplete;
  Event<> onRewind;

 protected:
  void Awake() override { Build(); }
  void OnDestroy() override { ReleaseTween(); }

 private:
  // Makes the tween when there is none; logs and leaves none when the object lacks what it animates.
  bool Build();
  std::optional<Tween> MakeTween(TweenManager& tweens);
  // Kills the tween, first taking back its callbacks, which refer to this component; also for a component that
  // goes without ever waking (a control made its tween).
  void ReleaseTween();

  Ref<TweenManager> tweens_;
  TweenAnimationDef def_;
  Tween tween_;
};

}  // namespace gf
