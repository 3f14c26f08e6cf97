/*
 * Checks which back-key handlers answer a press when several are enabled with different
 * priorities. Three handlers are loaded from data, two of them count their calls and the third
 * closes its own panel. Activating or deactivating their objects changes the static list of
 * enabled handlers and the static maximum priority, which the tests read between presses.
 */
#include "game/shell/android_back_button.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/shell/shell_fixture.h"

namespace gf {
namespace {

constexpr std::string_view kHandlers = R"(
[[object]]
name = "Low"
  [[object.component]]
  type = "AndroidBackButton"
  Priority = 1
[[object]]
name = "High"
  [[object.component]]
  type = "AndroidBackButton"
  Priority = 5
[[object]]
name = "Panel"
  [[object.component]]
  type = "AndroidBackButton"
  Priority = 5
  closes = "Panel"
)";

struct BackButtons : test::ShellScene {
  int low = 0;
  int high = 0;
  std::vector<Connection> connections;

  void SetUp() override {
    ASSERT_TRUE(Load(kHandlers)) << errors.Text();
    // The panel shares the top priority, so it starts inactive and joins only the tests that
    // switch it on.
    scene.FindByName("Panel")->SetActive(false);
    connections.push_back(Get<AndroidBackButton>("Low")->OnBackButton.Subscribe([this] { ++low; }));
    connections.push_back(Get<AndroidBackButton>("High")->OnBackButton.Subscribe([this] { ++high; }));
    Ticks(1);
  }
  void Press() {
    backKey.Press();
    // The press is answered while the scene ticks, so counters are valid only after this.
    Ticks(1);
  }
};

TEST_F(BackButtons, OnlyTheHighestPriorityReactsThenTheNextOnceItIsDisabled) {
  EXPECT_EQ(AndroidBackButton::MaxPriority, 5);
  Press();
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  scene.FindByName("High")->SetActive(false);
  // The maximum follows the deactivation at once, with no tick needed.
  EXPECT_EQ(AndroidBackButton::MaxPriority, 1);
  Press();
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 1);
  Ticks(3);
  EXPECT_EQ(low, 1) << "one press, one reaction";
}

TEST_F(BackButtons, EqualPrioritiesAllReactAndAPanelClosedByThePressDoesNotPassItOn) {
  scene.FindByName("Panel")->SetActive(true);
  Press();
  EXPECT_EQ(high, 1) << "the panel's equal priority does not silence the other handler";
  EXPECT_FALSE(scene.FindByName("Panel")->ActiveSelf()) << "the back key closed the panel";
  EXPECT_EQ(low, 0);
  scene.FindByName("High")->SetActive(false);
  Press();
  EXPECT_EQ(low, 1);
}

TEST_F(BackButtons, WithNoHandlerEnabledTheMaximumIsTheSmallestInteger) {
  for (const char* name : {"Low", "High"}) scene.FindByName(name)->SetActive(false);
  EXPECT_EQ(AndroidBackButton::MaxPriority, INT_MIN);
  EXPECT_TRUE(AndroidBackButton::instances.empty());
}

TEST_F(BackButtons, AHandlerThatClosesItsPanelLeavesThePressToNoOneBelow) {
  scene.FindByName("High")->SetActive(false);
  scene.FindByName("Panel")->SetActive(true);
  Press();
  EXPECT_FALSE(scene.FindByName("Panel")->ActiveSelf());
  // Closing the panel drops the maximum from 5 to 1 in the middle of the press. A handler
  // comparing itself with the live value would let Low answer too.
  EXPECT_EQ(low, 0) << "the priority that answers a press is fixed when the press is first seen";
  Press();
  EXPECT_EQ(low, 1);
}

}  // namespace
}  // namespace gf
