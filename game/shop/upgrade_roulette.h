#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/game_behaviour.h"
#include "game/shop/scroll_curve.h"

namespace gf {

class DraggableShape;
class GridCell;

// The free upgrade a level-up kickstart can pay: a highlight runs over the board's shapes below the top rank,
// top row first, slowing down along betweenDelay, and the shape it stops on becomes one of the next rank. It runs
// while the wave spawner is held (which also keeps the shapes from being dragged); at its end it saves the board,
// releases the spawner and, a second later, gives the rate-us prompt its run.
class UpgradeRoulette : public GameBehaviour {
 public:
  static constexpr std::string_view kFinishTween = "Roulette_Finish";

  // Scene-set. Seconds to wait after each highlight, by the normalised step 0 ... 1.
  ScrollCurve betweenDelay;
  int stepCount = 12;

  // Raised at every highlight with the candidate's index and cell.
  Event<int, GridCell&> Highlighted;

  bool IsRolling() const { return IsRunning(routine_); }
  // The shapes the roulette may land on, in its order: draggable, below the top rank, by world y descending,
  // then x ascending.
  std::vector<DraggableShape*> Candidates() const;

  // Starts a run; ignored while one runs or when no shape can be upgraded.
  void StartRoulette();

 protected:
  // A restart ends a run under way (the board it was rolling over has been rebuilt) and lets go of the waves.
  void OnInitialize() override;

 private:
  Routine PlayRouletteAnimation();
  void Upgrade(DraggableShape& chosen);

  RoutineHandle routine_;
};

}  // namespace gf
