/*
 * Turns component tables from data files into engine components on a scene object.
 * RegisterEngineComponentLoaders ties each type name to a loader, which either adds its component
 * and fills it in or first collects a definition to build it from. Problems go to the
 * FieldReader's Error and reading carries on, so one pass can report several of them. The physics
 * and tween loaders also get the game services, and add nothing when the world or manager they
 * need is absent. Tween targets are looked up among components already on the objects, so a target
 * has to be declared before its tween.
 */
#include "game/scene/engine_component_loaders.h"

#include <optional>

#include "engine/core/camera.h"
#include "engine/core/face.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_names.h"
#include "engine/ui/text_label.h"
#include "game/scene/scene_build_context.h"

namespace gf {
namespace {

// The component is added first, so that most fields left out fall back on the value it was built
// with. The sprite name, flipX and enabled have fixed fallbacks here instead.
void LoadSpriteRenderer(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.sprite = fields.String("sprite", "");
  sprite.color = fields.Colour("color", sprite.color);
  sprite.sortingLayer = fields.String("sortingLayer", sprite.sortingLayer);
  sprite.orderInLayer = fields.Int("orderInLayer", sprite.orderInLayer);
  sprite.size = fields.Vector2("size", sprite.size);
  sprite.flipX = fields.Bool("flipX", false);
  // Set last, once the other fields hold their loaded values.
  sprite.SetEnabled(fields.Bool("enabled", true));
}

// An empty table gives the trail exactly as TrailRenderer builds it, since each fallback is the
// member's own current value.
void LoadTrailRenderer(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& trail = object.AddComponent<TrailRenderer>();
  trail.time = fields.Float("time", trail.time);
  trail.width = fields.Float("width", trail.width);
  trail.widthMultiplier = fields.Float("widthMultiplier", trail.widthMultiplier);
  trail.color = fields.Colour("color", trail.color);
  trail.emitting = fields.Bool("emitting", trail.emitting);
  trail.sortingLayer = fields.String("sortingLayer", trail.sortingLayer);
  trail.orderInLayer = fields.Int("orderInLayer", trail.orderInLayer);
}

// The two ends fall back separately: a table that gives only `end` keeps the component's own
// start.
void LoadLineRenderer(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& line = object.AddComponent<LineRenderer>();
  line.start = fields.Vector2("start", line.start);
  line.end = fields.Vector2("end", line.end);
  line.width = fields.Float("width", line.width);
  line.color = fields.Colour("color", line.color);
  line.outlineColor = fields.Colour("outlineColor", line.outlineColor);
  line.sortingLayer = fields.String("sortingLayer", line.sortingLayer);
  line.orderInLayer = fields.Int("orderInLayer", line.orderInLayer);
}

void LoadCamera(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& camera = object.AddComponent<Camera>();
  camera.orthographicSize = fields.Float("orthographicSize", camera.orthographicSize);
  camera.aspect = fields.Float("aspect", camera.aspect);
  // The checks look at the stored values, so the component's defaults are tested too. A size or
  // aspect of 0 would give a view without area. A bad camera is reported but stays on the object.
  if (camera.orthographicSize <= 0) fields.Error("orthographicSize", "must be above 0");
  if (camera.aspect <= 0) fields.Error("aspect", "must be above 0");
}

// The eyeOpenness and scale read here are the two floats that a tween can bind to through
// BindTarget<float>.
void LoadFace(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& face = object.AddComponent<Face>();
  face.mouth = fields.String("mouth", face.mouth);
  face.eyes = fields.String("eyes", face.eyes);
  face.eyeOpenness = fields.Float("eyeOpenness", face.eyeOpenness);
  face.look = fields.Vector2("look", face.look);
  face.offset = fields.Vector2("offset", face.offset);
  face.scale = fields.Float("scale", face.scale);
  face.visible = fields.Bool("visible", face.visible);
}

// Searches a fixed table and gives nothing for a name it does not hold, leaving it to the caller
// to report that with the field's key.
std::optional<TextAlignment> ParseAlignment(std::string_view name) {
  static constexpr std::pair<std::string_view, TextAlignment> kNames[] = {
      {"upperLeft", TextAlignment::UpperLeft},       {"upperCenter", TextAlignment::UpperCenter},
      {"upperRight", TextAlignment::UpperRight},     {"middleLeft", TextAlignment::MiddleLeft},
      {"middleCenter", TextAlignment::MiddleCenter}, {"middleRight", TextAlignment::MiddleRight},
      {"lowerLeft", TextAlignment::LowerLeft},       {"lowerCenter", TextAlignment::LowerCenter},
      {"lowerRight", TextAlignment::LowerRight}};
  for (const auto& [text, alignment] : kNames)
    if (NamesMatch(text, name)) return alignment;
  return std::nullopt;
}

void LoadTextLabel(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& label = object.AddComponent<TextLabel>();
  label.text = fields.String("text", label.text);
  label.font = fields.String("font", label.font);
  label.fontSize = fields.Float("fontSize", label.fontSize);
  label.color = fields.Colour("color", label.color);
  // Asked first so that a missing field silently keeps the label's own alignment. A name that is
  // present but unknown keeps it as well, with an error.
  if (fields.Has("alignment")) {
    if (auto alignment = ParseAlignment(fields.String("alignment", "")))
      label.alignment = *alignment;
    else
      fields.Error("alignment", "expected upperLeft ... lowerRight");
  }
  label.bold = fields.Bool("bold", label.bold);
  label.outline = fields.Bool("outline", label.outline);
  label.outlineColor = fields.Colour("outlineColor", label.outlineColor);
  label.sortingLayer = fields.String("sortingLayer", label.sortingLayer);
  label.orderInLayer = fields.Int("orderInLayer", label.orderInLayer);
  label.outlineWidth = fields.Float("outlineWidth", label.outlineWidth);
  label.raycastTarget = fields.Bool("raycastTarget", label.raycastTarget);
}

// ---- Physics ----

PhysicsWorld* RequirePhysics(const GameServices& services, FieldReader& fields) {
  // Reported under `type` because no single field is at fault: the component as a whole cannot be
  // made. The caller gets null and must test it before building anything.
  if (!services.physics) fields.Error("type", "needs a physics world, and this scene is built without one");
  return services.physics;
}

void LoadRigidBody(SceneObject& object, FieldReader& fields, SceneBuildContext&, const GameServices& services) {
  // Filled completely before the body exists, since RigidBody takes its definition when it is
  // constructed.
  RigidBodyDef def;
  const std::string type = fields.String("bodyType", "dynamic");
  // A missing bodyType reads as dynamic; an unknown one is reported and leaves the definition's
  // own default type.
  if (NamesMatch(type, "dynamic"))
    def.type = BodyType::Dynamic;
  else if (NamesMatch(type, "kinematic"))
    def.type = BodyType::Kinematic;
  else if (NamesMatch(type, "static"))
    def.type = BodyType::Static;
  else
    fields.Error("bodyType", "expected dynamic, kinematic or static");
  def.gravityScale = fields.Float("gravityScale", def.gravityScale);
  def.velocity = fields.Vector2("velocity", def.velocity);
  def.angularVelocity = fields.Float("angularVelocity", def.angularVelocity);
  def.linearDamping = fields.Float("linearDamping", def.linearDamping);
  def.angularDamping = fields.Float("angularDamping", def.angularDamping);
  def.fixedRotation = fields.Bool("fixedRotation", def.fixedRotation);
  def.continuous = fields.Bool("continuous", def.continuous);
  def.allowSleep = fields.Bool("allowSleep", def.allowSleep);
  // The world is asked for last, so mistakes in the fields are reported even in a scene without
  // physics.
  if (PhysicsWorld* world = RequirePhysics(services, fields)) object.AddComponent<RigidBody>(*world, def);
}

// The material and placement fields every collider shares.
void ReadColliderFields(Collider& collider, FieldReader& fields) {
  // Called once the collider exists, so the fallbacks are what its constructor set. The geometry
  // itself, such as a radius or corners, is read by the calling loader.
  collider.SetTrigger(fields.Bool("isTrigger", collider.IsTrigger()));
  collider.SetBounciness(fields.Float("bounciness", collider.Bounciness()));
  collider.SetFriction(fields.Float("friction", collider.Friction()));
  collider.SetDensity(fields.Float("density", collider.Density()));
  collider.SetOffset(fields.Vector2("offset", collider.Offset()));
  // These read the values back from the collider, so they judge what it really holds, defaults
  // included. 0 is allowed for all three.
  if (collider.Bounciness() < 0) fields.Error("bounciness", "must be 0 or more");
  if (collider.Friction() < 0) fields.Error("friction", "must be 0 or more");
  if (collider.Density() < 0) fields.Error("density", "must be 0 or more");
  // Switched on or off last, after the material and offset are in place.
  collider.SetEnabled(fields.Bool("enabled", true));
}

std::vector<Vec2> ReadPoints(FieldReader& fields, std::string_view key) {
  std::vector<Vec2> points;
  const toml::node* node = fields.Node(key);
  // The points are taken from the raw node and not through a typed getter, so the key is marked as
  // read by hand; it would otherwise count as a field the loader does not know.
  fields.Consume(key);
  const toml::array* array = node ? node->as_array() : nullptr;
  // A missing key gives a null node and ends here too, so the list is required and its absence
  // gets the same message as a wrong type.
  if (!array) {
    fields.Error(key, "expected a list of points [[x, y], ...]");
    return points;
  }
  for (const toml::node& element : *array) {
    const toml::array* pair = element.as_array();
    // The size is tested before the two elements are touched. Whole numbers and fractions both
    // count as numbers, so [0, 1.5] is a point.
    if (!pair || pair->size() != 2 || !(*pair)[0].is_number() || !(*pair)[1].is_number()) {
      // One bad point drops the whole list: [[0, 0], [1, 0], [1]] gives no points at all, since
      // the remaining ones would describe a different shape.
      fields.Error(key, "expected a list of points [[x, y], ...]");
      return {};
    }
    points.push_back(
        {static_cast<float>(*(*pair)[0].value<double>()), static_cast<float>(*(*pair)[1].value<double>())});
  }
  return points;
}

void LoadCircleCollider(SceneObject& object, FieldReader& fields, SceneBuildContext&, const GameServices& services) {
  PhysicsWorld* world = RequirePhysics(services, fields);
  // Read and checked before the world is tested, so a bad radius is reported in either case. The
  // fallback gives a circle one unit across, as wide as the default box.
  const float radius = fields.Float("radius", 0.5f);
  if (radius <= 0) fields.Error("radius", "must be above 0");
  if (!world) return;
  ReadColliderFields(object.AddComponent<CircleCollider>(*world, radius), fields);
}

void LoadBoxCollider(SceneObject& object, FieldReader& fields, SceneBuildContext&, const GameServices& services) {
  PhysicsWorld* world = RequirePhysics(services, fields);
  const Vec2 size = fields.Vector2("size", {1, 1});
  // One side of 0 is enough to refuse the size, as [2, 0] encloses no area.
  if (size.x <= 0 || size.y <= 0) fields.Error("size", "both sides must be above 0");
  if (!world) return;
  ReadColliderFields(object.AddComponent<BoxCollider>(*world, size), fields);
}

void LoadPolygonCollider(SceneObject& object, FieldReader& fields, SceneBuildContext&, const GameServices& services) {
  PhysicsWorld* world = RequirePhysics(services, fields);
  std::vector<Vec2> points = ReadPoints(fields, "points");
  // ReadPoints returns an empty list after an error, so the empty case is passed over here to
  // avoid a second report on the same key. The upper limit comes from ColliderGeometry while the
  // message spells out its numbers, so a change to the limit needs a change to the text.
  if (!points.empty() && (points.size() < 3 || points.size() > ColliderGeometry::kMaxPolygonPoints))
    fields.Error("points", "a polygon has 3 to 8 corners");
  if (!world) return;
  // The corners move into the collider; `points` must not be used after this.
  ReadColliderFields(object.AddComponent<PolygonCollider>(*world, std::move(points)), fields);
}

void LoadEdgeCollider(SceneObject& object, FieldReader& fields, SceneBuildContext&, const GameServices& services) {
  PhysicsWorld* world = RequirePhysics(services, fields);
  // Without fields the edge is flat, one unit long and centred on the object.
  const Vec2 start = fields.Vector2("start", {-0.5f, 0});
  const Vec2 end = fields.Vector2("end", {0.5f, 0});
  if (!world) return;
  ReadColliderFields(object.AddComponent<EdgeCollider>(*world, start, end), fields);
}

// ---- Tweens ----

// A float or colour of a component on the tween's object or the nearest one above it that has it, as a data
// file names it ("Face.eyeOpenness"). The binding answers lookups on the tween's own object.
template <typename T>
ValueBinding<T> BindTarget(SceneObject& object, std::string_view target);

template <>
ValueBinding<float> BindTarget<float>(SceneObject& object, std::string_view target) {
  // The search starts at the object itself and climbs through its parents, so the nearest Face
  // wins when several objects in the chain have one.
  const auto onFace = [&](float Face::*member) -> ValueBinding<float> {
    for (SceneObject* holder = &object; holder; holder = holder->Parent())
      if (Face* face = holder->GetComponent<Face>()) {
        ValueBinding<float> binding = BindMember(*face, member);
        // Replaces the object after binding: a tween on a child that drives its parent's face is
        // still found through the child, while the value it changes stays on the parent's Face.
        binding.object = object.Self();
        return binding;
      }
    // An empty binding tests as false. A known name with no Face in the chain ends here and looks
    // the same to the caller as an unknown name.
    return {};
  };
  if (target == "Face.eyeOpenness") return onFace(&Face::eyeOpenness);
  if (target == "Face.scale") return onFace(&Face::scale);
  return {};
}

template <>
ValueBinding<Color> BindTarget<Color>(SceneObject& object, std::string_view target) {
  // C is deduced from the member pointer, so the pointer also decides which component is searched
  // for: &TextLabel::color looks for a TextLabel. A new colour target of another component
  // therefore needs only one more name test below.
  const auto find = [&]<typename C>(Color C::*member) -> ValueBinding<Color> {
    for (SceneObject* holder = &object; holder; holder = holder->Parent())
      if (C* component = holder->GetComponent<C>()) {
        ValueBinding<Color> binding = BindMember(*component, member);
        binding.object = object.Self();
        return binding;
      }
    return {};
  };
  if (target == "TextLabel.color") return find(&TextLabel::color);
  if (target == "SpriteRenderer.color") return find(&SpriteRenderer::color);
  return {};
}

// Decides how ReadTweenValue reads `to` and `from`. Punches belong here because they take a
// direction; shakes do not, and end in that function's error. A new type that moves or scales must
// be added here, or its vector will not be read as one.
bool IsVectorType(TweenAnimationType type) {
  switch (type) {
    case TweenAnimationType::Move:
    case TweenAnimationType::LocalMove:
    case TweenAnimationType::Scale:
    case TweenAnimationType::PunchPosition:
    case TweenAnimationType::PunchScale:
      return true;
    default:
      return false;
  }
}

// `to` or `from`, read as the tween's type asks: a vector, a number or a colour.
std::optional<TweenValue> ReadTweenValue(FieldReader& fields, std::string_view key, TweenAnimationType type) {
  // Absence is kept apart from a value of zero, so the caller can leave its default alone or
  // record that no start was given.
  if (!fields.Has(key)) return std::nullopt;
  // Only the member that suits the type is filled; the others keep their defaults.
  TweenValue value;
  if (type == TweenAnimationType::Color) {
    value.color = fields.Colour(key, value.color);
  } else if (IsVectorType(type)) {
    value.vector = fields.Vector3(key, {});
    // A scale written [x, y] keeps depth 1, as every object's scale has it.
    const toml::array* array = fields.Node(key)->as_array();
    // The written array is counted because the vector no longer tells whether two or three numbers
    // were given. A scale of [2, 3] becomes (2, 3, 1), while [2, 3, 0] keeps its 0.
    if (type == TweenAnimationType::Scale && array && array->size() == 2) value.vector.z = 1;
  } else if (type == TweenAnimationType::Rotate || type == TweenAnimationType::LocalRotate ||
             type == TweenAnimationType::Fade) {
    value.number = fields.Float(key, 0);
  } else {
    // The value returned after this error is a default one, not an absent one.
    fields.Error(key, "shakes take no value; set strength, vibrato and randomness");
  }
  return value;
}

template <typename T>
std::optional<T> ReadNamed(FieldReader& fields, std::string_view key, std::optional<T> (*parse)(std::string_view),
                           std::string_view expected) {
  // A missing field and an unknown name both return nothing, but only the unknown name is
  // reported. A caller that requires the field has to ask Has itself, as LoadTweenAnimation does
  // for `tween`.
  if (!fields.Has(key)) return std::nullopt;
  auto parsed = parse(fields.String(key, ""));
  if (!parsed) fields.Error(key, expected);
  return parsed;
}

void LoadTweenAnimation(SceneObject& object, FieldReader& fields, SceneBuildContext&, const GameServices& services) {
  TweenAnimationDef def;
  def.id = fields.String("id", "");
  if (def.id.empty()) fields.Error("id", "every tween needs an id");
  // Has to come before `to`, `from` and `target`, which are all read according to def.type. An
  // unknown name is reported by ReadNamed and leaves the default type, by which the later values
  // are then read; a missing one gets its own error below.
  if (auto type = ReadNamed<TweenAnimationType>(fields, "tween", ParseTweenAnimationType,
                                                "expected move, localMove, rotate, localRotate, scale, color, fade, "
                                                "shakePosition, shakeScale, punchPosition or punchScale"))
    def.type = *type;
  else if (!fields.Has("tween"))
    fields.Error("tween", "what the tween animates: move, scale, fade, ...");
  def.duration = fields.Float("duration", def.duration);
  if (def.duration < 0) fields.Error("duration", "must be 0 or more");
  def.delay = fields.Float("delay", def.delay);
  // Assigned even when nothing was read, so a tween without an ease leaves it unset. The loop
  // type, time stream and rotate mode below keep the definition's default in that case.
  def.ease = ReadNamed<Ease>(fields, "ease", ParseEase, "unknown ease");
  def.overshoot = fields.Float("overshoot", def.overshoot);
  def.period = fields.Float("period", def.period);
  def.loops = fields.Int("loops", def.loops);
  // 0 would play nothing, and numbers below kEndless have no meaning: 1, 5 and -1 pass, while 0
  // and -2 are reported.
  if (def.loops == 0 || def.loops < kEndless) fields.Error("loops", "expected a count of 1 or more, or -1 for ever");
  if (auto loopType = ReadNamed<LoopType>(fields, "loopType", ParseLoopType, "expected restart or yoyo"))
    def.loopType = *loopType;
  def.autoPlay = fields.Bool("autoPlay", def.autoPlay);
  def.autoKill = fields.Bool("autoKill", def.autoKill);
  if (auto stream = ReadNamed<TimeStream>(fields, "timeStream", ParseTimeStream, "expected scaled or real"))
    def.timeStream = *stream;
  // A missing `to` keeps the definition's own end value.
  if (auto to = ReadTweenValue(fields, "to", def.type)) def.to = *to;
  // Here a missing field stays missing, so the definition records whether a start value was given.
  def.from = ReadTweenValue(fields, "from", def.type);
  def.relative = fields.Bool("relative", def.relative);
  if (auto mode = ReadNamed<RotateMode>(fields, "rotateMode", ParseRotateMode, "expected shortest or exact"))
    def.rotateMode = *mode;
  // Read for every type, so these fields are also accepted on tweens that do not vibrate. For
  // shakes they stand in place of `to` and `from`.
  def.vibration.strength = fields.Float("strength", def.vibration.strength);
  def.vibration.vibrato = fields.Int("vibrato", def.vibration.vibrato);
  def.vibration.randomness = fields.Float("randomness", def.vibration.randomness);
  def.vibration.fadeOut = fields.Bool("fadeOut", def.vibration.fadeOut);
  def.vibration.elasticity = fields.Float("elasticity", def.vibration.elasticity);
  if (fields.Has("target")) {
    const std::string target = fields.String("target", "");
    // A fade animates a float target itself, or the alpha of a colour target.
    bool bound = false;
    // The assignment inside the cast stores the binding and tests it in one step. The float lookup
    // comes first: "Face.scale" binds here and skips the colour lookup, while "TextLabel.color"
    // gives an empty float binding and goes on to it.
    if (def.type == TweenAnimationType::Fade)
      bound = static_cast<bool>(def.alphaTarget = BindTarget<float>(object, target));
    // A colour tween skips the float lookup and binds only here.
    if (!bound && (def.type == TweenAnimationType::Fade || def.type == TweenAnimationType::Color))
      bound = static_cast<bool>(def.colorTarget = BindTarget<Color>(object, target));
    // Reached for an unknown name, for a component not found on the object or above it, and for
    // types that take no target, such as a move that names one.
    if (!bound)
      fields.Error(
          "target",
          "expected TextLabel.color or SpriteRenderer.color for a colour or fade tween, or Face.eyeOpenness or "
          "Face.scale for a fade, on this object or one above it (declared before the tween)");
  }
  // Tested after the fields have been read, so their errors appear even in a scene without tweens.
  if (!services.tweens) {
    fields.Error("type", "needs a tween manager, and this scene is built without one");
    return;
  }
  // The definition is moved into the component and must not be read afterwards.
  object.AddComponent<TweenAnimation>(*services.tweens, std::move(def));
}

using ServiceLoader = void (*)(SceneObject&, FieldReader&, SceneBuildContext&, const GameServices&);

ComponentLoader WithServices(ServiceLoader load, const GameServices& services) {
  return [load, services](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
    load(object, fields, context, services);
  };
}

}  // namespace

// The names are the ones data files use, so renaming one here breaks the files that mention it.
// Registering a name again replaces the earlier loader. The physics and tween loaders keep a copy
// of the services as they are at this call, so the world and the tween manager have to be set in
// them beforehand.
void RegisterEngineComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("SpriteRenderer", LoadSpriteRenderer);
  loaders.Register("TrailRenderer", LoadTrailRenderer);
  loaders.Register("LineRenderer", LoadLineRenderer);
  loaders.Register("Camera", LoadCamera);
  loaders.Register("Face", LoadFace);
  loaders.Register("TextLabel", LoadTextLabel);
  loaders.Register("RigidBody", WithServices(LoadRigidBody, services));
  loaders.Register("CircleCollider", WithServices(LoadCircleCollider, services));
  loaders.Register("BoxCollider", WithServices(LoadBoxCollider, services));
  loaders.Register("PolygonCollider", WithServices(LoadPolygonCollider, services));
  loaders.Register("EdgeCollider", WithServices(LoadEdgeCollider, services));
  loaders.Register("TweenAnimation", WithServices(LoadTweenAnimation, services));
}

}  // namespace gf
