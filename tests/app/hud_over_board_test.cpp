// The wave HUD's buttons stand beside the board, never over a cell: a button over a cell takes the finger that
// meant to pick up the shape standing there, and a shape that cannot be picked up can never be carried to where
// the balls fall, merged or sold.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "app/run_script.h"
#include "engine/core/scene.h"
#include "engine/services/date_time.h"
#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/persistence/shape_save_type.h"

namespace gf {
namespace {

TEST(HudOverBoard, EveryCornerCellsShapeIsPickedUpWhileTheFrenzyButtonShows) {
  // The four corner cells open last (wave 18); a rank-2 shape on each is dragged onto the middle column.
  const std::vector<ShapeSaveObject> board = {{{0, 4}, 2}, {{4, 4}, 2}, {{0, 0}, 2}, {{4, 0}, 2}};
  CommandLineOptions options;
  options.headless = true;
  options.frames = 8 * 60;
  options.seed = 7;
  options.clockStart = DateTime::ParseIso8601Utc("2026-03-01T12:00:00Z");
  const ScriptParse script =
      ParseScript("4 drag 0,4 -> 1,4\n4.5 drag 4,4 -> 3,4\n5 drag 0,0 -> 1,0\n5.5 drag 4,0 -> 3,0\n", "s.txt");
  ASSERT_FALSE(script.error) << *script.error;
  HeadlessRunner runner(options, script.commands);
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  SaveStore& store = runner.Session().GetSaveStore();
  ASSERT_TRUE(store.SaveBool(GameController::SAVEKEY_FIRSTRUN, true));
  ASSERT_TRUE(store.SaveBool(GameController::SAVEKEY_TUTORIAL, true));
  ASSERT_TRUE(store.SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 20));
  ASSERT_TRUE(store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, board));
  ASSERT_EQ(runner.Run(), std::nullopt);

  const SceneObject* frenzy = runner.Session().GetScene().FindByName("FrenzyButtonUI.button");
  ASSERT_NE(frenzy, nullptr);
  EXPECT_TRUE(frenzy->ActiveInHierarchy()) << "the button showed all along, an ad being ready";
  const nlohmann::json report = runner.Report();
  std::vector<std::array<int, 3>> shapes;
  for (const auto& shape : report.at("board")) shapes.push_back({shape.at("x"), shape.at("y"), shape.at("rank")});
  std::sort(shapes.begin(), shapes.end());
  EXPECT_EQ(shapes, (std::vector<std::array<int, 3>>{{1, 0, 2}, {1, 4, 2}, {3, 0, 2}, {3, 4, 2}}));
}

}  // namespace
}  // namespace gf
