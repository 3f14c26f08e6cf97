/*
 * Reads the table of a TweenAnimation component into a TweenAnimationDef and adds the component to
 * the object. The tween's type is read early, because it decides how `to`, `from` and `target` are
 * understood. A bad field is recorded and reading goes on, so one load shows all the mistakes it
 * can. Targets are bound during loading by walking up the parents, so the component they name must
 * already exist.
 */
#include "engine/scene_data/tween_component_loaders.h"

#include <optional>
#include <string>

#include "engine/core/face.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_names.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

using Type = TweenAnimationType;

// ReadValue tells the value forms apart with this, IsNumberType and Color. A type found in none of
// them is treated as a shake and refuses `to` and `from`, so a new type that takes a value must be
// added to one.
bool IsVectorType(Type type) {
  return type == Type::Move || type == Type::LocalMove || type == Type::Scale || type == Type::PunchPosition ||
         type == Type::PunchScale;
}
bool IsNumberType(Type type) { return type == Type::Rotate || type == Type::LocalRotate || type == Type::Fade; }

// `to` or `from`, in the form the tween animates; none when absent.
std::optional<TweenValue> ReadValue(FieldReader& fields, std::string_view key, Type type) {
  if (!fields.Has(key)) return std::nullopt;
  TweenValue value;
  if (type == Type::Color) {
    value.color = fields.Colour(key, value.color);
  } else if (IsNumberType(type)) {
    value.number = fields.Float(key, value.number);
  } else if (IsVectorType(type)) {
    value.vector = fields.Vector3(key, value.vector);
    // A scale of [x, y] means the plane; depth stays 1, as every object's scale has it.
    const toml::array* array = fields.Node(key)->as_array();
    // A scale of [2, 3] becomes (2, 3, 1). Punches and moves keep the depth that Vector3 returned,
    // since theirs is an offset and not a size.
    if (type == Type::Scale && array && array->size() == 2) value.vector.z = 1;
  } else {
    fields.Error(key, "shakes take no value; set strength, vibrato and randomness");
  }
  return value;
}

// An absent key gives nothing and no error; an unknown name gives nothing and an error. In both
// cases the caller's default stands, and a caller that requires the key has to test Has itself.
template <typename T>
std::optional<T> ReadNamed(FieldReader& fields, std::string_view key, std::optional<T> (*parse)(std::string_view),
                           std::string_view expected) {
  if (!fields.Has(key)) return std::nullopt;
  const std::string name = fields.String(key, "");
  std::optional<T> parsed = parse(name);
  if (!parsed) fields.Error(key, "unknown '" + name + "' (expected " + std::string(expected) + ")");
  return parsed;
}

// The component C on the object or the nearest one above it; the binding answers lookups on the tween's object.
template <typename C, typename T>
ValueBinding<T> BindAbove(SceneObject& object, T C::*member) {
  // Starts at the object itself, so its own component wins over a parent's. Only components added
  // so far are seen, which is why the target must be declared before the tween.
  for (SceneObject* holder = &object; holder; holder = holder->Parent()) {
    if (C* component = holder->GetComponent<C>()) {
      ValueBinding<T> binding = BindMember(*component, member);
      binding.object = object.Self();
      return binding;
    }
  }
  return {};
}

// Names must match exactly, letter case included. An unknown name and a component that isn't found
// both give an empty binding, which ReadTarget reports with one message.
ValueBinding<Color> ColourTarget(SceneObject& object, std::string_view target) {
  if (target == "Image.color") return BindAbove(object, &Image::color);
  if (target == "TextLabel.color") return BindAbove(object, &TextLabel::color);
  if (target == "SpriteRenderer.color") return BindAbove(object, &SpriteRenderer::color);
  return {};
}

ValueBinding<float> AlphaTarget(SceneObject& object, std::string_view target) {
  if (target == "CanvasGroup.alpha") return BindAbove(object, &CanvasGroup::alpha);
  if (target == "Face.eyeOpenness") return BindAbove(object, &Face::eyeOpenness);
  if (target == "Face.scale") return BindAbove(object, &Face::scale);
  return {};
}

