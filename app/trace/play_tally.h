#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace gf {

class GameController;

// Counts what happened in play by watching the board and the balls from tick to tick, as an onlooker would:
// a ball that was not there before was fired; a shape that appears where two of the rank below have just gone is
// a merge, any other new shape a purchase (bought or given); a rewarded video watched to the end is an ad. The
// counts go on across sessions; Watch starts over on a fresh session's controller.
class PlayTally {
 public:
  int64_t ballsFired = 0;
  int64_t purchases = 0;
  int64_t merges = 0;
  int64_t adsWatched = 0;

  // Looks at the controller's board and balls (call once a tick). A new controller (a fresh session) is taken as
  // it stands: the shapes its save brings back are neither bought nor merged.
  void Watch(GameController& controller);

 private:
  void WatchBalls(const GameController& controller);
  void WatchShapes(const GameController& controller);

  GameController* controller_ = nullptr;
  Connection adWatched_;
  std::vector<const void*> balls_;
  std::vector<std::pair<const void*, int>> shapes_;  // with their ranks
};

}  // namespace gf
