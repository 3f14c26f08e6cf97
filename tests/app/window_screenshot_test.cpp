#ifdef GLOOPFALL_HAS_WINDOW

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/window_front_end.h"
#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/economy/big_value.h"
#include "game/persistence/big_value_save_type.h"
#include "game/persistence/shape_save_type.h"
#include "render/frame_pixels.h"
#include "render/sdl_handles.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// A player some way in: past the tutorial, on wave 3, a balance to spend and shapes of several ranks on the
// open cells, so the turret fires into a board that pays.
void PrepareSave(const std::filesystem::path& folder) {
  SaveStore store(folder);
  store.SaveBool(GameController::SAVEKEY_TUTORIAL, true);
  store.SaveBool(GameController::SAVEKEY_FIRSTRUN, true);
  store.SaveInt(BallWaveSpawner::SAVEKEY_WAVE, 3);
  store.Save<BigValueSaveType>(GameController::SAVEKEY_SCORE, BigValue(15250));
  // Cells open at wave 3: the middle three rows' centre columns, and the top row's middle.
  const std::vector<ShapeSaveObject> board{{{1, 2}, 0}, {{2, 2}, 3}, {{3, 2}, 1}, {{2, 1}, 5},
                                           {{1, 1}, 2}, {{3, 1}, 6}, {{2, 3}, 4}};
  store.SaveArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES, board);
}

// Runs gloopfall in the offscreen window for a number of frames on a copy of the prepared save and returns the
// screenshot of its last frame.
sdl::Surface RunAndShoot(int frames, const std::filesystem::path& preparedSave, const std::filesystem::path& shot) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  test::TempFolder saves;
  std::filesystem::copy(preparedSave, saves.Path(), std::filesystem::copy_options::recursive);
  FrontEnd frontEnd;
  frontEnd.runWindow = RunInWindow;
  std::ostringstream out, err;
  const int code = RunCommandLine({"--frames", std::to_string(frames), "--screenshot", shot.string(), "--seed", "11",
                                   "--clock-start", "2026-03-01T12:00:00Z", "--save-dir", saves.Path().string()},
                                  out, err, frontEnd);
  EXPECT_EQ(code, 0) << err.str();
  sdl::Surface loaded(IMG_Load(shot.string().c_str()));
  if (!loaded) return loaded;
  return sdl::Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

TEST(WindowScreenshot, APreparedGameDrawsAFullFieldWhoseBallsMove) {
  test::TempFolder prepared;
  PrepareSave(prepared.Path());
  // Kept in the build folder, for a look at what the game drew.
  const std::filesystem::path shots(GLOOPFALL_BINARY_DIR);
  sdl::Surface early = RunAndShoot(60, prepared.Path(), shots / "game_frame60.png");
  sdl::Surface late = RunAndShoot(300, prepared.Path(), shots / "game_frame300.png");
  ASSERT_TRUE(early && late) << IMG_GetError();
  EXPECT_EQ(late->w, 540);
  EXPECT_EQ(late->h, 960);
  EXPECT_EQ(early->w, late->w);
  EXPECT_EQ(early->h, late->h);

  const testing::FrameChange change = testing::CompareFrames(*early, *late);
  // The background's gradient, seven ranks of shapes with rims, gloss and faces, balls with trails, the HUD's
  // text: thousands of colours, where a flat or empty field has a few dozen.
  EXPECT_GT(change.distinctColours, 2500u);
  // Balls fall and bounce, faces blink, the balance and the earnings move on over four seconds.
  EXPECT_GT(change.changedPixels, 2000);
}

}  // namespace
}  // namespace gf

#endif  // GLOOPFALL_HAS_WINDOW
