/*
 * Builds the balls' and the field's components from scene data. Each loader adds its component
 * first, then reads the keys with the component's own values as defaults, and reports a bad or
 * absent value where it has a rule for one. Keys that name other objects go through RefField. The
 * loaders share no state and none of them reads the services; they take that parameter to fit
 * WithServices, which RegisterBallComponentLoaders uses to bind them.
 */
#include "game/balls/ball_component_loaders.h"

#include "engine/core/face.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/ui/text_label.h"
#include "game/balls/agitator.h"
#include "game/balls/ball.h"
#include "game/balls/ball_animator.h"
#include "game/balls/earnings_text.h"
#include "game/balls/kill_trigger.h"
#include "game/balls/screen_edge_collider.h"
#include "game/core/controller_wiring.h"

namespace gf {
namespace {

void LoadBall(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& ball = object.AddComponent<Ball>();
  // The member's current value is the default, so a key left out keeps what the class declares,
  // here a health of 1.
  ball.startHealth = fields.Int("startHealth", ball.startHealth);
  ball.startScale = fields.Float("startScale", ball.startScale);
  // Health divides the scale: with startHealth 4 and startScale 1, each strike takes 0.25 off the
  // ball's size, so a health of 0 would have no meaning.
  if (ball.startHealth < 1) fields.Error("startHealth", "must be 1 or more");
  if (ball.startScale <= 0) fields.Error("startScale", "must be above 0");
  RefField(context, fields, "ballAnimator", ball.ballAnimator);
  RefField(context, fields, "trailRenderer", ball.trailRenderer);
  // A ball made from its template has its authored health until the wave spawner sets its options.
  ball.SetOptions(ball.startHealth, ball.startScale, 0);
}

void LoadBallAnimator(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& animator = object.AddComponent<BallAnimator>();
  // Each entry is a table of its own and needs its own reader. The longer context lets a message
  // point to the list, and the outer error list is shared.
  for (const toml::table* entry : fields.Tables("faceSprites")) {
    FieldReader face(*entry, fields.File(), fields.Context() + ".faceSprites", fields.Errors());
    BallAnimator::FaceSprite sprite;
    sprite.eyes = face.String("eyes", sprite.eyes);
    sprite.mouth = face.String("mouth", sprite.mouth);
    // Without this, a misspelt key such as "eye" would go unnoticed and the face would keep the
    // default drawing.
    face.RejectUnknownKeys();
    animator.faceSprites.push_back(std::move(sprite));
  }
  RefField(context, fields, "spriteRenderer", animator.spriteRenderer);
}

void LoadKillTrigger(SceneObject& object, FieldReader& fields, SceneBuildContext&, const GameServices&) {
  auto& trigger = object.AddComponent<KillTrigger>();
  trigger.destroyAfterSeconds = fields.Float("destroyAfterSeconds", trigger.destroyAfterSeconds);
  if (trigger.destroyAfterSeconds < 0) fields.Error("destroyAfterSeconds", "must be 0 or more");
}

void LoadAgitator(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& agitator = object.AddComponent<Agitator>();
  // Compared with the squared speed, so the default of 0.1 stands for about 0.32 m/s.
  agitator.velocityThreshold = fields.Float("velocityThreshold", agitator.velocityThreshold);
  agitator.boostStrength = fields.Float("boostStrength", agitator.boostStrength);
  RefField(context, fields, "thisBody", agitator.thisBody);
  // Agitator::Update returns at once when it has no body, so a forgotten key would otherwise show
  // only as a ball that is never nudged.
  if (!fields.Has("thisBody")) fields.Error("thisBody", "the agitator needs the body it nudges");
}

void LoadScreenEdgeCollider(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& edges = object.AddComponent<ScreenEdgeCollider>();
  edges.maxWidth = fields.Float("maxWidth", edges.maxWidth);
  if (edges.maxWidth <= 0) fields.Error("maxWidth", "must be above 0");
  // All three edges are required, so the reference and the check for its key are kept together.
  const auto edge = [&](std::string_view key, Ref<EdgeCollider>& slot) {
    RefField(context, fields, key, slot);
    if (!fields.Has(key)) fields.Error(key, "names the object of that edge");
  };
  edge("leftEdgeCollider", edges.leftEdgeCollider);
  edge("rightEdgeCollider", edges.rightEdgeCollider);
  edge("bottomEdgeTrigger", edges.bottomEdgeTrigger);
  // The callback holds a reference to the component, not a copy, so the component must still be in
  // place when the callback runs.
  WireToController(fields, context, GameController::InitStep::ScreenCollider, edges,
                   [&edges](GameController& controller) { controller.ScreenCollider = &edges; });
}

void LoadEarningsText(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& text = object.AddComponent<EarningsText>();
  text.timeToDestroy = fields.Float("timeToDestroy", text.timeToDestroy);
  if (text.timeToDestroy < 0) fields.Error("timeToDestroy", "must be 0 or more");
  text.sumSeconds = fields.Float("sumSeconds", text.sumSeconds);
  if (text.sumSeconds < 0) fields.Error("sumSeconds", "must be 0 or more");
  text.maxWidth = fields.Float("maxWidth", text.maxWidth);
  // Zero is a valid value here, unlike the maxWidth of ScreenEdgeCollider.
  if (text.maxWidth < 0) fields.Error("maxWidth", "must be 0 (no limit) or more");
  RefField(context, fields, "earningsText", text.earningsText);
  if (!fields.Has("earningsText")) fields.Error("earningsText", "names the label that shows the points");
}

}  // namespace

// These names select the loader, so they must match the type names written in the scene data;
// renaming one here means changing the scenes too.
void RegisterBallComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("Ball", WithServices(LoadBall, services));
  loaders.Register("BallAnimator", WithServices(LoadBallAnimator, services));
  loaders.Register("KillTrigger", WithServices(LoadKillTrigger, services));
  loaders.Register("Agitator", WithServices(LoadAgitator, services));
  loaders.Register("ScreenEdgeCollider", WithServices(LoadScreenEdgeCollider, services));
  loaders.Register("EarningsText", WithServices(LoadEarningsText, services));
}

}  // namespace gf
