#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/contact_filter.h"
#include "game/board/shape.h"
#include "game/board/sorting_group.h"

namespace gf {

// A board shape: it has a rank, earns currency on every ball strike, and can be dragged, merged, swapped and
// sold. The drag handlers come with dragging; this class holds the state they work on.
class DraggableShape : public Shape {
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

 protected:
  void OnInitialize() override;
};

}  // namespace gf
