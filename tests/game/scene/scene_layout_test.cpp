// The game's own scene on the 9:16 reference screen: nothing a finger presses hides a cell of the board, and no
// two pressable things cover each other, except where a table below says that is the point.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_layout.h"
#include "game/board/grid_cell.h"
#include "support/headless_game.h"

namespace gf {
namespace {

constexpr Vec2 kReferenceScreen{1080, 1920};

struct Placed {
  std::string name;
  const SceneObject* object;
  Rect screen;
};

// Panels and screens that cover the board while they are open, and so take every press meant for it: the whole
// tree under each of these may lie over cells and over the controls of the play screen.
constexpr std::string_view kCoveringPanels[] = {
    "Canvas.Shop",          // the shop, opened by its button and closed before play goes on
    "AdLoaderUI.screen",    // the wait for a rewarded ad
    "NotificationUI",       // the board-full notice, over the buttons that raised it
    "LevelUpUI",            // the level-up screen between two waves, with its roulette
    "UIRateUs",             // the rate-us prompt
    "IdlePopupUI",          // the reward for the time away
    "ThemeShopController",  // the theme shop
    "ThemeUnlockUI.root",   // the new theme's reveal
    "SettingsController",   // the settings panel
#ifdef GLOOPFALL_CHEAT_TOOL
    "CheatToolMenu.panel",  // the testers' cheat menu of a development build
#endif
};

// Pairs of pressable things that may overlap, each for its reason (either order).
struct AllowedPair {
  std::string_view a;
  std::string_view b;
  std::string_view why;
};
// None today: every control of the play screen has a place of its own. An entry reads
// {"ShapePurchaseUI.button", "ShopButtonUI.button", "the first hides for good in the wave the second appears"}.
const std::vector<AllowedPair> kAllowedPairs = {};

bool Under(const SceneObject& object, std::string_view ancestor) {
  for (const SceneObject* at = &object; at; at = at->Parent())
    if (at->Name() == ancestor) return true;
  return false;
}

// The covering panel the object belongs to; empty for the play screen.
std::string_view PanelOf(const SceneObject& object) {
  for (std::string_view panel : kCoveringPanels)
    if (Under(object, panel)) return panel;
  return {};
}

bool InCoveringPanel(const SceneObject& object) { return !PanelOf(object).empty(); }

bool Allowed(std::string_view a, std::string_view b) {
  return std::any_of(kAllowedPairs.begin(), kAllowedPairs.end(), [&](const AllowedPair& pair) {
    return (pair.a == a && pair.b == b) || (pair.a == b && pair.b == a);
  });
}

bool IsAncestor(const SceneObject& ancestor, const SceneObject& object) {
  for (const SceneObject* at = object.Parent(); at; at = at->Parent())
    if (at == &ancestor) return true;
  return false;
}

// Whatever takes a press: a control the player can use, or an image or label that the raycast stops at (a
// disabled button's picture still stops a finger).
bool TakesPresses(const SceneObject& object) {
  if (const Selectable* control = object.GetComponent<Selectable>(); control && control->interactable) return true;
  if (const Image* image = object.GetComponent<Image>(); image && image->raycastTarget) return true;
  const TextLabel* label = object.GetComponent<TextLabel>();
  return label && label->raycastTarget;
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect both = Rect::Intersection(a, b);
  return both.width > 0.5f && both.height > 0.5f;  // touching edges do not count
}

std::string Describe(const Rect& r) {
  return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height);
}

// The built-in scene, built headless and started, so the templates the game instantiates at start (the cells,
// the shop's entries) are there too.
struct LayoutScene : test::HeadlessGame {
  LayoutScene() : HeadlessGame({}, DefaultSettings(), {}) {
    scene.SetScreenSize(kReferenceScreen);
    EXPECT_TRUE(Build("")) << errors.Text();
    Tick();
  }

