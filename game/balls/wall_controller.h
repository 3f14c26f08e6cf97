#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class WallSocket;
class WallView;

// From WallSettings.StartingLevel on, every new wave rebuilds a set of random walls: each grows from a free
// origin socket toward the socket facing it over a random fraction of the field, a new wall may not cross a
// wall of the other direction, and no wall runs across the line the wave's balls fall along (CrossesFallLine:
// it would catch every ball, and the wave, whose walls stand until it ends, could never end). The count grows by one
// every WallIncreaseLevel waves up to WallCap. Walls are not saved: after a start or a restart (which removes the walls
// standing) the field has none until the next wave begins.
class WallController : public GameBehaviour {
 public:
  // How many placements one wall may try (a direction, a free socket, a length) before the wave does without
  // it and every further wall.
  static constexpr int kMaxWallAttempts = 32;

  // Scene-set.
  ObjectTemplate WallViewTemplate;
  std::vector<Ref<WallSocket>> HorizontalSockets;  // paired across the width: their walls run horizontally
  std::vector<Ref<WallSocket>> VerticalSockets;    // paired across the height: their walls run vertically
  // World units either side of the wave's fall line that walls running across it keep clear: a ball's radius
  // and room to fall past a wall's end.
  float fallLineClearance = 0.4f;

  float HorizontalLength() const { return horizontalLength_; }
  float HorizontalMin() const { return horizontalMin_; }
  float VerticalLength() const { return verticalLength_; }
  float VerticalMin() const { return verticalMin_; }
  const std::vector<Ref<WallView>>& SpawnedWalls() const { return spawnedWalls_; }

  void OnNextWaveStarted();
  // Measures the field from the first socket pair of each list and places every socket in it.
  void InitializeLengths();
  // Clears every socket's wall and destroys the walls.
  void Reset();
  void SpawnWalls();
  // Builds one wall; false when none fits after kMaxWallAttempts tries.
  bool SpawnRandomWall();
  // Whether a wall of normalized length `length` from `socket` would cross an existing wall of the sockets in
  // `oppositeSockets` (the other direction). Touching at an end point is not a crossing.
  bool CheckCollision(const WallSocket& socket, float length,
                      const std::vector<Ref<WallSocket>>& oppositeSockets) const;
  // Whether a wall of normalized length `length` from `socket` would run across the current wave's fall line.
  bool BlocksFallLine(const WallSocket& socket, float length) const;

 protected:
  void OnInitialize() override;

 private:
  float horizontalLength_ = 0;
  float horizontalMin_ = 0;
  float verticalLength_ = 0;
  float verticalMin_ = 0;
  std::vector<Ref<WallView>> spawnedWalls_;
  Connection nextWaveStarted_;
};

}  // namespace gf
