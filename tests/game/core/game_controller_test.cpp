/*
 * Tests which analytics events the game controller sends and how pausing acts on scene time and
 * physics. A fixture gives the controller a recorder in place of a real analytics service, and the
 * tests compare the recorded design events, in order, with an expected list.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/services/analytics_recorder.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"

namespace gf {
namespace {

struct ControllerFixture : ::testing::Test {
  Scene scene;
  // Members are built in the order of declaration, so the scene must stay above the physics world
  // and the controller, which both need it. The controller is a component of the scene; the
  // fixture only refers to it.
  PhysicsWorld physics{scene};
  AnalyticsRecorder analytics;
  GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();

  ControllerFixture() {
    controller.services.physics = &physics;
    controller.services.analytics = &analytics;
  }
  // Keeps the design events and passes over other kinds, so further events sent by the same call
  // do not disturb the expected lists.
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> ids;
    for (const auto& event : analytics.Events())
      if (auto* design = std::get_if<DesignEvent>(&event)) ids.push_back(design->eventId);
    return ids;
  }
};

TEST_F(ControllerFixture, WaveNumberEventsFollowTheFunnelSteps) {
  // 11 and 150 lie between steps and must send nothing; the other waves each send one event.
  for (int wave : {9, 10, 11, 20, 100, 150, 200, 1000, 2000, 10000, 20000}) controller.SendWaveEvent(wave);
  EXPECT_EQ(DesignEvents(),
            (std::vector<std::string>{"WaveNumberV2:9", "WaveNumberV2:10", "WaveNumberV2:20", "WaveNumberV2:100",
                                      "WaveNumberV2:200", "WaveNumberV2:1000", "WaveNumberV2:2000",
                                      "WaveNumberV2:10000", "WaveNumberV2:20000"}));
}

TEST_F(ControllerFixture, RunsEventsOnlyForTheCountsTheFunnelFollows) {
  // Trying each count from 0 to 1001 shows that no other count in that range sends an event.
  for (int runs = 0; runs <= 1001; ++runs) controller.SendRunsEvent(runs);
  EXPECT_EQ(DesignEvents(),
            (std::vector<std::string>{"RunsPlayed:0", "RunsPlayed:1", "RunsPlayed:2", "RunsPlayed:5", "RunsPlayed:10",
                                      "RunsPlayed:25", "RunsPlayed:50", "RunsPlayed:100", "RunsPlayed:1000"}));
}

TEST_F(ControllerFixture, PausingStopsTimeAndPhysicsAndUnpausingRestoresThem) {
  EXPECT_EQ(BaseGameController::gameController, &controller) << "set when the controller wakes";
  int pauses = 0;
  Connection onPause = controller.onGamePause.Subscribe([&] { ++pauses; });
  controller.StartGame();
  EXPECT_TRUE(controller.IsRunning());
  controller.PauseGame();
  EXPECT_EQ(scene.Time().timeScale, 0);
  EXPECT_FALSE(physics.AutoSimulation());
  EXPECT_FALSE(controller.IsRunning());
  EXPECT_EQ(pauses, 1);
  controller.UnpauseGame();
  EXPECT_EQ(scene.Time().timeScale, 1);
  EXPECT_TRUE(physics.AutoSimulation());
  EXPECT_TRUE(controller.IsRunning());
}

TEST_F(ControllerFixture, FirstRunSendsRunsPlayedZeroAtEveryStart) {
  UIController& ui = scene.CreateObject("UI").AddComponent<UIController>();
  controller.uiController = &ui;
  // Set before StartGame, which looks at the flag on each call: two starts send two events, not
  // one for the session.
  ui.IsFirstRun = true;
  controller.StartGame();
  controller.StartGame();
  EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"RunsPlayed:0", "RunsPlayed:0"}));
}

}  // namespace
}  // namespace gf
