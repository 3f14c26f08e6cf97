/*
 * Covers the logic around a frame that needs no window: turning real time into ticks, fitting the
 * view to the screen, collecting and sorting what is drawn, keeping trail points and passing
 * application events on. The drawing tests build small scenes and compare the collected lists with
 * expected names, transforms and objects. Each test makes its own scene or accumulator, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/core/face.h"
#include "engine/core/particle_effect.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "render/draw/draw_list.h"
#include "render/draw/view.h"
#include "render/frame/application_events.h"
#include "render/frame/tick_accumulator.h"
#include "render/world/trail_history.h"

namespace gf {
namespace {

// Half a tick yields nothing but is kept, so the second half completes one. The jittered frames
// include 0.0166, slightly less than 1/60 = 0.01667, and it must still give a tick at once; simply
// rounding the stored time down would give 0 there and make motion stutter.
TEST(TickAccumulator, TurnsRealTimeIntoWholeTicks) {
  TickAccumulator accumulator(1.0 / 60, 4);
  EXPECT_EQ(accumulator.Advance(1.0 / 120), 0);
  EXPECT_EQ(accumulator.Advance(1.0 / 120), 1);
  EXPECT_EQ(accumulator.Advance(1.0 / 30), 2);
  // Vsync jitter around one tick still gives exactly one tick per frame.
  for (double frame : {0.0166, 0.0168, 0.01655, 0.01675}) EXPECT_EQ(accumulator.Advance(frame), 1) << frame;
}

// Two seconds are worth 120 ticks, but only 4 run and less than one tick stays stored; a kept
// backlog would make the following frames run at the cap as well. For Reset, 1/100 s is 0.6 of a
// tick: two of them would reach 1.2 and give a tick, so the final 0 shows that the first was
// dropped.
TEST(TickAccumulator, CapsCatchUpAndDropsTheBacklog) {
  TickAccumulator accumulator(1.0 / 60, 4);
  EXPECT_EQ(accumulator.Advance(2.0), 4);
  EXPECT_LT(accumulator.Pending(), 1.0 / 60);
  EXPECT_EQ(accumulator.Advance(1.0 / 60), 1);
  accumulator.Advance(1.0 / 100);
  accumulator.Reset();
  EXPECT_EQ(accumulator.Advance(1.0 / 100), 0);
}

// At 1000 × 960 the height limits the view: the width is 960 × 9 / 16 = 540, leaving (1000 - 540)
// / 2 = 230 on each side. In the mapping, a half-height of 8 units spreads 960 pixels over 16
// units, 60 per unit. World y points up and pixel y down, so (1, 8) lands at x = 270 + 60 and y =
// 480 - 480.
TEST(Viewport, LetterboxesToTheAspect) {
  EXPECT_EQ(FitAspect(540, 960, 9.f / 16), (Viewport{0, 0, 540, 960}));
  EXPECT_EQ(FitAspect(1000, 960, 9.f / 16), (Viewport{230, 0, 540, 960}));
  EXPECT_EQ(FitAspect(540, 1200, 9.f / 16), (Viewport{0, 120, 540, 960}));
  const ScreenMapping mapping({0, 0, 540, 960}, {{0, 0}, 8});
  EXPECT_EQ(mapping.PixelsPerUnit(), 60);
  EXPECT_EQ(mapping.ToPixels({0, 0}), (Vec2{270, 480}));
  EXPECT_EQ(mapping.ToPixels({1, 8}), (Vec2{330, 0}));
  EXPECT_EQ(mapping.ToWorld({330, 0}), (Vec2{1, 8}));
}

// Depth goes into the local z. The component is returned rather than the object, so callers can
// disable it directly or reach its object through it.
SpriteRenderer& Sprite(Scene& scene, const char* name, const char* layer, int order, float z,
                       SceneObject* parent = nullptr) {
  SceneObject& object = scene.CreateObject(name, parent);
  object.SetLocalPosition({0, 0, z});
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.sprite = "ball";
  sprite.sortingLayer = layer;
  sprite.orderInLayer = order;
  return sprite;
}

// The four Default sprites of order 1 are split by z, larger first, and the tie at 0 keeps
// creation order. The unknown layer sorts as if it were Default, so its order 2 falls between 1
// and 3. The layer outranks the order: "dragged" comes last in spite of its -5.
TEST(DrawList, SortsByLayerThenOrderThenDepthThenSceneOrder) {
  Scene scene;
  Sprite(scene, "dragged", "UI", -5, 0);
  Sprite(scene, "front", "Default", 3, 0);
  Sprite(scene, "far", "Default", 1, 5);
  Sprite(scene, "near", "Default", 1, -5);
  Sprite(scene, "first", "Default", 1, 0);
  Sprite(scene, "second", "Default", 1, 0);
  Sprite(scene, "unknown layer", "Sky", 2, 0);
  std::vector<std::string> order;
  for (const DrawItem& item : CollectDrawItems(scene)) order.push_back(item.component->Object().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"far", "first", "second", "near", "unknown layer", "front", "dragged"}));
}

// Of the four drawable objects only the child is left: one is inactive, one has its renderer
// disabled and the effect is empty. The child has no rotation or scale of its own, so the 90
// degrees and the scale of 2 must come from the parent.
TEST(DrawList, SkipsInactiveAndDisabledAndAccumulatesTransforms) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetLocalPosition({1, 2, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  SpriteRenderer& child = Sprite(scene, "child", "Default", 0, 0, &parent);
  child.Object().SetLocalPosition({1, 0, 0});
  child.Object().AddComponent<Face>();
  Sprite(scene, "hidden", "Default", 0, 0).Object().SetActive(false);
  Sprite(scene, "off", "Default", 0, 0).SetEnabled(false);
  auto& effect = scene.CreateObject("quiet effect").AddComponent<ParticleEffect>();
  (void)effect;  // no live particles: nothing to draw
  const std::vector<DrawItem> items = CollectDrawItems(scene);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].transform.position.x, child.Object().Position().x, 1e-5);
  EXPECT_NEAR(items[0].transform.position.y, child.Object().Position().y, 1e-5);
  EXPECT_EQ(items[0].transform.rotation, 90);
  EXPECT_EQ(items[0].transform.scale, (Vec2{2, 2}));
  EXPECT_NE(items[0].face, nullptr);
}

TEST(DrawList, HandsTheUiTheCanvasesItStoppedAtSoItsListIsTheSceneWalksOwn) {
  Scene scene;
  scene.SetScreenSize({540, 960});
  // The return type is spelled out because a lambda would otherwise deduce a value and try to copy
  // the object.
  auto canvasWithElement = [&](const std::string& name, SceneObject* parent, bool enabled) -> SceneObject& {
    SceneObject& object = scene.CreateObject(name, parent);
    object.AddComponent<Canvas>().SetEnabled(enabled);
    scene.CreateObject(name + " element", &object).AddComponent<RectTransform>();
    return object;
  };
  Sprite(scene, "ball", "Default", 0, 0);
  canvasWithElement("hud", nullptr, true);
  SceneObject& holder = scene.CreateObject("holder");
  Sprite(scene, "held", "Default", 0, 0, &holder);
  canvasWithElement("held canvas", &holder, true);
  // A disabled canvas stops the world's walk; the UI looks below it for enabled ones.
  SceneObject& off = canvasWithElement("off", nullptr, false);
  canvasWithElement("inside off", &off, true);
  canvasWithElement("hidden", nullptr, true).SetActive(false);

  std::vector<DrawItem> items;
  std::vector<SceneObject*> canvases;
  CollectDrawItems(scene, items, &canvases);
  EXPECT_EQ(items.size(), 2u) << "the sprites only";
  std::vector<std::string> found;
  for (SceneObject* object : canvases) found.push_back(object->Name());
  // "inside off" is missing because the walk stops at "off" and does not look below it, and
  // "hidden" because it is inactive.
  EXPECT_EQ(found, (std::vector<std::string>{"hud", "held canvas", "off"}));

  std::vector<UiDrawItem> fromWalk, fromScene;
  BuildUiDrawList(canvases, scene.ScreenSize(), fromWalk);
  BuildUiDrawList(scene, fromScene);
  ASSERT_EQ(fromWalk.size(), fromScene.size());
  // Six items fit the three active, enabled canvases, "hud", "held canvas" and "inside off", at
  // two objects each: the canvas and its element.
  ASSERT_EQ(fromWalk.size(), 6u);
  for (size_t i = 0; i < fromWalk.size(); ++i) EXPECT_EQ(fromWalk[i].object, fromScene[i].object) << i;
}

// At frame 31 a quarter second reaches back 15 frames, to frame 16. Frames 16 to 31 are 16 points,
// and the limit of 17 leaves room for one more. The check on the oldest point's age guards the
// other side, so that the trail is not cut much too short.
TEST(TrailHistory, KeepsRecentSpacedPointsAndForgetsDeadTrails) {
  Scene scene;
  auto& trail = scene.CreateObject("ball").AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  TrailHistory history;
  for (int frame = 0; frame <= 30; ++frame) history.Sample(trail, {0, -0.1f * frame}, frame / 60.0);
  const auto& points = history.Sample(trail, {0, -3.1f}, 31 / 60.0);
  EXPECT_LE(points.size(), 17u);  // a quarter second at 60 frames a second, and the head
  EXPECT_GE(31 / 60.0 - points.front().time, 0.2);
  EXPECT_EQ(points.back().position, (Vec2{0, -3.1f}));
  // Standing still does not pile points up.
  for (int frame = 32; frame < 40; ++frame) history.Sample(trail, {0, -3.1f}, frame / 60.0);
  EXPECT_LE(history.Sample(trail, {0, -3.1f}, 40 / 60.0).size(), 17u);
  // The trail reference must not be used from here on. Prune takes no argument, so the history has
  // to find out by itself which trails are gone.
  scene.Destroy(trail.Object());
  scene.Tick();
  history.Prune();
  EXPECT_EQ(history.TrailCount(), 0u);
}

// Writes both kinds of callback into one list, so a test can check their order relative to each
// other and not just how often each came.
class ApplicationRecorder : public Component {
 public:
  std::vector<std::string> calls;

 protected:
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

SDL_Event WindowEvent(Uint8 kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  return event;
}

// Six window events must give four calls. Hiding after minimising does not pause again, and a
// second focus gain is ignored. Losing focus comes before the pause, and the resume before focus
// returns.
TEST(ApplicationEvents, MinimiseAndFocusReachTheSceneOnceInAPhonesOrder) {
  Scene scene;
  auto& recorder = scene.CreateObject("recorder").AddComponent<ApplicationRecorder>();
  ApplicationEvents events(scene);
  events.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  events.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(events.Paused());
  events.Handle(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
  events.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  events.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  events.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(events.Paused());
  // This event has a type of its own instead of being a window event, so the helper above cannot
  // build it. It must pause the scene without any minimise event.
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  events.Handle(background);
  EXPECT_EQ(recorder.calls.back(), "pause");
}

}  // namespace
}  // namespace gf
