#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class GoldenShape;

// Times the golden shapes: one appears on a random free cell SpawnInterval seconds of play after the last one
// broke. The timer stands still while the tutorial runs, while the wave spawner is held (the level-up screen,
// the roulette) and while a golden shape lives; on a full board it waits for the first frame with a free cell.
class GoldenShapeSpawner : public GameBehaviour {
 public:
  // Seconds left until the next golden shape.
  float timer = 0;

  // The golden shape on the board, or null once it has broken.
  GoldenShape* SpawnedShape() const { return spawnedShape_.Get(); }
  // Places a golden shape on a random free cell and draws the next interval; nothing on a full board.
  void SpawnShape();
  // Makes a restored golden shape the current one.
  void LoadShape(GoldenShape& shape);

 protected:
  // Draws the first interval and follows the shapes the shape controller restores.
  void OnInitialize() override;
  void Update() override;

 private:
  bool TimerFrozen() const;
  void DrawInterval();

  Ref<GoldenShape> spawnedShape_;
  Connection loaded_;
};

}  // namespace gf
