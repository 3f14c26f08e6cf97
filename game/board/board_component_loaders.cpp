/*
 * Turns scene data tables into the board's components. Each loader adds its component to the
 * object being built, copies plain values over the component's own defaults, and hands references
 * to other objects to the build context. The grid, the golden shape spawner and the shape
 * controller also attach themselves to the game controller at their own initialisation step. Bad
 * values are reported through the field reader and loading mostly carries on, so one pass can
 * gather several mistakes.
 */
#include "game/board/board_component_loaders.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/face.h"
#include "engine/core/particle_effect.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "game/board/draggable_shape.h"
#include "game/board/golden_shape.h"
#include "game/board/golden_shape_spawner.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_animator.h"
#include "game/board/shape_controller.h"
#include "game/board/swap_mouth.h"
#include "game/core/controller_wiring.h"

namespace gf {
namespace {

// An absent key quietly yields the fallback, while a malformed one yields it with an error. [2, 5]
// is accepted and so is [3, 3], but [5, 2], [-1, 4] and a single number are rejected.
MinMaxFloat ReadRange(FieldReader& fields, std::string_view key, MinMaxFloat fallback) {
  if (!fields.Has(key)) return fallback;
  const std::vector<float> range = fields.Floats(key);
  if (range.size() != 2 || range[0] > range[1] || range[0] < 0) {
    fields.Error(key, "expected [min, max] seconds with 0 <= min <= max");
    return fallback;
  }
  return {range[0], range[1]};
}

// Compares each coordinate with its floor, so 2.0 and -1.0 pass while 2.5 fails.
bool IsWhole(Vec2 position) { return std::floor(position.x) == position.x && std::floor(position.y) == position.y; }

void LoadGridCell(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& cell = object.AddComponent<GridCell>();
  cell.gridPosition = fields.Vector2("gridPosition", cell.gridPosition);
  if (!IsWhole(cell.gridPosition)) fields.Error("gridPosition", "grid coordinates are whole numbers");
  cell.unlockWave = fields.Int("unlockWave", cell.unlockWave);
  RefField(context, fields, "unlockAnimation", cell.unlockAnimation);
}

// Reads the grid's dimensions and spacing before any cell is added. Cells listed in the data are
// then built one at a time from a shared template and added to the grid.
void LoadGridController(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& grid = object.AddComponent<GridController>();
  grid.gridWidth = fields.Int("gridWidth", grid.gridWidth);
  grid.gridHeight = fields.Int("gridHeight", grid.gridHeight);
  grid.cellSpacingUnits = fields.Vector2("cellSpacingUnits", grid.cellSpacingUnits);
  WireToController(fields, context, GameController::InitStep::GridController, grid,
                   [&grid](GameController& controller) { controller.GridController = &grid; });
  // A grid without listed cells is valid and needs no template, so the template is only asked for
  // past this point.
  const std::vector<const toml::table*> cells = fields.Tables("cells");
  if (cells.empty()) return;
  const ObjectTemplate cellTemplate = context.TemplateRef(fields, "cellTemplate");
  if (!cellTemplate) {
    fields.Error("cellTemplate", "cells need a cell template to build from");
    return;
  }
  for (const toml::table* entry : cells) {
    // Each entry gets its own reader under a ".cells" context, sharing the outer error list, so a
    // misspelt key inside an entry is reported too.
    FieldReader cellFields(*entry, fields.File(), fields.Context() + ".cells", fields.Errors());
    const Vec2 position = cellFields.Vector2("position", {});
    const int unlockWave = cellFields.Int("unlockWave", 1);
    if (!cellFields.Has("position")) cellFields.Error("position", "every cell needs its grid position");
    if (!IsWhole(position)) cellFields.Error("position", "grid coordinates are whole numbers");
    cellFields.RejectUnknownKeys();
    // Earlier entries are already in the grid through AddCell, which is how a repeat is found.
    // With [2, 1] listed twice, the first entry builds a cell and the second is reported and
    // skipped, and the loop goes on to the next entry. The check comes before Instantiate so that
    // a duplicate leaves no object behind.
    if (grid.GetCell(position)) {
      cellFields.Error("position", fmt::format("a second cell at ({}, {})", position.x, position.y));
      continue;
    }
    SceneObject* made = context.GetScene().Instantiate(cellTemplate, &object);
    GridCell* cell = made ? made->GetComponent<GridCell>() : nullptr;
    // Every entry uses the same template, so the loop ends here rather than repeating the error
    // for each remaining cell.
    if (!cell) {
      fields.Error("cellTemplate", "the cell template must carry a GridCell on its root");
      return;
    }
    made->SetName(fmt::format("Cell.{}.{}", position.x, position.y));
    context.AddObject(*made);
    // The entry's wave replaces whatever the template carried, and is 1 when the entry gives none.
    cell->unlockWave = unlockWave;
    grid.AddCell(position, *cell);
  }
}

// The fields every shape shares.
void ReadShapeFields(Shape& shape, FieldReader& fields, SceneBuildContext& context) {
  shape.EarningsText = context.TemplateRef(fields, "EarningsText");
  shape.earningsTextColor = fields.Colour("earningsTextColor", shape.earningsTextColor);
  RefField(context, fields, "targetCollider", shape.targetCollider);
  RefField(context, fields, "shapeAnimator", shape.shapeAnimator);
  ObjectField(context, fields, "earningsTextAttachment", shape.earningsTextAttachment);
}

void LoadDraggableShape(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& shape = object.AddComponent<DraggableShape>();
  shape.rank = fields.Int("rank", shape.rank);
  // A negative rank is reported but stays in the field; nothing here clamps it.
  if (shape.rank < 0) fields.Error("rank", "ranks start at 0");
  ReadShapeFields(shape, fields, context);
  const std::string layer = fields.String("sortingLayer", "Default");
  const int order = fields.Int("sortingOrder", 0);
  // Without the key the filter keeps its default mask. A key with an empty list is different: it
  // sets the mask to 0, with no layer bit in it.
  if (fields.Has("overlapLayers")) {
    uint32_t mask = 0;
    for (float layerNumber : fields.Floats("overlapLayers"))
      mask |= ContactFilter::LayerBit(static_cast<int>(layerNumber));
    shape.contactFilter.layerMask = mask;
  }
  shape.contactFilter.includeTriggers = fields.Bool("overlapTriggers", false);
  // The group gathers the shape's sprites once the whole tree exists.
  const Ref<DraggableShape> ref = shape.RefAs<DraggableShape>();
  // The callback runs after this loader has returned, so it holds copies of the layer and order
  // and a Ref to the shape. If the shape no longer exists by then, Get gives null and nothing is
  // captured.
  context.Defer([ref, layer, order] {
    if (DraggableShape* built = ref.Get()) built->sortingGroup.Capture(built->Object(), layer, order);
  });
}

void LoadGoldenShape(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& shape = object.AddComponent<GoldenShape>();
  ReadShapeFields(shape, fields, context);
  shape.startHealth = fields.Int("startHealth", shape.startHealth);
  if (shape.startHealth < 1) fields.Error("startHealth", "a golden shape takes at least one hit");
  RefField(context, fields, "explosionParticles", shape.explosionParticles);
  RefField(context, fields, "hitParticles", shape.hitParticles);
  RefField(context, fields, "impactParticles", shape.impactParticles);
  shape.damagedSprite = fields.String("damagedSprite", shape.damagedSprite);
  shape.veryDamagedSprite = fields.String("veryDamagedSprite", shape.veryDamagedSprite);
}

void LoadGoldenShapeSpawner(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& spawner = object.AddComponent<GoldenShapeSpawner>();
  WireToController(fields, context, GameController::InitStep::GoldenShapeSpawner, spawner,
                   [&spawner](GameController& controller) { controller.GoldenShapeSpawner = &spawner; });
}

void LoadShapeController(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& controller = object.AddComponent<ShapeController>();
  // Set before the field is read, so the controller's own object serves as the root unless the
  // data names another.
  controller.root = object.Self();
  ObjectField(context, fields, "root", controller.root);
  WireToController(fields, context, GameController::InitStep::ShapeController, controller,
                   [&controller](GameController& game) { game.ShapeController = &controller; });
}

// Unlike the other loaders here, this one uses the services, from which the animator gets its
// tweens.
void LoadShapeAnimator(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                       const GameServices& services) {
  auto& animator = object.AddComponent<ShapeAnimator>();
  animator.tweens = TweensOf(services.tweens);
  animator.idleDelay = ReadRange(fields, "idleDelay", animator.idleDelay);
  RefField(context, fields, "sprite", animator.sprite);
  if (!fields.Has("sprite")) fields.Error("sprite", "the animator needs the shape's sprite");
}

// The mouth drawings are required and a negative delay is reported, whereas a missing face raises
// no error here.
void LoadSwapMouth(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices&) {
  auto& swap = object.AddComponent<SwapMouth>();
  swap.mouthSprites = fields.Strings("mouthSprites");
  if (swap.mouthSprites.empty()) fields.Error("mouthSprites", "needs at least one mouth drawing");
  swap.animationDelay = fields.Float("animationDelay", swap.animationDelay);
  if (swap.animationDelay < 0) fields.Error("animationDelay", "must be 0 or more");
  swap.cooldown = ReadRange(fields, "cooldown", swap.cooldown);
  RefField(context, fields, "face", swap.face);
}

}  // namespace

// The strings are the component names that scene data must use. WithServices binds the services to
// each loader, so all of them share one signature whether or not they need them.
void RegisterBoardComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("GridController", WithServices(LoadGridController, services));
  loaders.Register("GridCell", WithServices(LoadGridCell, services));
  loaders.Register("DraggableShape", WithServices(LoadDraggableShape, services));
  loaders.Register("GoldenShape", WithServices(LoadGoldenShape, services));
  loaders.Register("GoldenShapeSpawner", WithServices(LoadGoldenShapeSpawner, services));
  loaders.Register("ShapeController", WithServices(LoadShapeController, services));
  loaders.Register("ShapeAnimator", WithServices(LoadShapeAnimator, services));
  loaders.Register("SwapMouth", WithServices(LoadSwapMouth, services));
}

}  // namespace gf
