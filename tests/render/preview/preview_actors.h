#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace gf {

class Face;
class SpriteRenderer;

// The preview scene's own little actors. They stand in for the game's animators and physics, so the render tests
// and the render benchmark can draw a busy field without the game (render does not see the game layer).

// Blinks a face now and then, swaps its mouth, glances around, and squashes its sprite when struck.
class PreviewLiveliness : public Component {
 public:
  std::vector<std::string> mouths{"mouth.smile", "mouth.o", "mouth.grin", "mouth.tongue", "mouth.wavy"};
  uint64_t seed = 1;
  void Squash() { squash_ = 0; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Random random_{1};
  Face* face_ = nullptr;
  float blinkIn_ = 1;
  float blinkAge_ = -1;
  float mouthIn_ = 2;
  float lookIn_ = 1;
  float squash_ = -1;
};

// What a preview ball bounces off: round bodies (shapes) and segments (walls), plus the field's sides.
struct PreviewObstacles {
  struct Round {
    Vec2 centre;
    float radius;
    PreviewLiveliness* reaction;
  };
  struct Segment {
    Vec2 start;
    Vec2 end;
    float radius;
  };
  std::vector<Round> rounds;
  std::vector<Segment> segments;
  float left = -4;
  float right = 4;
  float bottom = -7;
};

// A falling ball: gravity, bounces, a new expression on every strike, and a pop of particles when its health
// runs out or it leaves the bottom of the field.
class PreviewBall : public Component {
 public:
  Vec2 velocity;
  float radius = 0.16f;
  int health = 8;
  const PreviewObstacles* obstacles = nullptr;
  uint64_t seed = 1;
  // Never breaks; leaving the bottom it comes back in at the top (a steady load for benchmarks).
  bool endless = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Strike(Vec2 normal, PreviewLiveliness* reaction);
  void Pop();
  Random random_{1};
  Face* face_ = nullptr;
  float expressionFor_ = 0;
};

// Sweeps the turret's barrel, fires balls at a steady pace while fewer than maxBalls are in play, and kicks the
// barrel back on every shot.
class PreviewTurret : public Component {
 public:
  SceneObject* barrel = nullptr;
  const PreviewObstacles* obstacles = nullptr;
  int maxBalls = 36;
  float interval = 0.22f;
  bool endlessBalls = false;
  Color ballColour;
  uint64_t seed = 1;

  // Creates one ball at position with velocity; used by the turret and to prefill the field.
  SceneObject& SpawnBall(Vec2 position, Vec2 velocity);

 protected:
  void Start() override;
  void Update() override;

 private:
  int CountBalls() const;
  Random random_{1};
  float sinceShot_ = 0;
  float recoil_ = 0;
  uint64_t spawned_ = 0;
};

}  // namespace gf
