/*
 * Assembles the board, walls, turret and interface, and collects what balls can hit in one
 * PreviewObstacles. That object sits in a component on the root, because the turret keeps a
 * pointer to it after building ends. BuildPreviewScene first sets its limits from the view, then
 * the board adds a round for each shape and the walls add segments, and the turret is built last
 * of the three. Balls are spawned up front only with prefill, which needs the finished turret. The
 * seed in the options feeds the faces, the sparkle, the turret and the prefilled balls.
 */
#include "render/preview/preview_scene.h"

#include <memory>

#include <fmt/format.h>

#include "engine/core/camera.h"
#include "engine/core/face.h"
#include "engine/core/particle_effect.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "render/preview/preview_actors.h"
#include "render/preview/preview_hud.h"

namespace gf {
namespace {

constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr float kSpacing = 1.0f;
// Centre of the top left cell: columns run from x = -2.5 to 2.5 and rows from y = 0.2 down to
// -3.8.
constexpr Vec2 kBoardTopLeft{-2.5f, 0.2f};
constexpr Vec2 kTurretAt{0, 4.7f};
constexpr int kGolden = -1;
constexpr int kEmpty = -2;
// What stands on each cell, top row first.
constexpr int kLayout[kRows][kColumns] = {{0, 1, 2, 3, 4, 5},
                                          {6, 7, 8, 9, 10, 11},
                                          {11, 10, kGolden, 9, 8, 7},
                                          {6, 5, kEmpty, 4, 3, 2},
                                          {1, 0, kEmpty, kEmpty, kEmpty, kEmpty}};
constexpr Color kBallColour = Color::FromHex(0xc5f6fa);
constexpr Color kTurretColour = Color::FromHex(0x748ffc);

Vec2 CellPosition(int row, int column) {
  return {kBoardTopLeft.x + static_cast<float>(column) * kSpacing,
          kBoardTopLeft.y - static_cast<float>(row) * kSpacing};
}

// Orders used here, from back to front: cells 0, drag shadow 9, shapes 10, golden sparkle 12,
// walls 15, turret 30 to 32, dragged shape 40.
SpriteRenderer& AddSprite(SceneObject& object, std::string sprite, Vec2 size, int order, Color colour = {}) {
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.size = size;
  renderer.orderInLayer = order;
  renderer.color = colour;
  return renderer;
}

PreviewLiveliness& AddFace(SceneObject& object, uint64_t seed) {
  object.AddComponent<Face>();
  auto& liveliness = object.AddComponent<PreviewLiveliness>();
  liveliness.seed = seed;
  return liveliness;
}

void AddGoldenSparkle(SceneObject& golden, uint64_t seed) {
  auto& sparkle = golden.AddComponent<ParticleEffect>();
  sparkle.looping = true;
  sparkle.duration = 2;
  sparkle.rateOverTime = 5;
  sparkle.shapeRadius = 0.36f;
  sparkle.spreadDegrees = 70;
  sparkle.startSpeed = {0.2f, 0.6f};
  sparkle.startLifetime = {0.6f, 1.1f};
  sparkle.startSize = {0.05f, 0.11f};
  sparkle.gravity = {0, 0.2f};
  sparkle.startColor = Color::FromHex(0xfff3bf);
  sparkle.endColor = Color::FromHex(0xffd43b, 0);
  sparkle.orderInLayer = 12;
  sparkle.seed = seed;
  sparkle.Play();
}

void BuildBoard(Scene& scene, PreviewObstacles& obstacles, uint64_t seed) {
  SceneObject& board = scene.CreateObject("Board");
  // Each shape takes the next number, and the golden one takes two, for its sparkle and its face.
  // Seed 7 starts from 55433, so the first shape gets 55434. Filling another cell in kLayout
  // shifts the seeds of the shapes after it.
  uint64_t next = seed * 7919;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Vec2 at = CellPosition(row, column);
      SceneObject& cell = scene.CreateObject("Cell", &board);
      cell.SetLocalPosition({at, 0});
      AddSprite(cell, "cell", {0.94f, 0.94f}, 0);
      const int content = kLayout[row][column];
      // An empty cell keeps its background but gets no shape and adds no round to the obstacles.
      if (content == kEmpty) continue;
      SceneObject& shape = scene.CreateObject(content == kGolden ? "GoldenShape" : "Shape", &board);
      shape.SetLocalPosition({at, 0});
      if (content == kGolden) {
        AddSprite(shape, "golden.1", {0.86f, 0.86f}, 10);
        AddGoldenSparkle(shape, ++next);
      } else {
        AddSprite(shape, fmt::format("shape.{}", content), {0.86f, 0.86f}, 10);
      }
      PreviewLiveliness& liveliness = AddFace(shape, ++next);
      // The radius is a little under half the sprite's 0.86. The obstacles hold a plain pointer to
      // the face's liveliness, so the shape has to stay in the scene while they are in use.
      obstacles.rounds.push_back({at, 0.38f, &liveliness});
    }
  }
  // A shape being dragged: lifted above its cell, larger, with its shadow left on the board.
  const Vec2 lifted = CellPosition(4, 4) + Vec2{0.1f, 0.22f};
  SceneObject& shadow = scene.CreateObject("DragShadow", &board);
  shadow.SetLocalPosition({lifted + Vec2{0.05f, -0.34f}, 0});
  AddSprite(shadow, "shadow", {1.0f, 0.5f}, 9);
  // Hovers over a cell that kLayout leaves empty and adds no round to the obstacles. Its Face
  // comes without PreviewLiveliness, so the grin and the look are simply set here.
  SceneObject& dragged = scene.CreateObject("DraggedShape", &board);
  dragged.SetLocalPosition({lifted, 0});
  dragged.SetLocalRotation(-6);
  AddSprite(dragged, "shape.3", {0.98f, 0.98f}, 40);
  auto& face = dragged.AddComponent<Face>();
  face.mouth = "mouth.grin";
  face.look = {0, 1};
}

