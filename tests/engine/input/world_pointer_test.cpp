/*
 * Drives PointerInput with presses, moves and taps and checks which object each one reaches and in
 * what order the callbacks arrive. A hit comes either from the UI or, through the camera and the
 * raycaster, from a collider in the physics world. Recorders on the shapes write "name.event"
 * strings to one shared journal, which tests compare whole or filtered by name. No test ticks the
 * scene, so shapes stay where they were put.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/input/physics_world_raycaster.h"
#include "engine/input/pointer_input.h"
#include "engine/input/pointer_recorder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_scene.h"

namespace gf {
namespace {

using Journal = std::vector<std::string>;

// A board seen by a camera 10 units high on the reference screen (192 pixels per unit, the origin at the
// screen's centre), hit tested through the real physics world, with a sell zone in the UI near the bottom.
struct Board {
  // Declared first because the physics world, the input and the sell zone are built from it, and
  // members initialise in declaration order.
  Scene scene;
  PhysicsWorld physics{scene};
  PhysicsWorldRaycaster raycaster{physics};
  PointerInput input{scene};
  Journal journal;
  SceneObject& sellZone = [&]() -> SceneObject& {
    SceneObject& canvas = test::AddCanvas(scene);
    // Screen y 1600..1800 is world y -3.33..-4.37.
    SceneObject& zone =
        test::AddElement(scene, canvas, "sell", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 220}, {400, 200});
    zone.AddComponent<Image>();
    zone.SetTag("SellShape");
    return zone;
  }();

  Board() {
    SceneObject& eye = scene.CreateObject("camera");
    auto& camera = eye.AddComponent<Camera>();
    // Half the view height: 5 gives 10 units over 1920 pixels, hence 192 pixels per unit.
    camera.orthographicSize = 5;
    camera.MatchScreen(scene.ScreenSize());
    input.SetCamera(&camera);
    input.SetWorldRaycaster(&raycaster);
  }

  SceneObject& AddShape(std::string name, Vec2 at, std::string sortingLayer = "Default", int orderInLayer = 0) {
    SceneObject& shape = scene.CreateObject(std::move(name));
    shape.SetPosition({at, 0});
    // A unit square centred on the object: a shape at x 0 is hit from -0.5 to 0.5.
    shape.AddComponent<BoxCollider>(physics, Vec2{1, 1});
    auto& sprite = shape.AddComponent<SpriteRenderer>();
    sprite.sortingLayer = std::move(sortingLayer);
    sprite.orderInLayer = orderInLayer;
    shape.AddComponent<test::PointerRecorder>(journal);
    return shape;
  }

  Journal EventsOf(const std::string& name) const {
    Journal of;
    // The dot in the prefix keeps a name from matching a longer one that starts with it.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(of),
                 [&](const std::string& e) { return e.starts_with(name + "."); });
    return of;
  }
};

TEST(WorldPointer, ADragOnAShapeBeginsDragsAndEndsOverTheSellZone) {
  Board board;
  SceneObject& shape = board.AddShape("shape", {0, 0});
  auto& recorder = *shape.GetComponent<test::PointerRecorder>();

  board.input.PointerDownAtWorld({0.2f, 0.1f});
  EXPECT_EQ(board.input.HoveredObject(), &shape);
  // Below the shape's edge at -0.5 but above the zone's top at -3.33, so the pointer is over
  // neither: the shape hears exit, then begin and its first drag.
  board.input.PointerMoveAtWorld({0.2f, -1.5f});
  board.input.PointerMoveAtWorld({0, -3.9f});
  EXPECT_EQ(board.input.HoveredObject(), &board.sellZone) << "the UI zone is under the dragging finger";
  board.input.PointerUpAtWorld({0, -3.9f});

  EXPECT_EQ(board.journal, (Journal{"shape.enter", "shape.down", "shape.exit", "shape.begin", "shape.drag",
                                    "shape.drag", "shape.up", "shape.end"}));
  const PointerEventData& end = recorder.last;
  EXPECT_EQ(end.HoveredObject(), &board.sellZone);
  EXPECT_TRUE(end.HoveredObject()->CompareTag("SellShape"));
  // The moves leave the press data alone: it still holds (0.2, 0.1), while worldPosition has
  // followed the pointer to -3.9.
  EXPECT_NEAR(end.pointerPressRaycast.worldPosition.x, 0.2f, 1e-3f) << "where the press hit the shape";
  EXPECT_NEAR(end.pointerPressRaycast.worldPosition.y, 0.1f, 1e-3f);
  EXPECT_NEAR(end.worldPosition.y, -3.9f, 1e-3f);
}

TEST(WorldPointer, DraggingAcrossASecondShapeEntersAndExitsItOnce) {
  Board board;
  board.AddShape("dragged", {0, 0});
  board.AddShape("other", {2, 0});
  board.input.PointerDownAtWorld({0, 0});
  // The other shape covers x 1.5 to 2.5: the first move falls short of it, three land inside and
  // the last is beyond. All five still reach the dragged shape as drags.
  for (const Vec2 at : {Vec2{1, 0}, Vec2{1.7f, 0.1f}, Vec2{2, 0.3f}, Vec2{2.3f, -0.2f}, Vec2{3.5f, 0}})
    board.input.PointerMoveAtWorld(at);
  board.input.PointerUpAtWorld({3.5f, 0});
  EXPECT_EQ(board.EventsOf("other"), (Journal{"other.enter", "other.exit"}));
  EXPECT_EQ(board.EventsOf("dragged"),
            (Journal{"dragged.enter", "dragged.down", "dragged.exit", "dragged.begin", "dragged.drag", "dragged.drag",
                     "dragged.drag", "dragged.drag", "dragged.drag", "dragged.up", "dragged.end"}));
}

TEST(WorldPointer, TheTopmostShapeBySortingLayerAndOrderTakesThePress) {
  Board board;
  board.AddShape("low", {0, 0}, "Default", 5);
  SceneObject& lifted = board.AddShape("lifted", {0.2f, 0}, "UI", 0);
  SceneObject& middle = board.AddShape("middle", {-0.2f, 0}, "Default", 7);
  // This pixel is the screen's centre, world (0, 0), which all three boxes cover: low from x -0.5
  // to 0.5, lifted from -0.3 to 0.7, middle from -0.7 to 0.3.
  EXPECT_EQ(board.input.Raycast({540, 960}).Object(), &lifted) << "the UI layer is above every Default order";
  lifted.SetActive(false);
  // Both remaining shapes are on Default, so order 7 beats 5.
  EXPECT_EQ(board.input.Raycast({540, 960}).Object(), &middle);
  middle.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(board.input.Raycast({540, 960}).Object()->Name(), "low") << "a disabled collider cannot be hit";

  // The UI comes first: a sell zone moved over the shapes hides them.
  board.sellZone.GetComponent<RectTransform>()->anchoredPosition = {0, 960};
  // At 960 above its bottom anchor the zone is centred on the tested pixel.
  EXPECT_EQ(board.input.Raycast({540, 960}).Object(), &board.sellZone);
}

TEST(WorldPointer, TapFindsAWorldObjectThroughTheCamera) {
  Board board;
  board.AddShape("shape", {1, -1});
  EXPECT_EQ(board.input.Tap("shape")->Name(), "shape");
  // A press and release with no move between them ends in a click, without begin, drag or end.
  EXPECT_EQ(board.journal, (Journal{"shape.enter", "shape.down", "shape.up", "shape.click"}));
  EXPECT_EQ(board.input.Tap("nothing"), nullptr);
}

}  // namespace
}  // namespace gf
