/*
 * Turns the fields of one component's table into a component on an object, or into settings of the
 * physics world. Most reads pass the value already held as the fallback, so an absent or wrongly
 * typed key leaves the default standing. Range rules are checked after reading and are added to
 * the reader's error list instead of stopping the load. The physics loaders receive their world
 * through a pointer bound at registration and pass it through RequirePhysics before they make or
 * change anything.
 */
#include "engine/scene_data/engine_component_loaders.h"

#include <algorithm>
#include <optional>

#include "engine/core/camera.h"
#include "engine/core/face.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/tween/tween_names.h"

namespace gf {
namespace {

// The sprite name and flipX fall back to literals, while the other fields keep what the new
// component holds. SetEnabled comes last, once every field is in place.
void LoadSpriteRenderer(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.sprite = fields.String("sprite", "");
  sprite.color = fields.Colour("color", sprite.color);
  sprite.sortingLayer = fields.String("sortingLayer", sprite.sortingLayer);
  sprite.orderInLayer = fields.Int("orderInLayer", sprite.orderInLayer);
  sprite.size = fields.Vector2("size", sprite.size);
  sprite.flipX = fields.Bool("flipX", false);
  sprite.SetEnabled(fields.Bool("enabled", true));
}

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
  // An absent key is checked too, through the component's own default; the error then points at
  // the table, as there is no key to point at.
  if (camera.orthographicSize <= 0) fields.Error("orthographicSize", "must be above 0");
  if (camera.aspect <= 0) fields.Error("aspect", "must be above 0");
}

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

// ---- Physics ----

PhysicsWorld* RequirePhysics(PhysicsWorld* physics, FieldReader& fields) {
  // The error is placed on the type key, so it shows the line that names the component. Null is
  // passed on, and every caller must test the result before using the world.
  if (!physics) fields.Error("type", "needs a physics world, and this scene is built without one");
  return physics;
}

// Tunes the scene's physics world rather than adding a component.
void LoadPhysicsSettings(SceneObject&, FieldReader& fields, SceneBuildContext&, PhysicsWorld* physics) {
  PhysicsWorld* world = RequirePhysics(physics, fields);
  if (!world) return;
  // Works on a copy of the world's current settings, so absent keys keep their present values and
  // the world sees nothing until Configure.
  PhysicsSettings settings = world->Settings();
  settings.gravity = fields.Vector2("gravity", settings.gravity);
  settings.fixedTimeStep = fields.Float("fixedTimeStep", settings.fixedTimeStep);
  settings.velocityIterations = fields.Int("velocityIterations", settings.velocityIterations);
  settings.positionIterations = fields.Int("positionIterations", settings.positionIterations);
  settings.maxStepsPerFrame = fields.Int("maxStepsPerFrame", settings.maxStepsPerFrame);
  settings.restitutionThreshold = fields.Float("restitutionThreshold", settings.restitutionThreshold);
  settings.allowSleeping = fields.Bool("allowSleeping", settings.allowSleeping);
  settings.continuousCollision = fields.Bool("continuousCollision", settings.continuousCollision);
  bool valid = true;
  // Reports each broken rule instead of stopping at the first, and lets one of them block the
  // whole table: with fixedTimeStep = 0 and a new gravity, neither reaches the world. A field of
  // the wrong type does not clear valid; the reader reports it and the current value stays.
  const auto require = [&fields, &valid](bool condition, std::string_view key, std::string_view rule) {
    if (condition) return;
    fields.Error(key, rule);
    valid = false;
  };
  require(settings.fixedTimeStep > 0, "fixedTimeStep", "must be more than 0");
  require(settings.velocityIterations >= 1, "velocityIterations", "must be 1 or more");
  require(settings.positionIterations >= 1, "positionIterations", "must be 1 or more");
  require(settings.maxStepsPerFrame >= 1, "maxStepsPerFrame", "must be 1 or more");
  require(settings.restitutionThreshold >= 0, "restitutionThreshold", "must be 0 or more");
  if (valid) world->Configure(settings);
}

// All fields are read even without a world, so that type mistakes in them are reported in the same
// pass. The component comes last because its constructor takes the finished def.
void LoadRigidBody(SceneObject& object, FieldReader& fields, SceneBuildContext&, PhysicsWorld* physics) {
  RigidBodyDef def;
  const std::string type = fields.String("bodyType", "dynamic");
  // An unknown name is reported and leaves def.type at Dynamic, the default from RigidBodyDef.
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
  if (PhysicsWorld* world = RequirePhysics(physics, fields)) object.AddComponent<RigidBody>(*world, def);
}

// The material and placement fields every collider shares.
void ReadColliderFields(Collider& collider, FieldReader& fields) {
  // Each setter gets the collider's present value as its fallback, so an absent key writes back
  // what was there. The loaders call this only once AddComponent has made the collider.
  collider.SetTrigger(fields.Bool("isTrigger", collider.IsTrigger()));
  collider.SetBounciness(fields.Float("bounciness", collider.Bounciness()));
  collider.SetFriction(fields.Float("friction", collider.Friction()));
  collider.SetDensity(fields.Float("density", collider.Density()));
  collider.SetOffset(fields.Vector2("offset", collider.Offset()));
  if (collider.Bounciness() < 0) fields.Error("bounciness", "must be 0 or more");
  if (collider.Friction() < 0) fields.Error("friction", "must be 0 or more");
  if (collider.Density() < 0) fields.Error("density", "must be 0 or more");
  collider.SetEnabled(fields.Bool("enabled", true));
}

// The list is required: an absent key gives the same error as a value that is not an array. Node
// does not mark the key as read, so Consume does; without it RejectUnknownKeys would also report
// the list as an unknown field.
std::vector<Vec2> ReadPoints(FieldReader& fields, std::string_view key) {
  std::vector<Vec2> points;
  const toml::node* node = fields.Node(key);
  fields.Consume(key);
  const toml::array* array = node ? node->as_array() : nullptr;
  if (!array) {
    fields.Error(key, "expected a list of points [[x, y], ...]");
    return points;
  }
  for (const toml::node& element : *array) {
    const toml::array* pair = element.as_array();
    if (!pair || pair->size() != 2 || !(*pair)[0].is_number() || !(*pair)[1].is_number()) {
      // One bad pair drops the whole list, including the points already read, so that a caller
      // never gets part of a shape.
      fields.Error(key, "expected a list of points [[x, y], ...]");
      return {};
    }
    points.push_back(
        {static_cast<float>(*(*pair)[0].value<double>()), static_cast<float>(*(*pair)[1].value<double>())});
  }
  return points;
}

// The radius is read and checked before the world test, so one pass reports both a missing world
// and a bad radius. Without a radius key the circle is 1 across.
void LoadCircleCollider(SceneObject& object, FieldReader& fields, SceneBuildContext&, PhysicsWorld* physics) {
  PhysicsWorld* world = RequirePhysics(physics, fields);
  const float radius = fields.Float("radius", 0.5f);
  if (radius <= 0) fields.Error("radius", "must be above 0");
  if (!world) return;
  ReadColliderFields(object.AddComponent<CircleCollider>(*world, radius), fields);
}

void LoadBoxCollider(SceneObject& object, FieldReader& fields, SceneBuildContext&, PhysicsWorld* physics) {
  PhysicsWorld* world = RequirePhysics(physics, fields);
  const Vec2 size = fields.Vector2("size", {1, 1});
  if (size.x <= 0 || size.y <= 0) fields.Error("size", "both sides must be above 0");
  if (!world) return;
  ReadColliderFields(object.AddComponent<BoxCollider>(*world, size), fields);
}

void LoadPolygonCollider(SceneObject& object, FieldReader& fields, SceneBuildContext&, PhysicsWorld* physics) {
  PhysicsWorld* world = RequirePhysics(physics, fields);
  std::vector<Vec2> points = ReadPoints(fields, "points");
  // ReadPoints returns an empty list after reporting a malformed one, and the first test keeps
  // that from drawing a second error here. The message spells out 8, so changing kMaxPolygonPoints
  // means changing the text too.
  if (!points.empty() && (points.size() < 3 || points.size() > ColliderGeometry::kMaxPolygonPoints))
    fields.Error("points", "a polygon has 3 to 8 corners");
  if (!world) return;
  ReadColliderFields(object.AddComponent<PolygonCollider>(*world, std::move(points)), fields);
}

void LoadEdgeCollider(SceneObject& object, FieldReader& fields, SceneBuildContext&, PhysicsWorld* physics) {
  PhysicsWorld* world = RequirePhysics(physics, fields);
  const Vec2 start = fields.Vector2("start", {-0.5f, 0});
  const Vec2 end = fields.Vector2("end", {0.5f, 0});
  const float radius = fields.Float("radius", 0);
  if (radius < 0) fields.Error("radius", "must be 0 (a thin edge) or more");
  if (!world) return;
  auto& edge = object.AddComponent<EdgeCollider>(*world, start, end);
  // A negative radius has been reported above and is clamped here: -0.2 becomes 0, so SetRadius is
  // never given a negative value.
  edge.SetRadius(std::max(radius, 0.f));
  ReadColliderFields(edge, fields);
}

}  // namespace

// Physics loaders are registered even when physics is null, so that their type names are still
// found and the table gets RequirePhysics's error. WithServices copies only the pointer, hence
// they all refer to the same world. Register replaces an earlier entry of the same name, so a
// caller's own loader for one of these types must be registered after this call.
void RegisterEngineComponentLoaders(ComponentLoaders& loaders, PhysicsWorld* physics) {
  loaders.Register("SpriteRenderer", LoadSpriteRenderer);
  loaders.Register("TrailRenderer", LoadTrailRenderer);
  loaders.Register("LineRenderer", LoadLineRenderer);
  loaders.Register("Camera", LoadCamera);
  loaders.Register("Face", LoadFace);
  loaders.Register("PhysicsSettings", WithServices(LoadPhysicsSettings, physics));
  loaders.Register("RigidBody", WithServices(LoadRigidBody, physics));
  loaders.Register("CircleCollider", WithServices(LoadCircleCollider, physics));
  loaders.Register("BoxCollider", WithServices(LoadBoxCollider, physics));
  loaders.Register("PolygonCollider", WithServices(LoadPolygonCollider, physics));
  loaders.Register("EdgeCollider", WithServices(LoadEdgeCollider, physics));
}

}  // namespace gf
