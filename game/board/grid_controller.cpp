/*
 * Answers board queries by walking one list of cell references, skipping those that have become
 * null. Cells enter through AddCell and open through ProcessCells; the empty-cell queries accept
 * only open cells without an occupant, while the position lookups ignore the lock.
 */
#include "game/board/grid_controller.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/core/game_controller.h"

namespace gf {

namespace {
bool IsOpenAndEmpty(const GridCell& cell) { return cell.IsUnlocked() && cell.IsEmpty(); }
}  // namespace

bool GridController::HasSpotAvailable() const {
  for (const Ref<GridCell>& cell : gridCells_)
    if (cell && IsOpenAndEmpty(*cell)) return true;
  return false;
}

void GridController::ProcessCells(int currentWave) {
  for (const Ref<GridCell>& cell : gridCells_)
    if (cell && currentWave >= cell->UnlockWave()) cell->UnlockCell(currentWave);
}

GridCell* GridController::GetCell(Vec2 position) const {
  for (const Ref<GridCell>& cell : gridCells_)
    if (cell && cell->GridPosition() == position) return cell.Get();
  return nullptr;
}

GridCell* GridController::GetCellWorld(Vec3 position) const {
  for (const Ref<GridCell>& cell : gridCells_) {
    if (!cell) continue;
    const Vec3 d = cell->Object().Position() - position;
    // Compares squared length with 1 squared, z included: an offset of (0.6, 0.7, 0) gives 0.85
    // and matches, while (1, 0, 0) gives exactly 1 and does not.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1.0f) return cell.Get();
  }
  return nullptr;
}

GridCell* GridController::GetFirstEmptyCell() const {
  for (const Ref<GridCell>& cell : gridCells_)
    if (cell && IsOpenAndEmpty(*cell)) return cell.Get();
  return nullptr;
}

GridCell* GridController::GetRandomEmptyCell() const {
  GameController* controller = gameController();
  Random* random = controller ? controller->services.random : nullptr;
  return GetRandomEmptyCell(random ? *random : Random::Shared());
}

GridCell* GridController::GetRandomEmptyCell(Random& random) const {
  std::vector<GridCell*> empty;
  for (const Ref<GridCell>& cell : gridCells_)
    if (cell && IsOpenAndEmpty(*cell)) empty.push_back(cell.Get());
  // A full board must leave here, since the draw below needs at least one candidate.
  if (empty.empty()) return nullptr;
  return empty[static_cast<size_t>(random.Range(0, static_cast<int>(empty.size())))];
}

void GridController::AddCell(Vec2 position, GridCell& cell) {
  cell.SetPosition(position);
  SceneObject& object = cell.Object();
  if (object.Parent() != &Object()) object.SetParent(&Object(), false);
  // Measured from this object, so the parent is settled first. With spacing (2, 1.5), grid
  // position (3, 2) lands at (6, 3, 0).
  object.SetLocalPosition({position.x * cellSpacingUnits.x, position.y * cellSpacingUnits.y, 0});
  gridCells_.push_back(cell.RefAs<GridCell>());
}

}  // namespace gf
