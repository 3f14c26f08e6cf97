/*
 * Tests how scene loads are requested, announced and survived. A request is held until TakeRequest
 * hands it out and clears it, and NotifyLoaded later reports the finished load.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace gf {
namespace {

TEST(SceneManager, RequestsByNameOrIndexAreHandedOutOnceAndUnknownOnesAreIgnored) {
  SceneManager scenes({"Splash", "MainGame"});
  scenes.LoadScene("Nowhere");
  // Valid indices are 0 and 1, so 2 is just past the end and -1 just before the start.
  scenes.LoadScene(2);
  scenes.LoadScene(-1);
  EXPECT_FALSE(scenes.HasRequest());
  scenes.LoadScene("MainGame");
  scenes.LoadScene(0);
  EXPECT_EQ(scenes.TakeRequest(), "Splash") << "the later request replaces the earlier";
  EXPECT_EQ(scenes.TakeRequest(), std::nullopt);
  EXPECT_EQ(scenes.IndexOf("MainGame"), 1);
}

TEST(SceneManager, ALoadMakesTheSceneActiveThenTellsTheListeners) {
  SceneManager scenes({"Splash", "MainGame"});
  std::string heard;
  std::string activeWhenHeard;
  Connection connection = scenes.sceneLoaded.Subscribe([&](const std::string& name) {
    heard = name;
    // Reads the active scene from inside the event, which proves it was switched before listeners
    // ran.
    activeWhenHeard = scenes.ActiveScene();
  });
  scenes.NotifyLoaded("MainGame");
  EXPECT_EQ(heard, "MainGame");
  EXPECT_EQ(activeWhenHeard, "MainGame");
}

TEST(SceneManager, SurvivorsAreForgottenOnceDestroyed) {
  SceneManager scenes({"Splash"});
  Scene scene;
  SceneObject& kept = scene.CreateObject("Kept");
  SceneObject& other = scene.CreateObject("Other");
  scenes.DontDestroyOnLoad(kept);
  // Marking the same object twice must be harmless.
  scenes.DontDestroyOnLoad(kept);
  EXPECT_TRUE(scenes.SurvivesLoad(kept));
  EXPECT_FALSE(scenes.SurvivesLoad(other));
  scene.Destroy(kept);
  // The kept object is gone after this, so the last check asks about the remaining root instead.
  scene.FlushDestroys();
  EXPECT_EQ(scene.RootCount(), 1u) << "flushed between frames";
  EXPECT_FALSE(scenes.SurvivesLoad(scene.Root(0)));
}

}  // namespace
}  // namespace gf