void BuildWalls(Scene& scene, PreviewObstacles& obstacles) {
  const Vec2 walls[2][2] = {{{-3.3f, 2.9f}, {-1.7f, 2.3f}}, {{1.5f, 1.9f}, {3.2f, 2.6f}}};
  for (const auto& wall : walls) {
    SceneObject& object = scene.CreateObject("Wall");
    auto& line = object.AddComponent<LineRenderer>();
    line.start = wall[0];
    line.end = wall[1];
    line.width = 0.14f;
    line.color = Color::FromHex(0xd0bfff);
    line.outlineColor = Color::FromHex(0x5f3dc4);
    line.orderInLayer = 15;
    // Half the drawn width, 0.07, goes with the segment so that the obstacle matches the visible
    // stroke.
    obstacles.segments.push_back({wall[0], wall[1], line.width / 2});
  }
}

PreviewTurret& BuildTurret(Scene& scene, const PreviewObstacles& obstacles, const PreviewOptions& options) {
  SceneObject& turret = scene.CreateObject("Turret");
  turret.SetPosition({kTurretAt, 0});
  AddSprite(turret, "turret.base", {1.25f, 1.25f}, 30, kTurretColour);
  // Housing and barrel are children of the pivot while the base belongs to the turret itself, so
  // turning the pivot moves those two and leaves the base still.
  SceneObject& pivot = scene.CreateObject("TurretPivot", &turret);
  SceneObject& housing = scene.CreateObject("TurretHousing", &pivot);
  housing.SetLocalPosition({0, -0.42f, 0});
  AddSprite(housing, "turret.underbarrel", {0.96f, 0.64f}, 32, kTurretColour);
  SceneObject& barrel = scene.CreateObject("TurretBarrel", &pivot);
  AddSprite(barrel, "turret.barrel", {0.4f, 0.8f}, 31, kTurretColour);
  auto& shooter = pivot.AddComponent<PreviewTurret>();
  shooter.barrel = &barrel;
  shooter.obstacles = &obstacles;
  shooter.maxBalls = options.maxBalls;
  shooter.ballColour = kBallColour;
  shooter.seed = options.seed;
  shooter.endlessBalls = options.endlessBalls;
  return shooter;
}

// Owns the obstacles for as long as the scene lives.
class PreviewWorld : public Component {
 public:
  PreviewObstacles obstacles;
};

}  // namespace

// The 14 units of height are also built into the earnings label positions of the HUD, so the two
// must change together.
WorldView PreviewView() { return {{0, 0}, 7}; }

void BuildPreviewScene(Scene& scene, const PreviewOptions& options) {
  SceneObject& root = scene.CreateObject("Preview");
  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.SetPosition({PreviewView().centre, -10});
  camera.AddComponent<Camera>().orthographicSize = PreviewView().halfHeight;
  PreviewObstacles& obstacles = root.AddComponent<PreviewWorld>().obstacles;
  const WorldView view = PreviewView();
  obstacles.left = view.centre.x - view.halfHeight * 9.f / 16.f;
  // Mirroring works because the view is centred on x = 0; the sides come out at -3.9375 and
  // 3.9375.
  obstacles.right = -obstacles.left;
  // Comes out at -7.5, half a unit below the visible edge.
  obstacles.bottom = view.centre.y - view.halfHeight - 0.5f;
  BuildBoard(scene, obstacles, options.seed);
  BuildWalls(scene, obstacles);
  PreviewTurret& turret = BuildTurret(scene, obstacles, options);
  BuildPreviewHud(scene);
  if (!options.prefill) return;
  Random random(options.seed * 104729);
  for (int i = 0; i < options.maxBalls; ++i) {
    // Inside braces the random draws are evaluated left to right, so a seed gives the same x and y
    // under any compiler.
    const Vec2 at{random.Range(obstacles.left + 0.3f, obstacles.right - 0.3f), random.Range(-3.f, 6.5f)};
    turret.SpawnBall(at, {random.Range(-2.f, 2.f), random.Range(-3.f, 1.f)});
  }
}

}  // namespace gf
