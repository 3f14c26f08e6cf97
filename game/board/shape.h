#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "game/board/grid_cell.h"
#include "game/core/game_behaviour.h"
#include "game/economy/big_value.h"

namespace gf {

class Ball;
class Collider;
class EarningsText;
class EarningsTextPool;
class SceneObject;
class ShapeAnimator;

// A piece on the board: it stands on one cell, is struck by balls and reacts to each strike. Its collider sits
// on a child object tagged "ShapeCollider" whose parent carries this component; balls find the shape that way.
// Created, moved and destroyed only by the ShapeController.
class Shape : public GameBehaviour {
 public:
  // The floating text made on each hit (a template whose root carries an EarningsText component).
  ObjectTemplate EarningsText;
  Ref<Collider> targetCollider;
  Ref<ShapeAnimator> shapeAnimator;
  // Floating texts are made as children of this object.
  Ref<SceneObject> earningsTextAttachment;
  Color earningsTextColor{1, 1, 1, 1};
  // What the shape spawner charged for it; no rule reads it.
  BigValue Cost;

  // The cell the shape stands on, or null before it has been placed.
  GridCell* Cell() const { return cell.Get(); }

  // Called by a ball after it has credited its strike: the shape's own reaction. Shape: the hit squash.
  virtual void HandleCollision(Ball& ball);
  // Records the cell the shape now stands on (GridCell::SetShape calls it).
  virtual void OnCellSet(GridCell& gridCell);

  // Shows a floating earnings text under earningsTextAttachment, at its origin, showing points: a copy of the
  // EarningsText template, or one that a shape showed before and took back (kept in the shape controller's
  // pool, shared by every shape; by this shape alone when it has no controller).
  void ShowEarningsText(const BigValue& points);

 protected:
  void OnInitialize() override {}
  // Plays a sound cue through the controller's sound manager, when there is one.
  void PlaySound(std::string_view cue) const;

  Ref<GridCell> cell;

 private:
  gf::EarningsText* TakeEarningsText();
  // The controller's pool of hidden texts, or null without a controller.
  EarningsTextPool* SharedTexts() const;
  gf::EarningsText* TakeIdleText();
  // Hides a shown text for the next strike (in the shared pool, else under the attachment); false while the
  // shape is on its way out.
  bool KeepEarningsText(gf::EarningsText& text);

  std::vector<Ref<gf::EarningsText>> idleTexts_;
  // The text this shape showed last, which further strikes add to while it takes more.
  Ref<gf::EarningsText> risingText_;
};

}  // namespace gf
