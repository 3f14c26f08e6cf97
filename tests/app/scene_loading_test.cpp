/*
 * Checks the path from the splash scene to the game scene, and back to the splash when the save is
 * deleted. The fixture opens a session on a temporary save folder, and each step ticks the scene
 * and then lets the session carry out a load that was asked for, so requests take effect between
 * ticks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_session.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"
#include "game/shell/debug_delete_save_game.h"
#include "game/shell/splash_screen.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// A session that opens on the splash, as a player's window does, ticked the way the front ends tick it.
struct SplashFirst : ::testing::Test {
  // Declared before the session so that it is destroyed after it: the folder outlasts the session
  // that saves there.
  test::TempFolder saves;
  std::unique_ptr<GameSession> session;

  void SetUp() override {
    SessionSetup setup;
    setup.saveFolder = saves.Path();
    setup.firstScene = std::string(kSplashScene);
    session = std::make_unique<GameSession>(CommandLineOptions{}, setup);
    ASSERT_EQ(session->Setup(), std::nullopt);
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      session->GetScene().Tick();
      // A failed assertion leaves only this helper, not the test that called it.
      ASSERT_EQ(session->LoadRequestedScene(), std::nullopt);
    }
  }
  SceneObject* Find(std::string_view name) { return session->GetScene().FindByName(name); }
};

TEST_F(SplashFirst, TheSplashLoadsTheGameUnderItThenFadesAway) {
  EXPECT_EQ(session->Scenes().ActiveScene(), kSplashScene);
  EXPECT_EQ(session->Controller(), nullptr);
  ASSERT_NE(Find("Splash"), nullptr);

  Ticks(1);
  EXPECT_EQ(session->Scenes().ActiveScene(), kGameScene);
  ASSERT_NE(session->Controller(), nullptr) << "the game scene is built, with its controller";
  EXPECT_NE(session->GetCamera(), nullptr);
  EXPECT_EQ(Find("SceneLoader"), nullptr) << "the splash scene's other objects went with it";
  ASSERT_NE(Find("Splash"), nullptr) << "the splash survived the load";
  EXPECT_TRUE(Find("Splash")->GetComponent<SplashScreen>()->IsFading());
  EXPECT_NE(Find("GameSettings"), nullptr);

  // At 60 ticks a second this is two thirds of a second, by which time the fade must have ended.
  Ticks(40);
  EXPECT_EQ(Find("Splash"), nullptr);
  EXPECT_NE(session->Controller(), nullptr);
}

TEST_F(SplashFirst, DeletingTheSaveStartsAgainFromTheSplash) {
  Ticks(5);
  session->GetSaveStore().SaveInt("debugMarker", 7);
  ASSERT_TRUE(std::filesystem::exists(saves / "save.db"));

  // The object belongs to the scene, so this reference dies with the load below.
  auto& debug = session->GetScene().CreateObject("Debug").AddComponent<DebugDeleteSaveGame>();
  debug.saveStore = &session->GetSaveStore();
  debug.sceneManager = &session->Scenes();
  debug.DeleteSaveGame();
  EXPECT_FALSE(session->GetSaveStore().HasKey("debugMarker"));

  // No tick comes first, so the splash is seen before its own first tick asks for the game.
  ASSERT_EQ(session->LoadRequestedScene(), std::nullopt);
  EXPECT_EQ(session->Scenes().ActiveScene(), kSplashScene);
  EXPECT_EQ(session->Controller(), nullptr) << "the old game is gone";
  EXPECT_EQ(Find("Debug"), nullptr);
  Ticks(1);
  EXPECT_EQ(session->Scenes().ActiveScene(), kGameScene);
  EXPECT_NE(session->Controller(), nullptr);
  Ticks(60);
  EXPECT_EQ(Find("Splash"), nullptr);
}

}  // namespace
}  // namespace gf
