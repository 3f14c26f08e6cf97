/*
 * Turns the component tables of a scene file into live components. RegisterWaveComponentLoaders
 * ties each type name to a loader, which adds the component to its object and reads the fields
 * into it, with the component's own defaults standing in for absent values. References to other
 * objects are filled in by callbacks once the tree is built, because their targets may come later
 * in the file. Problems are collected with their place in the file and loading goes on, so one
 * pass can report several. Components that the game controller must know also hand it their
 * address.
 */
#include "game/balls/wave_component_loaders.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/particle_effect.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/edge_collider.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/balls/average_score_counter.h"
#include "game/balls/ball_emitter.h"
#include "game/balls/ball_emitter_animator.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/balls/current_wave_ui.h"
#include "game/balls/frenzy_button_ui.h"
#include "game/balls/kickstart_sound.h"
#include "game/balls/score_per_second_ui.h"
#include "game/balls/total_score_ui.h"
#include "game/balls/wall_controller.h"
#include "game/balls/wall_socket.h"
#include "game/balls/wall_view.h"
#include "game/core/controller_wiring.h"
#include "game/core/game_controller.h"

namespace gf {
namespace {

using InitStep = GameController::InitStep;

// Where a field stands, for problems found once the tree is built (the reader is gone by then).
struct FieldSite {
  // Held as copies, so that a callback can still report the place after the reader is gone.
  toml::source_region where;
  std::string field;
  void Report(SceneBuildContext& context, std::string_view problem) const {
    context.Errors().Add(context.File(), where, field, problem);
  }
};

// A key that is absent has no place of its own, so the region of the whole table is used instead.
FieldSite Site(FieldReader& fields, std::string_view key) {
  const toml::node* node = fields.Node(key);
  return {node ? node->source() : fields.Raw().source(), fields.Context() + "." + std::string(key)};
}

// A list of object names, each carrying a T; the list keeps the file's order.
template <typename T>
void RefListField(SceneBuildContext& context, FieldReader& fields, std::string_view key, std::vector<Ref<T>>& field) {
  const std::vector<std::string> names = fields.Strings(key);
  // Sized before any name is resolved, so each callback can write to its own index and the file's
  // order holds whatever order they run in. The list must not shrink afterwards; a name that fails
  // to resolve leaves an empty Ref in its slot.
  field.assign(names.size(), Ref<T>());
  const toml::node* node = fields.Node(key);
  const toml::source_region where = node ? node->source() : fields.Raw().source();
  const std::string name = fields.Context() + "." + std::string(key);
  for (size_t i = 0; i < names.size(); ++i) {
    // The name, region and label are captured by value because the locals end with this call. The
    // context and the list are captured by reference and must still exist when the callback runs.
    context.Defer([&context, &field, i, target = names[i], where, name] {
      SceneObject* object = context.FindObject(target);
      T* component = object ? object->GetComponent<T>() : nullptr;
      // A missing object and an object without the component both end here; the message tells the
      // two apart.
      if (!component) {
        context.Errors().Add(
            context.File(), where, name,
            object ? "object '" + target + "' has no such component" : "no object named '" + target + "'");
        return;
      }
      // The template keyword is needed because the type of component depends on T.
      field[i] = component->template RefAs<T>();
    });
  }
}

// An absent key quietly keeps the fallback, while an unknown name keeps it and reports an error.
// Either way the component gets a usable ease.
Ease ReadEase(FieldReader& fields, std::string_view key, Ease fallback) {
  if (!fields.Has(key)) return fallback;
  const std::string name = fields.String(key, "");
  if (const std::optional<Ease> ease = ParseEase(name)) return *ease;
  fields.Error(key, "unknown ease '" + name + "'");
  return fallback;
}

// Checks only that the key is present. Whether the name in it leads to a fitting object is settled
// when the reference is resolved.
void Require(FieldReader& fields, std::string_view key, std::string_view why) {
  if (!fields.Has(key)) fields.Error(key, "is required: " + std::string(why));
}

void LoadBallWaveSpawner(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& spawner = object.AddComponent<BallWaveSpawner>();
  ObjectField(context, fields, "root", spawner.root);
  RefField(context, fields, "ballEmitter", spawner.ballEmitter);
  spawner.defaultBallTemplate = context.TemplateRef(fields, "defaultBallTemplate");
  spawner.aimReach = fields.Float("aimReach", spawner.aimReach);
  Require(fields, "ballEmitter", "balls appear at the emitter");
  Require(fields, "defaultBallTemplate", "the ball every wave fires");
  // The callback gives the controller a plain pointer to this component, so the component must
  // stay at its address for as long as the controller uses it.
  WireToController(fields, context, InitStep::BallWaveSpawner, spawner,
                   [&spawner](GameController& controller) { controller.BallWaveSpawner = &spawner; });
}

// No field is required here: an absent targetTransform or animator is not reported by this loader.
void LoadBallEmitter(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& emitter = object.AddComponent<BallEmitter>();
  ObjectField(context, fields, "targetTransform", emitter.targetTransform);
  RefField(context, fields, "animator", emitter.animator);
  WireToController(fields, context, InitStep::BallEmitter, emitter,
                   [&emitter](GameController& controller) { controller.BallEmitter = &emitter; });
}

// Absent colours, sprites and times keep the values the component was built with. The controller
// gets no pointer to the animator; the emitter refers to it through its own animator field.
void LoadBallEmitterAnimator(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& animator = object.AddComponent<BallEmitterAnimator>();
  RefField(context, fields, "barrelShootAnimation", animator.barrelShootAnimation);
  RefField(context, fields, "BarrelRenderer", animator.BarrelRenderer);
  RefField(context, fields, "UnderbarrelRenderer", animator.UnderbarrelRenderer);
  RefField(context, fields, "BaseRenderer", animator.BaseRenderer);
  RefField(context, fields, "frenzyParticles", animator.frenzyParticles);
  RefField(context, fields, "ringParticles", animator.ringParticles);
  animator.animationTime = fields.Float("animationTime", animator.animationTime);
  animator.rotateEaseType = ReadEase(fields, "rotateEaseType", animator.rotateEaseType);
  animator.frenzyColor = fields.Colour("frenzyColor", animator.frenzyColor);
  animator.baseSprite = fields.String("baseSprite", animator.baseSprite);
  animator.barrelSprite = fields.String("barrelSprite", animator.barrelSprite);
  animator.underBarrelSprite = fields.String("underBarrelSprite", animator.underBarrelSprite);
}

void LoadFrenzyButtonUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& frenzy = object.AddComponent<FrenzyButtonUI>();
  // Hiding its own object would stop the frame tick that shows it again.
  const FieldSite visualRootSite = Site(fields, "visualRoot");
  // The check waits for the callback because only then is the named object known. The reference is
  // stored even when the check reports a problem.
  context.ObjectRef(fields, "visualRoot", [&frenzy, &object, &context, visualRootSite](SceneObject& root) {
    if (&root == &object) visualRootSite.Report(context, "must be a child, not the button's own object");
    frenzy.visualRoot = root.Self();
  });
  RefField(context, fields, "ballEmitter", frenzy.ballEmitter);
  RefField(context, fields, "timerText", frenzy.timerText);
  RefField(context, fields, "lastSecondsTween", frenzy.lastSecondsTween);
  RefField(context, fields, "button", frenzy.button);
  // Without a root there is nothing to show or hide, and without an emitter UpdateState makes no
  // offer. The label and the button are optional, since the component tests both before use.
  Require(fields, "visualRoot", "the button shown and hidden");
  Require(fields, "ballEmitter", "the emitter whose frenzy it offers");
}

void LoadAverageScoreCounter(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& counter = object.AddComponent<AverageScoreCounter>();
  counter.AverageTimePeriod = fields.Float("AverageTimePeriod", counter.AverageTimePeriod);
  // Written as a negated comparison so that a NaN is turned down along with 0 and negative
  // numbers.
  if (!(counter.AverageTimePeriod > 0)) fields.Error("AverageTimePeriod", "must be above 0");
  WireToController(fields, context, InitStep::AverageScoreCounter, counter,
                   [&counter](GameController& controller) { controller.AverageScoreCounter = &counter; });
}

void LoadScorePerSecondUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& bar = object.AddComponent<ScorePerSecondUI>();
  RefField(context, fields, "slider", bar.slider);
  RefField(context, fields, "counterText", bar.counterText);
  RefField(context, fields, "fillImage", bar.fillImage);
  ObjectField(context, fields, "background", bar.background);
  bar.barFilledFont = fields.String("barFilledFont", bar.barFilledFont);
  bar.animationSpeed = fields.Float("animationSpeed", bar.animationSpeed);
  bar.easeType = ReadEase(fields, "easeType", bar.easeType);
  bar.scaleTo = fields.Float("scaleTo", bar.scaleTo);
  bar.scaleAnimationSpeed = fields.Float("scaleAnimationSpeed", bar.scaleAnimationSpeed);
  // ScorePerSecondUI::Update returns early without a slider, so the text and the background would
  // stand still too. Those two are optional and are skipped when absent.
  Require(fields, "slider", "the bar itself");
  WireToController(fields, context, InitStep::ScorePerSecondUI, bar,
                   [&bar](GameController& controller) { controller.ScorePerSecondUI = &bar; });
}

