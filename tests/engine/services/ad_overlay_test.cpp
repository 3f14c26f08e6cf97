/*
 * Builds the ad overlay once with its default definition and once with sprites named, then finds
 * its parts by object name and compares them with the definition used. Both looks must share one
 * structure: a button disc with the cross as its child, and a countdown text whose parent is the
 * plate.
 */
#include "engine/services/ad_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

// The close control is a disc with its cross on top of it, never a bare square whose label matches its fill.
TEST(AdOverlay, TheCloseControlIsADiscWithACrossAndTheCountdownSitsOnAPlate) {
  struct Case {
    const char* look;
    AdOverlayDef def;
  };
  AdOverlayDef styled;
  styled.closeSprite = "ui.circle";
  styled.closeIconSprite = "ui.icon.close";
  styled.countdownSprite = "ui.pill";
  for (const Case& c : {Case{"the engine's plain look", AdOverlayDef{}}, Case{"a game's sprites", styled}}) {
    SCOPED_TRACE(c.look);
    // A fresh scene for each look, so the lookups by name cannot find parts of the previous
    // overlay.
    Scene scene;
    AdOverlay overlay(scene, c.def);
    scene.Tick();
    SceneObject* close = scene.FindByName("AdOverlay.close");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->GetComponent<Button>(), nullptr);
    const Image* disc = close->GetComponent<Image>();
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->sprite, c.def.closeSprite);
    EXPECT_EQ(disc->color, c.def.closeColor);
    SceneObject* icon = scene.FindByName("AdOverlay.close.icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Parent(), close);
    // Without an icon sprite the cross is drawn as text, the multiplication sign U+00D7; with one
    // it is an image.
    if (c.def.closeIconSprite.empty()) {
      ASSERT_NE(icon->GetComponent<TextLabel>(), nullptr);
      EXPECT_EQ(icon->GetComponent<TextLabel>()->text, "\u00d7");
    } else {
      ASSERT_NE(icon->GetComponent<Image>(), nullptr);
      EXPECT_EQ(icon->GetComponent<Image>()->sprite, c.def.closeIconSprite);
    }
    EXPECT_NE(disc->color, c.def.textColor) << "the cross stands out from its disc";

    // Part of a second counts as a whole one: 4.2 is shown as 5.
    overlay.SetSecondsLeft(4.2);
    SceneObject* countdown = scene.FindByName("AdOverlay.countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<TextLabel>()->text, "Reward in 5");
    ASSERT_NE(countdown->Parent(), nullptr);
    const Image* plate = countdown->Parent()->GetComponent<Image>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->sprite, c.def.countdownSprite);
  }
}

}  // namespace
}  // namespace gf
