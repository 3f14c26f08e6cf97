#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/board/grid_cell.h"
#include "game/core/game_behaviour.h"

namespace gf {

class Random;

// Owns the board's cells, opens them as the waves advance, and answers the board queries of buying, dropping,
// golden shapes, loading and the tutorial. Every lookup walks the cells in list order and the first match wins.
class GridController : public GameBehaviour {
 public:
  // Declared board size in cells; no rule consults them.
  int gridWidth = 0;
  int gridHeight = 0;
  // World units between neighbouring cells along x and y.
  Vec2 cellSpacingUnits{1, 1};

  int Width() const { return gridWidth; }
  int Height() const { return gridHeight; }
  int CellCount() const { return static_cast<int>(gridCells_.size()); }
  // Every cell, in list order (the order of every lookup).
  const std::vector<Ref<GridCell>>& GridCells() const { return gridCells_; }
  // True when some open cell is empty.
  bool HasSpotAvailable() const;

  // Opens every cell whose unlock wave has been reached by currentWave (the wave spawner's current wave);
  // cells already open are processed again, so they stay visible.
  void ProcessCells(int currentWave);

  // The first cell with exactly this grid position, or null. May be locked.
  GridCell* GetCell(Vec2 position) const;
  // The first cell in list order whose world position lies strictly closer than one world unit to the point
  // (not the nearest one), or null. May be locked: callers test IsUnlocked.
  GridCell* GetCellWorld(Vec3 position) const;
  // The first open, empty cell, or null.
  GridCell* GetFirstEmptyCell() const;
  // A uniformly chosen open, empty cell; null on a full board (callers test HasSpotAvailable first).
  GridCell* GetRandomEmptyCell() const;
  GridCell* GetRandomEmptyCell(Random& random) const;

  // Lays the cell out at the grid position (local position = position x cellSpacingUnits under this object)
  // and appends it to the list.
  void AddCell(Vec2 position, GridCell& cell);

 protected:
  void OnInitialize() override {}

 private:
  std::vector<Ref<GridCell>> gridCells_;
};

}  // namespace gf
