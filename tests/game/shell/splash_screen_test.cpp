/*
 * Follows a splash screen from its first tick until it removes itself. Scene loads are simulated
 * by notifying the scene manager, and ticks of 1/60 s advance the fade, so alpha can be predicted
 * for each frame. No scene is really loaded.
 */
#include "game/shell/splash_screen.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "game/shell/shell_fixture.h"

namespace gf {
namespace {

constexpr std::string_view kSplash = R"(
[[object]]
name = "Splash"
  [[object.component]]
  type = "Canvas"
  [[object.component]]
  type = "CanvasGroup"
  [[object.component]]
  type = "SplashScreen"
  fadeTime = 0.5
  AndroidObject = "Splash.android"
  IOSObjectIPad = "Splash.ipad"
  IOSObjectIPhone = "Splash.iphone"
[[object]]
name = "Splash.android"
parent = "Splash"
active = false
[[object]]
name = "Splash.ipad"
parent = "Splash"
[[object]]
name = "Splash.iphone"
parent = "Splash"
)";

struct Splash : test::ShellScene {
  void SetUp() override {
    ASSERT_TRUE(Load(kSplash)) << errors.Text();
    Ticks(1);  // starts
  }
  float Alpha() { return Get<CanvasGroup>("Splash")->alpha; }
  bool Gone() { return scene.FindByName("Splash") == nullptr; }
};

TEST_F(Splash, ShowsTheAndroidArtAndSurvivesTheLoad) {
  // The data has the Android art inactive and the other two active, so all three states must
  // change for this to pass.
  EXPECT_TRUE(scene.FindByName("Splash.android")->ActiveSelf());
  EXPECT_FALSE(scene.FindByName("Splash.ipad")->ActiveSelf());
  EXPECT_FALSE(scene.FindByName("Splash.iphone")->ActiveSelf());
  EXPECT_TRUE(scenes.SurvivesLoad(*scene.FindByName("Splash")));
}

TEST_F(Splash, ASceneOfAnotherNameLeavesItInPlace) {
  scenes.NotifyLoaded("Splash");
  // 120 ticks are 2 s, four times the fade time, so a fade started by mistake would be long over.
  Ticks(120);
  ASSERT_FALSE(Gone());
  EXPECT_FALSE(Get<SplashScreen>("Splash")->IsFading());
  EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(Splash, TheAwaitedSceneFadesItOutOverFadeTimeThenRemovesIt) {
  scenes.NotifyLoaded("MainGame");
  Ticks(1);  // the fade waits for the end of the frame, then steps once at each frame's end
  const float first = Alpha();
  EXPECT_NEAR(first, 1 - (1 / 60.f) / 0.5f, 1e-4);
  Ticks(14);
  EXPECT_NEAR(Alpha(), 1 - (15 / 60.f) / 0.5f, 1e-4) << "a steady fade";
  // 0.5 s is 30 ticks: at the end of the frame that reaches it (give or take the rounding of the sum), it goes.
  Ticks(14);
  // 29 steps have run and alpha is about 0.033, so the object must still exist.
  EXPECT_FALSE(Gone());
  Ticks(2);
  EXPECT_TRUE(Gone());
}

TEST_F(Splash, AGamePausedAtStartDoesNotFreezeTheFade) {
  scenes.NotifyLoaded("MainGame");
  scene.SetTimeScale(0);
  // 30 ticks for the 0.5 s plus one for rounding; game time stands still, so the fade has to use
  // real time.
  Ticks(31);
  EXPECT_TRUE(Gone());
}

TEST_F(Splash, ALaterLoadOfTheSameNameDoesNotRestartTheFade) {
  scenes.NotifyLoaded("MainGame");
  Ticks(20);
  scenes.NotifyLoaded("MainGame");
  // 20 + 12 = 32 ticks finish the first fade. Had the second notice restarted it, only 12 of 30
  // steps would be done and the splash would remain.
  Ticks(12);
  EXPECT_TRUE(Gone());
}

}  // namespace
}  // namespace gf
