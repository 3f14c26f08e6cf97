/*
 * Loads scenes with tween components and checks them at two levels: the definition read from the
 * text, and the values that change as the scene ticks. The fixture ties a tween manager to the
 * scene and hands it to the loaders, so ticking the scene plays the loaded tweens. Refused input
 * is checked through the collected error text. A derived fixture registers the loaders without a
 * manager.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/scene_data/tween_component_loaders.h"
#include "engine/scene_data/ui_component_loaders.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace gf {
namespace {

struct TweenLoaders : ::testing::Test {
  ComponentLoaders loaders;
  DataErrors errors;
  Scene scene;
  // Declared after scene because it is built from it; members are destroyed in reverse order, so
  // the manager also goes first.
  TweenManager tweens{scene};

  // The default argument lets the test framework construct the fixture without arguments. The
  // manager exists either way; the flag only decides whether the loaders are given it.
  explicit TweenLoaders(bool withTweens = true) {
    RegisterUiComponentLoaders(loaders);
    RegisterTweenComponentLoaders(loaders, withTweens ? &tweens : nullptr);
  }
  bool Load(std::string_view text) {
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "tweens.toml", errors);
    return data && loader.Build(*data, scene, errors);
  }
  // Sixty ticks make one second of unscaled time.
  void Ticks(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
  // The object must exist and carry a TweenAnimation, as neither lookup is checked. The reference
  // points into the component, so it is valid only as long as the component is.
  const TweenAnimationDef& Def(std::string_view object) {
    return scene.FindByName(object)->GetComponent<TweenAnimation>()->Def();
  }
};

TEST_F(TweenLoaders, ADesignersTweensPlayOnWhatTheyName) {
  ASSERT_TRUE(Load(R"(
[[object]]
name = "Panel"
[[object.component]]
type = "CanvasGroup"
alpha = 0.0
[[object.component]]
type = "TweenAnimation"
id = "Panel_In"
tween = "fade"
target = "CanvasGroup.alpha"
to = 1.0
duration = 0.5
ease = "Linear"
timeStream = "real"

[[object]]
name = "Panel.badge"
parent = "Panel"
[[object.component]]
type = "Image"
color = "#000000"
[[object.component]]
type = "TweenAnimation"
id = "Badge_Flash"
tween = "color"
target = "Image.color"
to = "#ffffff"
duration = 0.25
loops = -1
loopType = "yoyo"
autoPlay = false

[[object]]
name = "Pop"
[[object.component]]
type = "TweenAnimation"
id = "Pop"
tween = "scale"
from = [0, 0]
to = [1.2, 1.2]
delay = 0.1
ease = "OutBack"
overshoot = 2.0
autoKill = true

[[object]]
name = "Shake"
[[object.component]]
type = "TweenAnimation"
id = "Shake"
tween = "shakePosition"
duration = 0.3
strength = 0.2
vibrato = 20
randomness = 45
fadeOut = false
rotateMode = "exact"
)")) << errors.Text();

  const TweenAnimationDef& pop = Def("Pop");
  EXPECT_EQ(pop.type, TweenAnimationType::Scale);
  EXPECT_EQ(pop.to.vector, Vec3(1.2f, 1.2f, 1)) << "a plane scale keeps its depth";
  // An assertion that stops the test, because the next line dereferences the optional start value.
  ASSERT_TRUE(pop.from);
  EXPECT_EQ(pop.from->vector, Vec3(0, 0, 1));
  EXPECT_EQ(pop.delay, 0.1f);
  EXPECT_EQ(pop.ease, Ease::OutBack);
  EXPECT_EQ(pop.overshoot, 2.f);
  EXPECT_TRUE(pop.autoKill);
  const TweenAnimationDef& shake = Def("Shake");
  EXPECT_EQ(shake.vibration.strength, 0.2f);
  EXPECT_EQ(shake.vibration.vibrato, 20);
  EXPECT_EQ(shake.vibration.randomness, 45);
  EXPECT_FALSE(shake.vibration.fadeOut);
  EXPECT_EQ(shake.rotateMode, RotateMode::Exact);
  const TweenAnimationDef& flash = Def("Panel.badge");
  // The text writes endless looping as -1.
  EXPECT_EQ(flash.loops, kEndless);
  EXPECT_EQ(flash.loopType, LoopType::Yoyo);
  EXPECT_FALSE(flash.autoPlay);

  // The fade runs on real time: a paused game still shows the panel.
  scene.SetTimeScale(0);
  // 30 ticks are 0.5 s, the full duration of the fade.
  Ticks(30);
  // A linear fade over 30 ticks moves about 0.033 per tick, so a tolerance of 0.02 still catches a
  // fade that is one tick short.
  EXPECT_NEAR(scene.FindByName("Panel")->GetComponent<CanvasGroup>()->alpha, 1, 0.02f);
  scene.SetTimeScale(1);
  Image& badge = *scene.FindByName("Panel.badge")->GetComponent<Image>();
  EXPECT_EQ(badge.color, Color::FromHex(0x000000)) << "waits for its restart";
  // Restart goes by the tween's id, not by the name of the object that carries it.
  EXPECT_EQ(tweens.Restart("Badge_Flash"), 1);
  // 15 ticks are 0.25 s, one full leg of the yoyo, so the colour is at its far end. More ticks
  // would take it back towards black.
  Ticks(15);
  EXPECT_EQ(badge.color, Color::FromHex(0xffffff));
  EXPECT_TRUE(tweens.IsTweening(*scene.FindByName("Panel.badge")));
}

// All the faulty components sit on one object in one text, so the loader has to go on after the
// first error and collect the rest.
TEST_F(TweenLoaders, WhatATweenCannotAnimateIsRefusedByName) {
  EXPECT_FALSE(Load(R"(
[[object]]
name = "A"
[[object.component]]
type = "TweenAnimation"
tween = "fade"
target = "Image.color"
[[object.component]]
type = "TweenAnimation"
id = "B"
tween = "wobble"
[[object.component]]
type = "TweenAnimation"
id = "C"
tween = "shakeScale"
to = [1, 1]
[[object.component]]
type = "TweenAnimation"
id = "D"
tween = "move"
loops = 0
ease = "Smooth"
[[object.component]]
type = "TweenAnimation"
id = "E"
tween = "scale"
target = "CanvasGroup.alpha"
)"));
  const std::string text = errors.Text();
  // Error paths name the component's type and not its id, so these components share the prefix
  // A.TweenAnimation and are told apart by field or by message.
  EXPECT_NE(text.find("A.TweenAnimation.id"), std::string::npos) << text;
  EXPECT_NE(text.find("A.TweenAnimation.target"), std::string::npos) << "no image on the object\n" << text;
  EXPECT_NE(text.find("unknown 'wobble'"), std::string::npos) << text;
  EXPECT_NE(text.find("shakes take no value"), std::string::npos) << text;
  // Zero loops is refused, whereas -1 is accepted as endless.
  EXPECT_NE(text.find("A.TweenAnimation.loops"), std::string::npos) << text;
  EXPECT_NE(text.find("unknown 'Smooth'"), std::string::npos) << text;
}

struct TweenLoadersWithoutManager : TweenLoaders {
  TweenLoadersWithoutManager() : TweenLoaders(false) {}
};

// Registering without a manager must succeed; the refusal comes only when a scene uses a tween.
TEST_F(TweenLoadersWithoutManager, ASceneNamingATweenNeedsATweenManager) {
  EXPECT_FALSE(Load(R"(
[[object]]
name = "A"
[[object.component]]
type = "TweenAnimation"
id = "A"
tween = "move"
)"));
  EXPECT_NE(errors.Text().find("needs a tween manager"), std::string::npos) << errors.Text();
}

}  // namespace
}  // namespace gf