void ReadTarget(FieldReader& fields, SceneObject& object, TweenAnimationDef& def) {
  if (!fields.Has("target")) return;
  const std::string target = fields.String("target", "");
  bool bound = false;
  // A fade tries the colours first and then the plain numbers: "CanvasGroup.alpha" fails in
  // ColourTarget and binds in AlphaTarget. A colour tween gets only the first try, and other types
  // always end in the error.
  if (def.type == Type::Color || def.type == Type::Fade)
    bound = static_cast<bool>(def.colorTarget = ColourTarget(object, target));
  if (!bound && def.type == Type::Fade) bound = static_cast<bool>(def.alphaTarget = AlphaTarget(object, target));
  if (!bound)
    fields.Error(
        "target",
        "expected, for a colour or a fade, Image.color, TextLabel.color or SpriteRenderer.color, or for a fade "
        "CanvasGroup.alpha, Face.eyeOpenness or Face.scale, on this object or one above it (declared before "
        "the tween)");
}

void LoadTweenAnimation(SceneObject& object, FieldReader& fields, SceneBuildContext&, TweenManager* tweens) {
  // Most reads below pass the definition's current value as the fallback, so a key left out keeps
  // the default set by TweenAnimationDef.
  TweenAnimationDef def;
  def.id = fields.String("id", "");
  if (def.id.empty()) fields.Error("id", "every tween needs an id: tweens are found by it");
  // ReadNamed has already reported an unknown name, so the last branch speaks up only when the key
  // is missing, and one mistake gives one error.
  if (auto type =
          ReadNamed<Type>(fields, "tween", ParseTweenAnimationType,
                          "move, localMove, rotate, localRotate, scale, color, fade, shakePosition, shakeScale, "
                          "punchPosition or punchScale"))
    def.type = *type;
  else if (!fields.Has("tween"))
    fields.Error("tween", "what the tween animates: move, scale, fade, ...");
  def.duration = fields.Float("duration", def.duration);
  if (def.duration < 0) fields.Error("duration", "must be 0 or more");
  def.delay = fields.Float("delay", def.delay);
  // Assigned even when empty, unlike loopType: the definition keeps "no ease given" apart from a
  // chosen ease.
  def.ease = ReadNamed<Ease>(fields, "ease", ParseEase, "an ease such as Linear, OutQuad or OutBack");
  def.overshoot = fields.Float("overshoot", def.overshoot);
  def.period = fields.Float("period", def.period);
  def.loops = fields.Int("loops", def.loops);
  // With kEndless at -1, the values -1, 1 and 3 pass, while 0 and -2 are refused.
  if (def.loops == 0 || def.loops < kEndless) fields.Error("loops", "expected a count of 1 or more, or -1 for ever");
  if (auto loopType = ReadNamed<LoopType>(fields, "loopType", ParseLoopType, "restart or yoyo"))
    def.loopType = *loopType;
  def.autoPlay = fields.Bool("autoPlay", def.autoPlay);
  def.autoKill = fields.Bool("autoKill", def.autoKill);
  if (auto stream = ReadNamed<TimeStream>(fields, "timeStream", ParseTimeStream, "scaled or real"))
    def.timeStream = *stream;
  if (auto to = ReadValue(fields, "to", def.type)) def.to = *to;
  // Stays empty when absent, so a tween without `from` differs from one that starts at zero.
  def.from = ReadValue(fields, "from", def.type);
  def.relative = fields.Bool("relative", def.relative);
  if (auto mode = ReadNamed<RotateMode>(fields, "rotateMode", ParseRotateMode, "shortest or exact"))
    def.rotateMode = *mode;
  def.vibration.strength = fields.Float("strength", def.vibration.strength);
  def.vibration.vibrato = fields.Int("vibrato", def.vibration.vibrato);
  def.vibration.randomness = fields.Float("randomness", def.vibration.randomness);
  def.vibration.fadeOut = fields.Bool("fadeOut", def.vibration.fadeOut);
  def.vibration.elasticity = fields.Float("elasticity", def.vibration.elasticity);
  ReadTarget(fields, object, def);
  // Tested last, so the field errors above are reported even in a scene built without a manager.
  // It must stay ahead of AddComponent, which dereferences the pointer.
  if (!tweens) {
    fields.Error("type", "needs a tween manager, and this scene is built without one");
    return;
  }
  object.AddComponent<TweenAnimation>(*tweens, std::move(def));
}

}  // namespace

// WithServices supplies the manager as the loader's extra last argument. Null is accepted here and
// becomes an error only when a scene declares a tween.
void RegisterTweenComponentLoaders(ComponentLoaders& loaders, TweenManager* tweens) {
  loaders.Register("TweenAnimation", WithServices(LoadTweenAnimation, tweens));
}

}  // namespace gf
