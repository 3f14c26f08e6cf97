/*
 * Enables the layout fix at different screen sizes and checks the camera size and UI positions it
 * leaves behind. The layout is loaded with the fix inactive, so each test can choose the screen
 * first and then trigger the fix by activating its object. One more test loads a faulty layout and
 * expects an error.
 */
#include "game/shell/iphone_x_fix.h"

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/shell_fixture.h"

namespace gf {
namespace {

constexpr std::string_view kLayout = R"(
[[object]]
name = "Main Camera"
  [[object.component]]
  type = "Camera"
  orthographicSize = 8
[[object]]
name = "Hud"
  [[object.component]]
  type = "Canvas"
[[object]]
name = "Bar"
parent = "Hud"
  [[object.component]]
  type = "RectTransform"
  anchoredPosition = [0, -230]
[[object]]
name = "Wave"
parent = "Hud"
  [[object.component]]
  type = "RectTransform"
  anchoredPosition = [10, -300]
[[object]]
name = "Fix"
active = false
  [[object.component]]
  type = "IPhoneXFix"
  targetCamera = "Main Camera"
  orthographicSize = 9.75
  transformsToMove = ["Bar", "", "Wave"]
  positionOffset = [0, -90]
)";

struct TallScreen : test::ShellScene {
  void SetUp() override { ASSERT_TRUE(Load(kLayout)) << errors.Text(); }
  IPhoneXFix& EnableOn(Vec2 screen) {
    // The size must be set before activation, since the fix measures the screen as it is enabled
    // and no tick follows.
    scene.SetScreenSize(screen);
    scene.FindByName("Fix")->SetActive(true);
    return *Get<IPhoneXFix>("Fix");
  }
  float CameraSize() { return Get<Camera>("Main Camera")->orthographicSize; }
  Vec2 At(std::string_view name) { return Get<RectTransform>(name)->anchoredPosition; }
};

TEST_F(TallScreen, AScreenOfAspect046GetsTheTallLayout) {
  const IPhoneXFix& fix = EnableOn({1125, 2436});  // 0.4618
  EXPECT_NEAR(fix.currentAspectRatio, 0.4618f, 1e-3);
  EXPECT_TRUE(fix.Applied());
  EXPECT_FLOAT_EQ(CameraSize(), 9.75f);
  // The offset is added to the authored position: -230 - 90 = -320.
  EXPECT_FLOAT_EQ(At("Bar").y, -320);
  EXPECT_FLOAT_EQ(At("Wave").x, 10);
  EXPECT_FLOAT_EQ(At("Wave").y, -390) << "the empty entry is skipped, the rest still move";
}

TEST_F(TallScreen, ANineBySixteenScreenKeepsItsLayout) {
  const IPhoneXFix& fix = EnableOn({1080, 1920});  // 0.5625
  EXPECT_FLOAT_EQ(fix.currentAspectRatio, 0.5625f);
  EXPECT_FALSE(fix.Applied());
  EXPECT_FLOAT_EQ(CameraSize(), 8);
  EXPECT_FLOAT_EQ(At("Bar").y, -230);
}

// 1000 / 2000 is 0.5, which must fall on the unchanged side of the limit.
TEST_F(TallScreen, ExactlyTwiceAsTallIsNotTall) { EXPECT_FALSE(EnableOn({1000, 2000}).Applied()); }

TEST_F(TallScreen, AnElementThatIsNotInTheUiIsAnError) {
  // A separate world, because the fixture's scene already holds the valid layout. The named object
  // does exist here; it is refused because it has no UI transform.
  test::ShellWorld other;
  EXPECT_FALSE(other.Load(R"(
[[object]]
name = "Main Camera"
  [[object.component]]
  type = "Camera"
[[object]]
name = "Fix"
  [[object.component]]
  type = "IPhoneXFix"
  targetCamera = "Main Camera"
  orthographicSize = 9
  transformsToMove = ["Main Camera"]
)"));
  EXPECT_NE(other.errors.Text().find("'Main Camera' is not a UI element"), std::string::npos) << other.errors.Text();
}

}  // namespace
}  // namespace gf
