#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/camera.h"
#include "engine/core/face.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "render/offscreen_drivers.h"
#include "render/one_frame_shot.h"
#include "render/sdl_handles.h"

namespace gf {
namespace {

// One frame of a ball with a face, as RGBA pixels: about 36 pixels across, as small as the game's balls are
// drawn (60 pixels a unit). A still face is drawn painted onto the ball; a face in the middle of a gulp (its
// scale a hair off 1) is drawn in parts.
sdl::Surface BallWithFace(const std::string& eyes, const std::string& mouth, float faceScale) {
  testing::UseOffscreenDrivers();
  Scene scene;
  scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 8;
  SceneObject& ball = scene.CreateObject("Ball");
  auto& sprite = ball.AddComponent<SpriteRenderer>();
  sprite.sprite = "ball";
  sprite.color = Color::FromHex(0xffe066);
  sprite.size = {0.6f, 0.6f};
  auto& face = ball.AddComponent<Face>();
  face.eyes = eyes;
  face.mouth = mouth;
  face.scale = faceScale;
  const std::string path = (std::filesystem::path(GLOOPFALL_BINARY_DIR) /
                            ("render_test_face_" + eyes + "_" + mouth + std::to_string(faceScale) + ".png"))
                               .string();
  return testing::DrawOneFrame(scene, path);
}

const uint8_t* Pixel(const SDL_Surface& surface, int x, int y) {
  return static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
}

TEST(FaceDrawing, AStillFacePaintedOnItsBodyLooksLikeTheFaceDrawnInParts) {
  for (const auto& [eyes, mouth] : {std::pair{"face.eye", "mouth.smile"}, std::pair{"face.eye.squint", "mouth.tongue"},
                                    std::pair{"face.eye.happy", "mouth.grin"}}) {
    SCOPED_TRACE(std::string(eyes) + " " + mouth);
    const sdl::Surface whole = BallWithFace(eyes, mouth, 1);
    const sdl::Surface parts = BallWithFace(eyes, mouth, 0.9999f);
    ASSERT_TRUE(whole && parts);
    // Count the pixels of the ball's face (in the middle of the field) that are dark (eyes, pupils, mouth) in
    // each drawing, and those that differ clearly between them.
    int darkWhole = 0, darkParts = 0, differing = 0, compared = 0;
    for (int y = 466; y < 494; ++y)
      for (int x = 256; x < 284; ++x) {
        const uint8_t* a = Pixel(*whole, x, y);
        const uint8_t* b = Pixel(*parts, x, y);
        darkWhole += a[0] + a[1] + a[2] < 250;
        darkParts += b[0] + b[1] + b[2] < 250;
        int most = 0;
        for (int channel = 0; channel < 3; ++channel) most = std::max(most, std::abs(a[channel] - b[channel]));
        differing += most > 64;
        ++compared;
      }
    EXPECT_GT(darkParts, 15) << "the face has dark features";
    EXPECT_NEAR(darkWhole, darkParts, darkParts / 3);
    EXPECT_LT(differing, compared / 20) << "the features sit where the parts put them";
  }
}

}  // namespace
}  // namespace gf
