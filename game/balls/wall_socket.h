#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gf {

// An anchor of walls at the edge of the play field. A wall grows from an origin socket toward the socket facing
// it (opposite) over a fraction of the distance. The socket's forward direction is its object's local +x axis
// turned by its world rotation; the scene turns every socket so that it points at its opposite.
class WallSocket : public Component {
 public:
  // Scene-set.
  bool originPoint = false;
  Ref<WallSocket> opposite;

  bool OriginPoint() const { return originPoint; }
  WallSocket* Opposite() const { return opposite.Get(); }
  // Fraction of the distance to the opposite socket the wall from here covers; 0: no wall.
  float NormalizedWallLength() const { return normalizedWallLength_; }
  // Where the socket stands in the field's normalized coordinates (set by the wall controller).
  Vec2 NormalizedPosition() const { return normalizedPosition_; }
  void SetNormalizedPosition(Vec2 position) { normalizedPosition_ = position; }
  // The world direction walls grow in from here.
  Vec2 Forward() const;
  // The far end of this socket's wall in normalized coordinates; the socket's own position without a wall.
  Vec2 WallEndPoint() const { return normalizedPosition_ + Forward() * normalizedWallLength_; }

  void Initialize(Vec2 normalizedPosition) { normalizedPosition_ = normalizedPosition; }
  void SetWall(float normalizedLength) { normalizedWallLength_ = normalizedLength; }

 private:
  float normalizedWallLength_ = 0;
  Vec2 normalizedPosition_;
};

}  // namespace gf
