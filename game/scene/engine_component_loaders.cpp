#include "game/scene/engine_component_loaders.h"

#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "game/scene/scene_build_context.h"

namespace gf {
namespace {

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

}  // namespace

void RegisterEngineComponentLoaders(ComponentLoaders& loaders) {
  loaders.Register("SpriteRenderer", LoadSpriteRenderer);
  loaders.Register("TrailRenderer", LoadTrailRenderer);
  loaders.Register("LineRenderer", LoadLineRenderer);
}

}  // namespace gf
