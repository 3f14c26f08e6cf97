/*
 * Checks how canvas groups pass alpha and interactability down to the elements below them. Each
 * test nests elements on a canvas, sets values on groups at different depths, then reads the
 * result from the group helper, the draw list or a button. No tick is run in between, so the
 * results must follow from the current hierarchy and flags.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_test_scene.h"

namespace gf {
namespace {

TEST(CanvasGroup, AlphaMultipliesDownTheHierarchyAndDisabledGroupsDoNothing) {
  Scene scene;
  SceneObject& canvas = test::AddCanvas(scene);
  SceneObject& panel = test::AddElement(scene, canvas, "panel", {}, {1, 1}, {0.5f, 0.5f}, {}, {});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  SceneObject& row = test::AddElement(scene, panel, "row", {}, {1, 1}, {0.5f, 0.5f}, {}, {});
  auto& off = row.AddComponent<CanvasGroup>();
  off.alpha = 0.1f;
  // If this group still counted, the item would come out at 0.5 * 0.1 * 0.8 = 0.04.
  off.SetEnabled(false);
  SceneObject& item = test::AddElement(scene, row, "item", {}, {}, {}, {}, {10, 10});
  item.AddComponent<CanvasGroup>().alpha = 0.8f;

  // The panel's 0.5 times the item's own 0.8; the disabled row between them adds no factor.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(item), 0.4f);
  std::vector<UiDrawItem> drawList;
  BuildUiDrawList(scene, drawList);
  // Canvas, panel, row and item, with parents ahead of their children, so index 3 is the item.
  ASSERT_EQ(drawList.size(), 4u);
  EXPECT_FLOAT_EQ(drawList[1].alpha, 0.5f);
  EXPECT_FLOAT_EQ(drawList[2].alpha, 0.5f);
  EXPECT_FLOAT_EQ(drawList[3].alpha, 0.4f) << "the window fades the item by what its groups multiply to";
}

TEST(CanvasGroup, AGroupThatIsNotInteractableDisablesEveryControlBelowIt) {
  Scene scene;
  SceneObject& canvas = test::AddCanvas(scene);
  SceneObject& panel = test::AddElement(scene, canvas, "panel", {}, {1, 1}, {0.5f, 0.5f}, {}, {});
  auto& group = panel.AddComponent<CanvasGroup>();
  SceneObject& holder = test::AddElement(scene, panel, "holder", {}, {1, 1}, {0.5f, 0.5f}, {}, {});
  // The button sits two levels below the group, with a holder that has no group in between.
  auto& button = test::AddElement(scene, holder, "button", {}, {}, {}, {}, {10, 10}).AddComponent<Button>();
  EXPECT_EQ(button.State(), SelectionState::Normal);
  // Changed after the button was made and already reported as normal, so its state cannot be
  // settled once at creation.
  group.interactable = false;
  EXPECT_FALSE(button.IsInteractable());
  EXPECT_EQ(button.State(), SelectionState::Disabled);
  EXPECT_TRUE(button.interactable) << "the button's own switch is left alone";
}

}  // namespace
}  // namespace gf
