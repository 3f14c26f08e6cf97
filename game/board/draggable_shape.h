#pragma once

#include <array>
#include <cstdint>

#include "engine/input/pointer_handlers.h"
#include "engine/physics/contact_filter.h"
#include "game/board/shape.h"
#include "game/board/sorting_group.h"

namespace gf {

// A board shape: it has a rank, earns currency on every ball strike, and can be dragged, merged, swapped and
// sold. The drag handlers live in draggable_shape_drag.cpp.
class DraggableShape : public Shape, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static constexpr size_t kMaxOverlaps = 32;

  // Sorting layer and order of the whole shape ("Default" at rest, "UI" while dragged).
  SortingGroup sortingGroup;
  // 0-based, scene-configured on each rank's template.
  int rank = 0;
  // Which colliders count as overlapping the shape when it is dropped.
  ContactFilter contactFilter;
  // Own object, cached at initialisation.
  SceneObject* thisTransform = nullptr;
  // Scratch buffer of the drop's overlap query.
  std::array<Collider*, kMaxOverlaps> overlaps{};
  // True while a drag hovers over the sell zone.
  bool sellHovering = false;

  int Rank() const { return rank; }
  // Currency per ball strike before boosts (see ShapeEarning), from the wave settings' ShapeSettings.
  int32_t Earning() const;

  // The shake, the floating text of the shown value (Earning x the doubler's multiplier while it runs, not
  // rounded) and the "GloopImpact" cue.
  void HandleCollision(Ball& ball) override;
  // Records the cell and moves the shape onto it.
  void OnCellSet(GridCell& gridCell) override;

  // From now on the shape's collider ignores every collider that overlaps it at this moment and passes
  // contactFilter (at most kMaxOverlaps of them), so a ball caught inside a dropped shape passes through it.
  // Returns how many were reported.
  int IgnoreOverlaps();

  // The pointer's drag, while the wave spawner is not paused: the shape rises onto the "UI" layer under the finger
  // with its collider off and the sell zone opens; a drop over the zone (an object tagged "SellShape") sells it,
  // anywhere else the merge controller moves, merges, swaps or returns it. A shape in its merge animation cannot
  // be picked up: it is about to be replaced. A drag that began is always ended: released while the spawner is
  // paused, the shape goes back to its cell.
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
  // Slides the shape back onto its own cell (a drop that was not accepted).
  void OnSnap();
  // True from an accepted begin-drag to its end-drag.
  bool IsDragged() const { return dragged_; }

 protected:
  void OnInitialize() override;

 private:
  bool SpawnerPaused() const;
  // Onto the "UI" layer one order higher while dragged, and back.
  void Lift(bool lifted);

  bool dragged_ = false;
};

}  // namespace gf
