/*
 * Keeps three records of the board in step: the registry, the occupant of each cell and the saved
 * arrays. New shapes pass through Instantiate, which initializes, places and registers them, and
 * SaveShapes then rewrites both arrays from the registry. SpawnShapeTransient leaves that save to
 * its caller, so several changes can be finished before the board is written. Initialization
 * destroys the registered shapes before it rebuilds the board from the store.
 */
#include "game/board/shape_controller.h"
#include "game/persistence/saved_value_checks.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/services/analytics.h"
#include "engine/store/save_store.h"
#include "game/board/draggable_shape.h"
#include "game/board/golden_shape.h"
#include "game/board/grid_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/golden_shape_save_type.h"
#include "game/persistence/shape_save_type.h"

namespace gf {

void ShapeController::OnInitialize() {
  DestroyShapes();
  LoadShapes();
}

// Null without a controller or without a store; saving, loading and the rank record then do
// nothing.
SaveStore* ShapeController::Store() const {
  GameController* controller = gameController();
  return controller ? controller->services.saveStore : nullptr;
}

// Needs a controller, since Initialize receives it by reference. Initialize comes before SetShape,
// so the shape already knows its controller when the cell calls OnCellSet. An object without a T
// on its root is destroyed again and never reaches the cell or the registry.
template <typename T>
T* ShapeController::Instantiate(const ObjectTemplate& objectTemplate, GridCell& targetCell) {
  SceneObject* made = GetScene().Instantiate(objectTemplate, root.Get());
  if (!made) return nullptr;
  T* shape = made->GetComponent<T>();
  if (!shape) {
    log::Error("Shape template '{}' has no shape of the expected kind on its root", objectTemplate.name);
    GetScene().Destroy(*made);
    return nullptr;
  }
  shape->Initialize(*gameController());
  targetCell.SetShape(*shape);
  spawnedShapes_.push_back(shape->template RefAs<Shape>());
  return shape;
}

DraggableShape* ShapeController::SpawnShapeTransient(int rank, GridCell& targetCell) {
  const std::vector<ObjectTemplate>& templates = gameSettings().shapeRankTemplates;
  // The rank is an index into the templates: with 10 of them, ranks 0 to 9 pass, while -1 and 10
  // are logged and yield null.
  if (rank < 0 || rank >= static_cast<int>(templates.size())) {
    log::Error("No shape template for rank {} (ranks 0 to {})", rank, static_cast<int>(templates.size()) - 1);
    return nullptr;
  }
  return Instantiate<DraggableShape>(templates[static_cast<size_t>(rank)], targetCell);
}

DraggableShape* ShapeController::SpawnShape(int rank, GridCell& targetCell) {
  DraggableShape* shape = SpawnShapeTransient(rank, targetCell);
  SaveShapes();
  return shape;
}

GoldenShape* ShapeController::SpawnGoldenShape(GridCell& targetCell) {
  GoldenShape* shape = Instantiate<GoldenShape>(gameSettings().goldenShapeTemplate, targetCell);
  SaveShapes();
  return shape;
}

void ShapeController::Unregister(const Shape& shape) {
  // Entries whose shape is already gone are swept out along with the given one.
  std::erase_if(spawnedShapes_, [&](const Ref<Shape>& entry) { return entry.Get() == &shape || !entry; });
}

void ShapeController::DestroyShape(Shape& shape, float afterSeconds) {
  // The object can outlive this call by afterSeconds and still know its cell; leaving the registry
  // before SaveShapes is what keeps it out of the save.
  Unregister(shape);
  // The cell is cleared only while it still names this shape, so an occupant that has since taken
  // the cell is not wiped out.
  if (GridCell* cell = shape.Cell(); cell && cell->GetShape() == &shape) cell->ClearShape();
  GetScene().Destroy(shape.Object(), afterSeconds);
  SaveShapes();
}

void ShapeController::MoveShape(DraggableShape& shape, GridCell& targetCell) {
  // Clearing the old cell before setting the new one means that a move onto the shape's own cell
  // still ends with the cell occupied.
  if (GridCell* from = shape.Cell(); from && from->GetShape() == &shape) from->ClearShape();
  targetCell.SetShape(shape);
  SaveShapes();
}

DraggableShape* ShapeController::MergeShapes(DraggableShape& a, DraggableShape& b, GridCell& targetCell) {
  // The two removals, the merged shape and a new highest rank reach the save together.
  SaveStore::Batch batch(Store());
  // The rank is read before a is destroyed. Both cells are freed before the spawn, so the target
  // may be the cell of a or b: two shapes of rank 3 on cells P and Q can become one of rank 4 on
  // Q. If rank 4 had no template, a and b would be gone all the same and the result null, hence
  // the caller's check.
  const int newRank = a.Rank() + 1;
  DestroyShape(a, 0);
  DestroyShape(b, 0);
  CheckAnalyticsRankUp(newRank);
  DraggableShape* merged = SpawnShapeTransient(newRank, targetCell);
  SaveShapes();
  batch.Commit();
  return merged;
}

void ShapeController::SwapShapes(DraggableShape& aShape, DraggableShape& bShape) {
  // Both cells are read before either is set: SetShape updates the shape's own cell, so asking
  // bShape for its cell after the first call would return aCell.
  GridCell* aCell = aShape.Cell();
  GridCell* bCell = bShape.Cell();
  if (!aCell || !bCell) {
    log::Error("SwapShapes: a shape without a cell cannot swap");
    return;
  }
  aCell->SetShape(bShape);
  bCell->SetShape(aShape);
  SaveShapes();
}

void ShapeController::SaveShapes() {
  SaveStore* store = Store();
  if (!store) return;
  std::vector<ShapeSaveObject> board;
  std::vector<GoldenShapeSaveObject> golden;
  for (const Ref<Shape>& entry : spawnedShapes_) {
    Shape* shape = entry.Get();
    GridCell* cell = shape ? shape->Cell() : nullptr;
    // Dead entries and shapes not yet placed have no position to save and are left out.
    if (!cell) continue;
    if (auto* draggable = dynamic_cast<DraggableShape*>(shape))
      board.push_back({cell->GridPosition(), draggable->Rank()});
    else if (dynamic_cast<GoldenShape*>(shape))
      golden.push_back({cell->GridPosition()});
  }
  // Replaced in place: a value deleted first is lost when the process dies between the two writes.
  SaveStore::Batch batch(*store);
  store->SaveArray<ShapeSaveType>(SAVEKEY_SHAPES, board);
  store->SaveArray<GoldenShapeSaveType>(SAVEKEY_GOLDEN_SHAPES, golden);
  batch.Commit();
}

void ShapeController::LoadShapes() {
  SaveStore* store = Store();
  GridController* grid = gameController()->GridController;
  if (!store || !grid) return;
  // This key gates the whole load: without it, saved golden shapes are not restored either.
  if (!store->HasKey(SAVEKEY_SHAPES)) return;
  // Entries that cannot be placed (a cell this board lacks, a cell already taken, a rank without a template)
  // are skipped with a log line; the save itself is left as it was until the board next changes.
  const auto placeable = [&](Vec2 position) -> GridCell* {
    GridCell* cell = grid->GetCell(position);
    if (!cell) {
      log::Error("Saved shape at ({}, {}) names no cell of this board; skipped", position.x, position.y);
      return nullptr;
    }
    if (!cell->IsEmpty()) {
      log::Error("Saved shape at ({}, {}) shares its cell with an earlier one; skipped", position.x, position.y);
      return nullptr;
    }
    return cell;
  };
  if (auto shapes = store->LoadArray<ShapeSaveType>(SAVEKEY_SHAPES)) {
    // One bad record loses only itself: the raw array is kept aside and the others are placed.
    std::optional<std::string> firstProblem;
    for (const ShapeSaveObject& saved : *shapes) {
      if (auto problem = ShapeRecordProblem(saved, gameSettings().MaximumRank())) {
        // Only the first problem is kept, so the array is set aside once, after the loop, however
        // many records are bad.
        if (!firstProblem) firstProblem = std::move(problem);
        continue;
      }
      // Spawned without saving: a save at this point would replace the stored array with just the
      // shapes placed so far.
      if (GridCell* cell = placeable(saved.Position)) SpawnShapeTransient(saved.Rank, *cell);
    }
    if (firstProblem) store->SetAside(SAVEKEY_SHAPES, *firstProblem);
  }
  if (!store->HasKey(SAVEKEY_GOLDEN_SHAPES)) return;
  if (auto golden = store->LoadArray<GoldenShapeSaveType>(SAVEKEY_GOLDEN_SHAPES)) {
    // The array was read in full beforehand, so the saves that SpawnGoldenShape makes inside the
    // loop do not change what is iterated.
    for (const GoldenShapeSaveObject& saved : *golden) {
      if (auto problem = GridPositionProblem(saved.Position)) {
        store->SetAside(SAVEKEY_GOLDEN_SHAPES, *problem);
        continue;
      }
      if (GridCell* cell = placeable(saved.Position))
        if (GoldenShape* shape = SpawnGoldenShape(*cell)) GoldenShapeLoaded.Invoke(*shape);
    }
  }
}

// Deliberately does not save: OnInitialize calls LoadShapes next, and writing the emptied registry
// would erase the board about to be read.
void ShapeController::DestroyShapes() {
  for (const Ref<Shape>& entry : spawnedShapes_)
    if (Shape* shape = entry.Get()) GetScene().Destroy(shape->Object());
  spawnedShapes_.clear();
}

void ShapeController::CheckAnalyticsRankUp(int newRank) {
  SaveStore* store = Store();
  if (!store) return;
  const int top = gameSettings().MaximumRank();
  // A record that is missing or fails the check counts as 0. With a record of 4, a new rank 4
  // returns early, while rank 5 is stored and sent as "ShapeLevel:5". The record is stored even
  // when there is no analytics service.
  const int highest = LoadChecked<IntSaveType>(*store, SAVEKEY_HIGHEST_RANK, [top](int rank) {
                        return RankProblem(rank, top);
                      }).value_or(0);
  if (highest >= newRank) return;
  store->SaveInt(SAVEKEY_HIGHEST_RANK, newRank);
  if (Analytics* analytics = gameController()->services.analytics)
    analytics->SendDesignEvent("ShapeLevel:" + std::to_string(newRank));
}

}  // namespace gf
