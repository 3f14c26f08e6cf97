#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/economy/big_value.h"

namespace gf {

class GameSession;

// One shape on the board as a player sees it.
struct SeenShape {
  Vec2 cell;   // grid position
  Vec2 world;  // where a finger picks it up
  int rank = 0;
  bool merging = false;  // in its merge bounce: about to be replaced
};

// One open cell: where it is, whether a shape stands on it, and how often balls have crossed it this wave.
struct SeenCell {
  Vec2 cell;
  Vec2 world;
  bool empty = true;
  double heat = 0;  // balls that arrived over the cell this wave, the last half minute's counting most
};

// One entry of the open shop.
struct SeenShopEntry {
  int rank = 0;
  BigValue price;
  bool affordable = false;  // its buy button can be pressed
  Vec2 screen;              // where its buy button is on the screen
};

// What the screen shows the player at one moment, and nothing more: the autoplay policy decides from this
// alone. Pressable things are listed by their object names, only while they are on screen and can be pressed.
struct TableView {
  int wave = 0;
  double gameTime = 0;  // seconds of play
  BigValue balance;
  int highestRank = 11;  // the top rank a merge can reach
  std::vector<SeenShape> shapes;
  std::vector<SeenCell> openCells;
  std::vector<std::string> pressable;
  bool shopOpen = false;
  std::vector<SeenShopEntry> shopEntries;  // buyable ranks, while the shop is open
  std::optional<Vec2> sellZone;            // world point of the sell zone, while it is shown
  bool adShowing = false;                  // a full-screen ad covers the game

  bool CanPress(std::string_view name) const;
  bool BoardHasRoom() const;
};

// Reads the view from the running game: what a player would see on the screen (the board, the balance, the
// buttons that are up and pressable, the open shop's entries). heat gives each open cell's count, by cell.
TableView ReadTableView(GameSession& session, const std::vector<std::pair<Vec2, double>>& heat);

}  // namespace gf
