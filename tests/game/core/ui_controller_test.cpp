/*
 * Drives the interface root directly through its start, scoring, pause and start-menu paths, with
 * a real scene and a controller whose links are wired by hand. Initialize must come first in each
 * test, because it resets the balance, readies the in-game menu and either starts the game or
 * leaves it paused behind a main menu. The tests then read the outcome from the controller's
 * running and paused flags, from whether the overlay object is active, and from values the menus
 * publish to subscribers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/menus.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"

namespace gf {
namespace {

// The interface root with its balance and in-game menu, under a controller with no other components: what the
// interface does on its own.
struct Interface : ::testing::Test {
  // The scene comes first because the members below are built from it in declaration order. The
  // settings also need the controller to exist, since they are added to its object.
  Scene scene;
  PhysicsWorld physics{scene};
  GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
  GameSettings& settings = controller.Object().AddComponent<GameSettings>();
  UIController& ui = scene.CreateObject("UI").AddComponent<UIController>();
  BigValueCounter& balance = scene.CreateObject("Balance").AddComponent<BigValueCounter>();
  InGameMenu& inGame = scene.CreateObject("InGame").AddComponent<InGameMenu>();
  std::vector<int> points;
  Connection onPoints = inGame.onPoints.Subscribe([this](int value) { points.push_back(value); });

  Interface() {
    controller.services.physics = &physics;
    controller.settings = &settings;
    controller.uiController = &ui;
    ui.score = &balance;
    ui.inGameMenu = &inGame;
  }
};

TEST_F(Interface, WithoutAMainMenuInitialisingStartsTheGameAtAZeroBalance) {
  // A balance of 42 beforehand shows that the zero comes from Initialize and not from a fresh
  // counter.
  balance.SetValue(BigValue(42.0));
  ui.Initialize(controller);
  EXPECT_EQ(balance.LastValue(), BigValue(0.0));
  EXPECT_TRUE(controller.IsRunning());
  EXPECT_TRUE(inGame.IsInitialized());
}

TEST_F(Interface, AddScorePassesTheWholePointsToTheInGameMenu) {
  ui.Initialize(controller);
  ui.AddScore(BigValue(1500.0));
  ui.AddScore(BigValue(12.75));
  EXPECT_EQ(balance.LastValue(), BigValue(1512.75));
  // 1500 is held as 1.5 at exponent 3, so the menu receives 1 x 1000, while 12.75 stays at
  // exponent 0 and gives 12. The balance itself keeps the full 1512.75.
  EXPECT_EQ(points, (std::vector<int>{1000, 12})) << "ToInt drops the mantissa's fraction";
}

TEST_F(Interface, PausingWhileTheGameIsOverDoesNothing) {
  ui.Initialize(controller);
  controller.GameOver();
  ui.PauseGame();
  EXPECT_FALSE(controller.IsPaused());
  EXPECT_TRUE(inGame.Object().ActiveSelf());
}

TEST_F(Interface, AStartMenuPausesUntilItClosesThenTheGameRunsAndTheOverlayReturns) {
  SceneObject& menuObject = scene.CreateObject("Menu");
  MainMenu& menu = menuObject.AddComponent<MainMenu>();
  // The menu and its listener must be in place before Initialize, which opens the menu and raises
  // the first event, the true in the list checked at the end.
  ui.mainMenu = &menu;
  std::vector<bool> opened;
  Connection onMenu = menu.onMenu.Subscribe([&](bool open) { opened.push_back(open); });
  ui.Initialize(controller);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_TRUE(controller.IsPaused());
  EXPECT_FALSE(inGame.Object().ActiveSelf());

  menu.CloseMenu();
  scene.Tick();  // no tweens in the menu: it closes after zero seconds
  EXPECT_FALSE(menuObject.ActiveSelf());
  EXPECT_FALSE(menu.startMenu);
  EXPECT_TRUE(controller.IsRunning());
  EXPECT_TRUE(inGame.Object().ActiveSelf());
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace gf
