/*
 * Runs the game's built-in scene through HeadlessRunner, without the command line around it. A
 * test builds a runner from Counted's options, calls Prepare, and only then reaches into the
 * session for its controller, grid and scene; objects are added between Prepare and Run. In the
 * drag test a script moves the pointer, and a DragListener on the first cell writes its events
 * into a Journal, which is compared with the expected ticks and points once Run returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "engine/core/sprite_renderer.h"
#include "engine/input/pointer_handlers.h"
#include "engine/physics/box_collider.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/core/game_controller.h"

namespace gf {
namespace {

using Journal = std::vector<std::string>;

// Notes the press, the drag's start and end, and the release, with the tick and the world point.
class DragListener final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  // Borrows the journal, which must be alive whenever the scene delivers an event.
  explicit DragListener(Journal& journal) : journal_(&journal) {}
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  // Writes nothing, so the journal holds four entries however many ticks the drag lasts.
  void OnDrag(const PointerEventData&) override {}
  void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

 private:
  void Note(std::string_view what, const PointerEventData& e) {
    // The test's own "at" builds its expected strings with this format; change both together.
    journal_->push_back(fmt::format("{}@{} ({:.2f}, {:.2f})", what, GetScene().Time().frameCount, e.worldPosition.x,
                                    e.worldPosition.y));
  }
  Journal* journal_;
};

// Seed and start time are fixed, so a run depends on neither the device's clock nor a random seed.
CommandLineOptions Counted(int64_t frames) {
  CommandLineOptions options;
  options.headless = true;
  options.frames = frames;
  options.seed = 3;
  options.clockStart = DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z");
  return options;
}

// A gtest ASSERT cannot stand in a function that returns a value, hence EXPECT. The error is
// dereferenced only on failure, when there is one.
std::vector<ScriptCommand> Parse(std::string_view text) {
  ScriptParse parsed = ParseScript(text, "script.txt");
  EXPECT_FALSE(parsed.error) << *parsed.error;
  return parsed.commands;
}

TEST(DefaultSceneRun, TheBuiltInSceneHasItsControllerGridAndCamera) {
  HeadlessRunner runner(Counted(2));
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  const GameController* controller = runner.Session().Controller();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->services.saveStore, runner.Session().Services().saveStore)
      << "the controller holds the session's services";
  EXPECT_EQ(controller->services.backKey, &runner.Session().GetBackKey());
  EXPECT_NE(controller->GridController, nullptr);
  EXPECT_EQ(runner.Session().GetCamera(), controller->GameCamera) << "the pointer sees through the game's camera";
}

TEST(DefaultSceneRun, ADragGoesFromCellToCellFoundThroughTheGrid) {
  // The second drag is due at 1 s, tick 60 of the 120, and names a cell that is not on the board.
  HeadlessRunner runner(Counted(120), Parse("0.5 drag 1,2 -> 2,2\n1 drag 9,9 -> 1,2\n"));
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  const GridController& grid = *runner.Session().Controller()->GridController;
  const Vec2 from = grid.GetCell({1, 2})->Object().Position().XY();
  const Vec2 to = grid.GetCell({2, 2})->Object().Position().XY();
  // With equal positions the release below would prove nothing about the movement.
  ASSERT_NE(from, to);

  // Something to press on the first cell, drawn above the board.
  Journal journal;
  SceneObject& probe = runner.Session().GetScene().CreateObject("Probe");
  probe.SetPosition({from, 0});
  probe.AddComponent<BoxCollider>(*runner.Session().Services().physics, Vec2{0.5f, 0.5f});
  probe.AddComponent<SpriteRenderer>().orderInLayer = 1000;
  probe.AddComponent<DragListener>(journal);
  ASSERT_EQ(runner.Run(), std::nullopt);

  const auto at = [](std::string_view what, int tick, Vec2 point) {
    return fmt::format("{}@{} ({:.2f}, {:.2f})", what, tick, point.x, point.y);
  };
  ASSERT_EQ(journal.size(), 4u) << testing::PrintToString(journal);
  // 0.5 s at 60 ticks a second is tick 30.
  EXPECT_EQ(journal[0], at("down", 30, from));
  // Only the name and tick are compared, the 8 characters of "begin@31"; the point is left open.
  EXPECT_EQ(journal[1].substr(0, 8), "begin@31");
  EXPECT_EQ(journal[2], at("up", 41, to)) << "released on the target cell";
  // Both events fall on tick 41, and their order is part of the check: the release comes before
  // the drag's end.
  EXPECT_EQ(journal[3], at("end", 41, to));
  const nlohmann::json log = runner.Report().at("script");
  // Entry 1 is the script's second line: its failure is recorded in the report while Run still
  // succeeds.
  EXPECT_EQ(log[1].at("result"), "failed: the board has no cell at (9, 9)");
}

}  // namespace
}  // namespace gf