// Both labels are optional, and this loader does not wire the component to the controller.
void LoadCurrentWaveUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& labels = object.AddComponent<CurrentWaveUI>();
  RefField(context, fields, "currentWaveText", labels.currentWaveText);
  RefField(context, fields, "nextWaveText", labels.nextWaveText);
}

// Only the label is read. The score comes at run time, through SetScore or a counter passed to
// Follow.
void LoadTotalScoreUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& total = object.AddComponent<TotalScoreUI>();
  RefField(context, fields, "scoreText", total.scoreText);
}

void LoadKickstartSound(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& sound = object.AddComponent<KickstartSound>();
  const FieldSite particleSite = Site(fields, "kickstartParticleL");
  // The duration belongs to another component, which may be loaded after this one, so it is
  // checked in the callback. A duration of 0 is reported against this field, and
  // KickstartSound::Update would then fall back to one second between cues.
  context.ComponentRef<ParticleEffect>(
      fields, "kickstartParticleL", [&sound, &context, particleSite](ParticleEffect& particles) {
        if (!(particles.duration > 0))
          particleSite.Report(context, "its duration must be above 0 (the cue repeats once per cycle)");
        sound.kickstartParticleL = particles.RefAs<ParticleEffect>();
      });
  Require(fields, "kickstartParticleL", "its cycle times the cue");
}

