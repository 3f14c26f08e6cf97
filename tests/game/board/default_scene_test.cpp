/*
 * Holds the game's own scene data and default settings to what the board code needs from them.
 * Each test builds a fresh board scene, stops at once if it did not load, and then either follows
 * the controller's references or instantiates templates and inspects their components. The board's
 * Initialize steps are not run here, so the checks see objects as the data made them, before any
 * wave or saved shape touches them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/face.h"
#include "engine/core/log.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"
#include "engine/tween/tween_animation.h"
#include "game/balls/screen_edge_collider.h"
#include "game/board/board_test_scene.h"
#include "game/board/golden_shape.h"
#include "game/board/shape_animator.h"
#include "game/board/swap_mouth.h"

namespace gf {
namespace {

// Collects the ids in the order the tweens are found and keeps duplicates, so the result tells
// whether an id is present, not that it is unique.
std::vector<std::string> TweenIds(SceneObject& object) {
  std::vector<TweenAnimation*> tweens;
  object.GetComponentsInChildren(tweens);
  std::vector<std::string> ids;
  for (TweenAnimation* tween : tweens) ids.push_back(tween->Id());
  return ids;
}

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(DefaultScene, LoadsWithoutErrorsAndWiresTheBoardToTheController) {
  test::BoardTestScene board;
  ASSERT_TRUE(board.Loaded()) << board.errors.Text();
  ASSERT_NE(board.controller, nullptr);
  ASSERT_NE(board.controller->GridController, nullptr);
  ASSERT_NE(board.controller->ShapeController, nullptr);
  ASSERT_NE(board.controller->ScreenCollider, nullptr);
  ASSERT_NE(board.controller->GameCamera, nullptr);
  EXPECT_NEAR(board.controller->GameCamera->orthographicSize, 8, 1e-6);
  EXPECT_NEAR(board.controller->GameCamera->aspect, 9.f / 16.f, 1e-6);

  GridController& grid = board.Grid();
  EXPECT_GE(grid.CellCount(), 20);
  // Three neighbouring cells in the row y = 2, all needed from the first wave on.
  for (Vec2 tutorial : {Vec2{1, 2}, Vec2{2, 2}, Vec2{3, 2}}) {
    GridCell* cell = grid.GetCell(tutorial);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->UnlockWave(), 1);
  }
  int openedLater = 0;
  // Each comparison adds 0 or 1, so this counts the cells that open in waves 2 to 5; those open
  // from wave 1 are left out.
  for (const Ref<GridCell>& cell : grid.GridCells()) openedLater += cell->UnlockWave() > 1 && cell->UnlockWave() <= 5;
  EXPECT_GE(openedLater, 4) << "more cells open over the first waves";
  // Grid coordinates are one unit apart; the world spacing leaves room for balls between the shapes.
  const Vec3 a = grid.GetCell({1, 2})->Object().Position();
  const Vec3 b = grid.GetCell({2, 2})->Object().Position();
  // The two cells differ by 1 in x only, so their world distance must equal exactly one horizontal
  // spacing.
  EXPECT_NEAR(b.x - a.x, grid.cellSpacingUnits.x, 1e-5);
  EXPECT_GT(grid.cellSpacingUnits.x, 1.2f);
  EXPECT_GT(grid.cellSpacingUnits.y, 1.2f);
}

TEST(DefaultScene, EveryRankHasItsOwnShapeTemplateWithFaceTweensAndATaggedCollider) {
  test::BoardTestScene board;
  ASSERT_TRUE(board.Loaded()) << board.errors.Text();
  const std::vector<ObjectTemplate>& templates = board.settings.shapeRankTemplates;
  ASSERT_EQ(templates.size(), 12u);
  // A set drops repeats, so its size at the end equals the number of templates only if no two
  // ranks share a sprite.
  std::set<std::string> sprites;
  for (size_t rank = 0; rank < templates.size(); ++rank) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    SceneObject* shape = board.scene.Instantiate(templates[rank]);
    ASSERT_NE(shape, nullptr);
    auto* draggable = shape->GetComponent<DraggableShape>();
    ASSERT_NE(draggable, nullptr);
    // The position in the settings list and the rank stored in the template are separate data and
    // must agree: the template at index 3 has to report rank 3.
    EXPECT_EQ(draggable->Rank(), static_cast<int>(rank));
    ASSERT_NE(draggable->targetCollider.Get(), nullptr);
    EXPECT_EQ(draggable->targetCollider->Object().Tag(), "ShapeCollider");
    // The tag sits on the collider's own object, and that object must be a direct child of the
    // shape; one level deeper and the parent lookup would miss the shape.
    EXPECT_EQ(draggable->targetCollider->Object().Parent(), shape) << "balls find the shape on the collider's parent";
    ASSERT_NE(draggable->shapeAnimator.Get(), nullptr);
    SpriteRenderer* sprite = draggable->shapeAnimator->sprite.Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, "shape." + std::to_string(rank));
    sprites.insert(sprite->sprite);
    EXPECT_NE(sprite->Object().GetComponent<Face>(), nullptr);
    const std::vector<std::string> ids = TweenIds(*shape);
    for (std::string_view id : {"Shape_Drag", "Shape_Spawn", "FreeShape_Spawn", "Shape_Merge", "Shape_Hit", "Blink",
                                "SwapMouth", "EarnedPoints"}) {
      if (id == "EarnedPoints") continue;  // on the earnings text template
      EXPECT_TRUE(Contains(ids, id)) << id;
    }
    std::vector<SwapMouth*> mouths;
    shape->GetComponentsInChildren(mouths);
    // Exactly one, which also makes the index 0 below valid. That mouth must refer to the very
    // face on the sprite's object, or it would change a face other than the one shown.
    ASSERT_EQ(mouths.size(), 1u);
    EXPECT_EQ(mouths[0]->face.Get(), sprite->Object().GetComponent<Face>());
    EXPECT_GE(mouths[0]->mouthSprites.size(), 3u);
    EXPECT_TRUE(draggable->EarningsText);
  }
  EXPECT_EQ(sprites.size(), 12u);
}

TEST(DefaultScene, EveryTemplateInstantiates) {
  test::BoardTestScene board;
  ASSERT_TRUE(board.Loaded()) << board.errors.Text();
  board.scene.Tick();  // the fixture has no clock, so the controller's start declines to run, with its line
  // Starts after the first tick, so the line logged by the controller's start is not among those
  // checked below.
  log::Capture capture;
  for (std::string_view name : {"Cell", "EarningsText", "ShapeBase", "GoldenShape", "Ball", "BallNeon", "BallCandy",
                                "BallForest", "BallOcean", "BallSunset", "BallGalaxy"}) {
    SCOPED_TRACE(std::string(name));
    SceneObject* made = board.scene.Instantiate(name);
    ASSERT_NE(made, nullptr);
    // A non-null result is not enough, since an object bearing this name stands for a template
    // that did not build.
    EXPECT_NE(made->Name(), "(broken template)");
  }
  for (const ObjectTemplate& shape : board.settings.shapeRankTemplates)
    EXPECT_NE(board.scene.Instantiate(shape), nullptr);
  EXPECT_NE(board.scene.Instantiate(board.settings.goldenShapeTemplate)->GetComponent<GoldenShape>(), nullptr);
  // Everything instantiated above is still in the scene and runs together for half a second, so
  // errors logged while updating are caught as well as those from creation.
  board.Run(0.5);
  // Only lines of level Error fail the test; other levels may appear.
  for (const log::CapturedLine& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
  EXPECT_TRUE(Contains(TweenIds(*board.scene.Instantiate("EarningsText")), "EarnedPoints"));
}

TEST(DefaultScene, BallsHaveATaggedColliderATrailAFaceAndALivelyBounce) {
  test::BoardTestScene board;
  ASSERT_TRUE(board.Loaded()) << board.errors.Text();
  // The plain ball and its six variants must all meet the same demands, since each is a template
  // of its own and could lack a part the others have.
  for (std::string_view name :
       {"Ball", "BallNeon", "BallCandy", "BallForest", "BallOcean", "BallSunset", "BallGalaxy"}) {
    SCOPED_TRACE(std::string(name));
    SceneObject* made = board.scene.Instantiate(name);
    ASSERT_NE(made, nullptr);
    Ball* ball = made->GetComponent<Ball>();
    ASSERT_NE(ball, nullptr);
    EXPECT_NE(ball->trailRenderer.Get(), nullptr);
    EXPECT_NE(ball->ballAnimator.Get(), nullptr);
    EXPECT_NE(made->GetComponent<Face>(), nullptr);
    auto* collider = made->GetComponentInChildren<CircleCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Object().Tag(), "BallCollider");
    EXPECT_EQ(collider->Object().Parent(), made);
    // Both ends are allowed: 0.5 and 0.7 pass, while 0.45 or 0.75 would fail.
    EXPECT_GE(collider->Bounciness(), 0.5f);
    EXPECT_LE(collider->Bounciness(), 0.7f);
  }
}

}  // namespace
}  // namespace gf
