#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/table_view.h"
#include "engine/core/math.h"

namespace gf {

// One thing a player does with a finger: a tap on a pressable object, or a drag between two world points.
struct PlayerAction {
  enum class Kind { Tap, Drag };
  Kind kind = Kind::Tap;
  std::string name;  // Tap: the object pressed
  Vec2 from;         // Drag: world points, or screen pixels when onScreen
  Vec2 to;
  bool onScreen = false;
  std::string why;  // for the log
};

// What the player remembers between looks at the screen.
struct PlayerMemory {
  int shopSeenAtWave = -1;                // the wave in which the shop was last looked into
  std::vector<SeenShopEntry> shopPrices;  // what was on sale there, and for how much
  bool scrolledUp = false;                // pulled the open shop's list to its cheaper entries
  int shopPullsDown = 0;                  // pushes of the open shop's list toward its better entries
  double lastCarriedAt = -1e9;            // game time of the last shape carried to a busier cell
};

// How the player plays: whether it takes rewarded offers (watches ads).
struct PlayerHabits {
  bool watchesAds = false;
};

// The sensible player: the next thing to do on this screen, or nothing (wait and watch). It updates memory with
// what it saw in the shop.
std::optional<PlayerAction> ChooseAction(const TableView& view, const PlayerHabits& habits, PlayerMemory& memory);

}  // namespace gf