void LoadWallController(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& walls = object.AddComponent<WallController>();
  walls.WallViewTemplate = context.TemplateRef(fields, "WallViewTemplate");
  RefListField(context, fields, "HorizontalSockets", walls.HorizontalSockets);
  RefListField(context, fields, "VerticalSockets", walls.VerticalSockets);
  walls.fallLineClearance = fields.Float("fallLineClearance", walls.fallLineClearance);
  Require(fields, "WallViewTemplate", "the wall every socket grows");
  // The lists can be tested here although their references are still unresolved: RefListField has
  // already given them one slot per name. This catches an empty or absent list; whether the first
  // socket has its opposite is checked later, in InitializeLengths.
  if (walls.HorizontalSockets.empty()) fields.Error("HorizontalSockets", "needs at least one socket pair");
  if (walls.VerticalSockets.empty()) fields.Error("VerticalSockets", "needs at least one socket pair");
  // Not a step of the sequence: the controller initialises the walls only when they are switched on.
  context.ComponentRef<GameController>(fields, "gameController",
                                       [&walls](GameController& controller) { controller.WallController = &walls; });
}

void LoadWallSocket(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& socket = object.AddComponent<WallSocket>();
  // Walls grow only from sockets marked as origins. If just one socket of a pair is marked, the
  // pair carries at most one wall at a time.
  socket.originPoint = fields.Bool("originPoint", socket.originPoint);
  RefField(context, fields, "opposite", socket.opposite);
  // WallController passes over a socket without an opposite when it picks a start, and it cannot
  // measure the field if the first socket of a list lacks one.
  Require(fields, "opposite", "the socket facing it across the field");
}

// Accepts exactly two numbers in rising order: [0.5, 1.5] is a range, [1, 1] a fixed value, while
// [2, 1] and [1] are reported and leave the fallback in place.
ParticleRange ReadParticleRange(FieldReader& fields, std::string_view key, ParticleRange fallback) {
  if (!fields.Has(key)) return fallback;
  const std::vector<float> range = fields.Floats(key);
  if (range.size() != 2 || range[0] > range[1]) {
    fields.Error(key, "expected [min, max] with min <= max");
    return fallback;
  }
  return {range[0], range[1]};
}