  // Every object that takes presses, at every wave: inactive ones count, since they show at some wave.
  std::vector<Placed> Pressable() const {
    std::vector<Placed> found;
    scene.ForEachObject([&](SceneObject& object) {
      if (!TakesPresses(object)) return;
      if (const std::optional<UiPlacement> placement = PlacementOf(object))
        found.push_back({object.Name(), &object, placement->ScreenBounds()});
    });
    return found;
  }

  // Each cell's picture in screen pixels, as the game camera shows it.
  std::vector<Placed> Cells() const {
    std::vector<Placed> found;
    const Camera* camera = controller ? controller->GameCamera : nullptr;
    if (!camera) return found;
    scene.ForEachObject([&](SceneObject& object) {
      if (!object.GetComponent<GridCell>()) return;
      Vec2 half{0.5f, 0.5f};
      for (size_t i = 0; i < object.ChildCount(); ++i)
        if (const SpriteRenderer* picture = object.Child(i).GetComponent<SpriteRenderer>()) half = picture->size / 2;
      const Vec2 centre{object.Position().x, object.Position().y};
      const Vec2 corner = camera->WorldToScreen(centre - half, kReferenceScreen);
      const Vec2 opposite = camera->WorldToScreen(centre + half, kReferenceScreen);
      found.push_back({object.Name(), &object,
                       Rect::FromMinMax({std::min(corner.x, opposite.x), std::min(corner.y, opposite.y)},
                                        {std::max(corner.x, opposite.x), std::max(corner.y, opposite.y)})});
    });
    return found;
  }
};

TEST(SceneLayout, NoPressableThingCoversACellOfTheBoard) {
  LayoutScene game;
  const std::vector<Placed> cells = game.Cells();
  ASSERT_EQ(cells.size(), 25u) << "the 5 x 5 board";
  const std::vector<Placed> pressable = game.Pressable();
  ASSERT_FALSE(pressable.empty());
  for (const Placed& control : pressable) {
    if (InCoveringPanel(*control.object)) continue;
    for (const Placed& cell : cells)
      EXPECT_FALSE(Overlap(control.screen, cell.screen))
          << control.name << " " << Describe(control.screen) << " covers " << cell.name << " " << Describe(cell.screen);
  }
}

TEST(SceneLayout, NoTwoPressableThingsCoverEachOther) {
  LayoutScene game;
  const std::vector<Placed> pressable = game.Pressable();
  for (size_t i = 0; i < pressable.size(); ++i) {
    for (size_t j = i + 1; j < pressable.size(); ++j) {
      const Placed& a = pressable[i];
      const Placed& b = pressable[j];
      // A control and the pieces inside it are one thing; an open panel covers the play screen on purpose.
      if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
      if (PanelOf(*a.object) != PanelOf(*b.object)) continue;
      if (Allowed(a.name, b.name)) continue;
      EXPECT_FALSE(Overlap(a.screen, b.screen))
          << a.name << " " << Describe(a.screen) << " and " << b.name << " " << Describe(b.screen) << " overlap";
    }
  }
}

TEST(SceneLayout, TheTablesNameRealObjectsThatReallyOverlap) {
  LayoutScene game;
  for (std::string_view panel : kCoveringPanels) EXPECT_NE(game.scene.FindByName(panel), nullptr) << panel;
  // An allowed pair that no longer overlaps is a stale excuse: it would hide the next real overlap of the two.
  for (const AllowedPair& pair : kAllowedPairs) {
    const SceneObject* a = game.scene.FindByName(pair.a);
    const SceneObject* b = game.scene.FindByName(pair.b);
    ASSERT_NE(a, nullptr) << pair.a;
    ASSERT_NE(b, nullptr) << pair.b;
    EXPECT_TRUE(Overlap(PlacementOf(*a)->ScreenBounds(), PlacementOf(*b)->ScreenBounds()))
        << pair.a << " and " << pair.b << " no longer overlap; the entry can go";
  }
}

}  // namespace
}  // namespace gf
