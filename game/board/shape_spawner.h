#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/game_behaviour.h"
#include "game/economy/big_value.h"

namespace gf {

class DraggableShape;
class SaveStore;

// Buys and grants rank-0 shapes: the single buy button before the shop opens, and the free-shape bubble. It
// prices each purchase from the number of rank-0 shapes spawned so far, a count it shares with the shop's
// rank-0 entry through the same save key, so both ways of buying raise the same price.
class ShapeSpawner : public GameBehaviour {
 public:
  // The count of rank-0 shapes spawned (bought or free); also the shop's rank-0 key.
  static constexpr std::string_view SAVEKEY_SPAWNED_SHAPE_COUNT = "SpawnedShapeCount_Rank0";
  // The count as earlier versions of the game stored it; read only while the current key is absent.
  static constexpr std::string_view SAVEKEY_SHAPES_BOUGHT = "shapesBought";

  // Rank-0 shapes spawned so far, as last read from or written to the store.
  int32_t spawnedShapeCount = 0;

  // The price of the next rank-0 shape: the first base price for the first, then base x multiplier^(n + 1) for
  // n spawned; no discount applies. Reading it refreshes spawnedShapeCount from the store.
  BigValue Cost();
  // True when an open cell is empty.
  bool CanSpawnShape() const;
  // Charges Cost and spawns, when the balance covers it and a cell is free; otherwise nothing happens.
  void BuyShape();
  // Spawns a rank-0 shape on the first empty open cell without charging (the purchase, or a free shape), plays
  // its spawn tween, saves the board and counts it. Null, counting nothing, when no cell is free.
  DraggableShape* SpawnShape();

 protected:
  // spawnedShapeCount from the store (0 when absent).
  void OnInitialize() override;

 private:
  SaveStore* Store() const;
};

}  // namespace gf