// The context is left unnamed because an effect refers to no other object; each value can be read
// at once.
void LoadParticleEffect(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& effect = object.AddComponent<ParticleEffect>();
  effect.duration = fields.Float("duration", effect.duration);
  effect.looping = fields.Bool("looping", effect.looping);
  effect.playOnAwake = fields.Bool("playOnAwake", effect.playOnAwake);
  effect.rateOverTime = fields.Float("rateOverTime", effect.rateOverTime);
  for (const toml::table* entry : fields.Tables("bursts")) {
    // Each burst is a table with a reader of its own, whose context makes errors name the bursts
    // list. Unknown keys are therefore rejected per entry, after both known keys have been read.
    // An entry without values is a burst of 10 at time 0.
    FieldReader burst(*entry, fields.File(), fields.Context() + ".bursts", fields.Errors());
    effect.bursts.push_back({burst.Float("time", 0), burst.Int("count", 10)});
    burst.RejectUnknownKeys();
  }
  effect.maxParticles = fields.Int("maxParticles", effect.maxParticles);
  effect.shapeRadius = fields.Float("shapeRadius", effect.shapeRadius);
  effect.directionDegrees = fields.Float("directionDegrees", effect.directionDegrees);
  effect.spreadDegrees = fields.Float("spreadDegrees", effect.spreadDegrees);
  effect.startLifetime = ReadParticleRange(fields, "startLifetime", effect.startLifetime);
  effect.startSpeed = ReadParticleRange(fields, "startSpeed", effect.startSpeed);
  effect.startSize = ReadParticleRange(fields, "startSize", effect.startSize);
  effect.startSpin = ReadParticleRange(fields, "startSpin", effect.startSpin);
  effect.gravity = fields.Vector2("gravity", effect.gravity);
  effect.drag = fields.Float("drag", effect.drag);
  effect.startColor = fields.Colour("startColor", effect.startColor);
  effect.endColor = fields.Colour("endColor", effect.endColor);
  effect.endSizeMultiplier = fields.Float("endSizeMultiplier", effect.endSizeMultiplier);
  effect.simulateInWorldSpace = fields.Bool("simulateInWorldSpace", effect.simulateInWorldSpace);
  // Raised to 0 before the cast, because a negative number turned unsigned would become a huge
  // seed: -5 gives 0 here.
  effect.seed = static_cast<uint64_t>(std::max(0, fields.Int("seed", 0)));
  effect.sprite = fields.String("sprite", effect.sprite);
  effect.sortingLayer = fields.String("sortingLayer", effect.sortingLayer);
  effect.orderInLayer = fields.Int("orderInLayer", effect.orderInLayer);
  // KickstartSound takes the duration as the time between two cues, so a cycle without length is
  // reported here as well.
  if (!(effect.duration > 0)) fields.Error("duration", "must be above 0");
  if (effect.maxParticles < 0) fields.Error("maxParticles", "must be 0 or more");
}

// Neither part is required by the loader. Which sockets the wall joins is not read from the file:
// WallController passes them to Initialize after it has made the wall from the template.
void LoadWallView(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& wall = object.AddComponent<WallView>();
  RefField(context, fields, "lineRenderer", wall.lineRenderer);
  RefField(context, fields, "edgeCollider", wall.edgeCollider);
}

}  // namespace

// The strings are the type names that scene files use, so changing one means changing the files
// that name it. A new loader in this unit takes effect once it is added here.
void RegisterWaveComponentLoaders(ComponentLoaders& loaders) {
  loaders.Register("BallWaveSpawner", LoadBallWaveSpawner);
  loaders.Register("BallEmitter", LoadBallEmitter);
  loaders.Register("BallEmitterAnimator", LoadBallEmitterAnimator);
  loaders.Register("FrenzyButtonUI", LoadFrenzyButtonUI);
  loaders.Register("AverageScoreCounter", LoadAverageScoreCounter);
  loaders.Register("ScorePerSecondUI", LoadScorePerSecondUI);
  loaders.Register("CurrentWaveUI", LoadCurrentWaveUI);
  loaders.Register("TotalScoreUI", LoadTotalScoreUI);
  loaders.Register("KickstartSound", LoadKickstartSound);
  loaders.Register("WallController", LoadWallController);
  loaders.Register("WallSocket", LoadWallSocket);
  loaders.Register("WallView", LoadWallView);
  loaders.Register("ParticleEffect", LoadParticleEffect);
}

}  // namespace gf
