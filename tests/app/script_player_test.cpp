/*
 * Plays timed scripts through the headless runner and reads the outcome from two places: a journal
 * of what the scene's objects received, and the run's JSON report. Each test prepares the runner,
 * builds a stage into the session's scene where it needs one, and then runs. The order matters,
 * since the stage goes into the prepared session and has to be in place before the first tick.
 * Times in a script are seconds, at 60 ticks each.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "engine/core/camera.h"
#include "engine/input/back_key.h"
#include "engine/input/pointer_handlers.h"
#include "engine/physics/box_collider.h"
#include "engine/services/date_time.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_scene.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

using Journal = std::vector<std::string>;

// Stamps an entry with the scene's own frame count, so click@30 is a click half a second into that
// scene; a fresh scene after a restart counts from zero again.
std::string At(const Scene& scene, std::string_view what) {
  return fmt::format("{}@{}", what, scene.Time().frameCount);
}

// Notes every application notification and pointer event its object receives, with the tick it came in.
class Listener final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
 public:
  explicit Listener(Journal& journal) : journal_(&journal) {}
  Vec2 lastDragWorld;

  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "focus-gained" : "focus-lost"); }
  void OnApplicationQuit() override { Note("quit"); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
  void OnDrag(const PointerEventData& data) override {
    ++drags;
    lastDragWorld = data.worldPosition;
  }
  void OnEndDrag(const PointerEventData&) override { Note("end"); }
  int drags = 0;

 private:
  void Note(std::string_view what) { journal_->push_back(At(GetScene(), what)); }
  Journal* journal_;
};

// What a script can reach in a scene without a game: a camera 10 units high over the 1080 x 1920 screen, a button
// on a canvas, and a world object with a collider that listens to everything.
struct Stage {
  // The listener and the callbacks keep its address, so a Stage must stay where it is once built.
  Journal journal;
  // Owned by the scene: read it only while that scene stands.
  Listener* listener = nullptr;

  void Build(GameSession& session) {
    Scene& scene = session.GetScene();
    auto& camera = scene.CreateObject("Main Camera").AddComponent<Camera>();
    // Half the height: 1920 pixels over 10 units make 192 a unit, so the view is 5.625 units wide
    // and a drag to x = 2 stays inside it.
    camera.orthographicSize = 5;
    camera.MatchScreen(scene.ScreenSize());
    session.UseCamera(&camera);

    // Above the game's own interface, which has buttons at the bottom of the screen too.
    SceneObject& canvas = test::AddCanvas(scene, "Stage", 0.5f, 100);
    SceneObject& buy = test::AddElement(scene, canvas, "Buy", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {300, 120});
    buy.AddComponent<Image>();
    buy.AddComponent<Button>().onClick.SubscribeForever([this, &scene] { journal.push_back(At(scene, "click")); });

    SceneObject& shape = scene.CreateObject("Shape");
    shape.AddComponent<BoxCollider>(*session.Services().physics, Vec2{1, 1});
    listener = &shape.AddComponent<Listener>(journal);
    session.GetBackKey().onBackKey.SubscribeForever([this, &scene] { journal.push_back(At(scene, "back")); });
  }
};

std::vector<ScriptCommand> Parse(std::string_view text) {
  ScriptParse parsed = ParseScript(text, "script.txt");
  // An ASSERT cannot be used in a function that returns a value. The message is evaluated only on
  // failure, so the empty error of a good script is not dereferenced.
  EXPECT_FALSE(parsed.error) << *parsed.error;
  return parsed.commands;
}

// How far the trusted clock moved during the run.
double SecondsOnTheClock(const nlohmann::json& report) {
  const auto start = DateTime::ParseIso8601Utc(report.at("clockStart").get<std::string>());
  const auto now = DateTime::ParseIso8601Utc(report.at("clockNow").get<std::string>());
  EXPECT_TRUE(start && now) << report.dump();
  return start && now ? now->SecondsSince(*start) : 0;
}

// The options shared by the runs: the seed and the clock's start are fixed so that results repeat,
// and the frame count is the most a run lasts, which a quit can cut short.
CommandLineOptions Counted(int64_t frames) {
  CommandLineOptions options;
  options.headless = true;
  options.frames = frames;
  options.seed = 5;
  options.clockStart = DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z");
  return options;
}

TEST(ScriptPlayer, PlaysEachCommandAtItsTickAndQuitEndsTheRun) {
  // 600 frames are 10 s, so the last command, at 5 s, is missing because of the quit and not
  // because the frames ran out.
  HeadlessRunner runner(Counted(600), Parse(R"(
0.5 tap Buy
1 drag-world 0,0 -> 2,-1
1 back          # waits for the drag to end
2 focus-lost
2 pause
2.5 resume
2.5 focus-gained
3 clock +3600
3 ad cancel
4 quit
5 back          # never runs: the game has quit
)"));
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  Stage stage;
  stage.Build(runner.Session());
  ASSERT_EQ(runner.Run(), std::nullopt);

  // The drag: pressed at 1 s, past the threshold on the next tick, released on the twelfth.
  EXPECT_EQ(stage.journal, (Journal{"click@30", "down@60", "begin@61", "up@71", "end@71", "back@71", "focus-lost@120",
                                    "pause@120", "resume@150", "focus-gained@150", "quit@240"}));
  // The press at tick 60 comes before the drag begins, so it is one of the two ticks without an
  // OnDrag.
  EXPECT_EQ(stage.listener->drags, ScriptPlayer::kDragTicks - 2);
  EXPECT_NEAR(stage.listener->lastDragWorld.x, 2, 1e-3) << "the last move lands on the target";
  EXPECT_NEAR(stage.listener->lastDragWorld.y, -1, 1e-3);
  EXPECT_EQ(runner.Session().ScriptedAds()->AnswerInForce(), ScriptedAdAnswer::Cancel);

  const nlohmann::json report = runner.Report();
  EXPECT_EQ(report.at("frames"), 240) << "quit ends the run before its frames";
  EXPECT_EQ(report.at("end"), "quit");
  EXPECT_NEAR(SecondsOnTheClock(report), 3604, 1e-3) << "4 s of ticks and the hour the script added";
  const nlohmann::json& log = report.at("script");
  // Eleven commands are in the script; quit is the tenth and the last to be logged.
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[0], (nlohmann::json{{"line", 2}, {"tick", 30}, {"command", "0.5 tap Buy"}, {"result", "tapped"}}));
  // The log gives the tick a command ran on: back was due at 60 but waited for the release.
  EXPECT_EQ(log[2].at("tick"), 71);
  EXPECT_EQ(log[9].at("command"), "4 quit");
}

TEST(ScriptPlayer, ACommandThatFindsNothingIsLoggedAndTheRunGoesOn) {
  // A scene without a camera, so that world drags have nothing to see through.
  test::TempFolder folder;
  const std::string scene = (folder / "no_camera.toml").string();
  // The unnamed stream closes at the end of the statement, so the whole text is written before the
  // runner opens the file.
  std::ofstream(scene) << "[[object]]\nname = \"Board\"\n";
  CommandLineOptions options = Counted(120);
  options.sceneFile = scene;
  HeadlessRunner runner(options, Parse("0 tap Nowhere\n0 drag-world 0,0 -> 1,1\n0 drag 1,2 -> 2,2\n"));
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  ASSERT_EQ(runner.Run(), std::nullopt);
  const nlohmann::json report = runner.Report();
  EXPECT_EQ(report.at("frames"), 120);
  EXPECT_EQ(report.at("end"), "frames");
  const nlohmann::json& log = report.at("script");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].at("result"), "failed: no object named 'Nowhere'");
  EXPECT_EQ(log[1].at("result"), "failed: the scene has no camera to see the world through");
  EXPECT_EQ(log[2].at("result"), "failed: the scene has no camera to see the world through");
}

TEST(ScriptPlayer, RestartBuildsAFreshGameOnTheSameSavesAndTheClockGoesOn) {
  // The second pass names no save folder, so the folder the runner picks for itself has to outlive
  // the restart as well.
  for (bool givenFolder : {true, false}) {
    test::TempFolder saves;
    CommandLineOptions options = Counted(300);
    if (givenFolder) options.saveDir = saves.Path().string();
    HeadlessRunner runner(options, Parse("1 clock +100\n2 restart\n"));
    ASSERT_EQ(runner.Prepare(), std::nullopt);
    Stage first;
    first.Build(runner.Session());
    ASSERT_TRUE(runner.Session().GetSaveStore().SaveInt("wave", 12));

    // Run up to the restart: the old game hears the quit, then a fresh one stands in its place.
    for (int tick = 0; tick < 120; ++tick) {
      // The session is asked for on each pass because the restart, carried out in AfterTick after
      // tick 120, replaces it.
      runner.Session().GetScene().Tick();
      ASSERT_EQ(runner.AfterTick(), std::nullopt);
    }
    EXPECT_EQ(first.journal, (Journal{"quit@120"}));
    EXPECT_EQ(runner.Session().GetScene().FindByName("Shape"), nullptr) << "the old scene is gone";
    EXPECT_EQ(runner.Session().GetSaveStore().LoadInt("wave"), 12) << "the saves are kept";
    EXPECT_EQ(runner.SaveFolder(), runner.Session().GetSetup().saveFolder);

    // Takes up the count at 120 and plays the remaining 180 ticks in the fresh game.
    ASSERT_EQ(runner.Run(), std::nullopt);
    const nlohmann::json report = runner.Report();
    EXPECT_EQ(report.at("frames"), 300) << "the count covers both games";
    EXPECT_EQ(report.at("sessions"), 2);
    EXPECT_EQ(runner.Session().GetScene().Time().frameCount, 180) << "the fresh game counts its own ticks";
    EXPECT_EQ(report.at("clockStart"), "2026-03-01T12:00:00Z");
    EXPECT_NEAR(SecondsOnTheClock(report), 105, 1e-3) << "5 s of ticks and 100 s moved, across the restart";
  }
}

}  // namespace
}  // namespace gf
