#pragma once

#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "game/balls/earnings_text_pool.h"
#include "game/core/game_behaviour.h"

namespace gf {

class DraggableShape;
class GoldenShape;
class GridCell;
class SaveStore;
class SceneObject;
class Shape;

// The single owner of the shapes on the board: it makes them from the per-rank templates, keeps them in one
// registry (creation order; moves and swaps do not reorder it), keeps every cell's occupant in step with its
// shape, and rewrites the whole board to the save store after every change.
class ShapeController : public GameBehaviour {
 public:
  static constexpr std::string_view SAVEKEY_SHAPES = "savedShapes";
  static constexpr std::string_view SAVEKEY_GOLDEN_SHAPES = "savedShapesGolden";
  static constexpr std::string_view SAVEKEY_HIGHEST_RANK = "savedShapes_highestRank";

  // Every shape is made as a child of this object.
  Ref<SceneObject> root;
  // The floating earnings texts that shapes have shown and hidden, for the next strike of any shape.
  EarningsTextPool earningsTexts;

  // Shapes in the registry, golden ones included.
  int Count() const { return static_cast<int>(spawnedShapes_.size()); }
  // The registry, in registry order.
  const std::vector<Ref<Shape>>& SpawnedShapes() const { return spawnedShapes_; }

  // Makes a board shape of the rank on the cell and registers it, without saving; null (and a log line) for a
  // rank without a template.
  DraggableShape* SpawnShapeTransient(int rank, GridCell& targetCell);
  // SpawnShapeTransient, then SaveShapes.
  DraggableShape* SpawnShape(int rank, GridCell& targetCell);
  // Makes the golden shape on the cell, registers it and saves.
  GoldenShape* SpawnGoldenShape(GridCell& targetCell);
  // Takes the shape off the board at once (registry, cell, save); its object goes afterSeconds later (0: at the
  // end of this frame), visible until then.
  void DestroyShape(Shape& shape, float afterSeconds = 0);
  // Moves the shape to an (empty) cell and saves.
  void MoveShape(DraggableShape& shape, GridCell& targetCell);
  // Replaces a and b (equal rank r, below the maximum: the caller checks) by one shape of rank r + 1 on the
  // target cell; reports a new highest rank. Returns the new shape (null if it could not be made).
  DraggableShape* MergeShapes(DraggableShape& a, DraggableShape& b, GridCell& targetCell);
  // Exchanges the cells of the two shapes and saves.
  void SwapShapes(DraggableShape& aShape, DraggableShape& bShape);

  // Rebuilds the board from the save: board shapes in their saved order, then golden shapes (each raising
  // GoldenShapeLoaded). Nothing without "savedShapes".
  void LoadShapes();
  // Writes the whole board: "savedShapes" (board shapes, registry order) and "savedShapesGolden".
  void SaveShapes();
  // Destroys every shape in the registry and empties it; cells read as empty once their shapes are gone.
  void DestroyShapes();
  // Stores newRank under "savedShapes_highestRank" and sends "ShapeLevel:<rank>" when it beats the record.
  void CheckAnalyticsRankUp(int newRank);

  // Raised for every golden shape restored by LoadShapes, so the golden shape spawner can make it its current
  // one (and spawn no second while it lives).
  Event<GoldenShape&> GoldenShapeLoaded;

 protected:
  // DestroyShapes, then LoadShapes.
  void OnInitialize() override;

 private:
  template <typename T>
  T* Instantiate(const ObjectTemplate& objectTemplate, GridCell& targetCell);
  SaveStore* Store() const;
  void Unregister(const Shape& shape);

  std::vector<Ref<Shape>> spawnedShapes_;
};

}  // namespace gf
