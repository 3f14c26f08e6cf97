#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/themes/theme_controller.h"

namespace gf {

class Button;
class Image;
class SceneObject;
class ThemeShopController;

// One entry of the theme shop: the theme's ball and turret, whether it is locked, unlocked or selected, the
// control that selects it and, for a theme tied to a social network, the button that opens the publisher's page
// there; coming back to the game after that unlocks the theme. Named after its theme once initialised:
// "ThemeShopItem.<theme>" and its parts "ThemeShopItem.<theme>.select", "ThemeShopItem.<theme>.social", ...
class ThemeShopItem : public Component {
 public:
  // Scene-set.
  Color lockedColor;
  Color itemLockedColor;
  Color unlockedColor;
  Color selectedColor;
  std::string facebookIcon;
  std::string twitterIcon;
  std::string instagramIcon;
  Ref<SceneObject> ballTarget;
  Ref<SceneObject> turretTarget;
  Ref<Image> background;
  Ref<SceneObject> lockedCheckbox;
  Ref<SceneObject> unlockedCheckbox;
  Ref<Button> socialButton;
  Ref<Image> socialIcon;
  Ref<SceneObject> selectedIcon;
  Ref<Button> unlockButton;  // selects the theme

  ThemeController::ShopTheme shopTheme;
  bool isUnlocked = false;
  bool isSelected = false;
  bool unlockOnReturn = false;

  // Takes the record, follows the current theme, shows the theme's pictures and its state.
  void Initialize(ThemeShopController& shop, const ThemeController::ShopTheme& theme);
  // Marks, colours and which controls are offered.
  void UpdateState();
  // The select control: an unlocked theme becomes current ("SelectTheme" on the entry, "ButtonPress").
  void OnSelect_Editor();
  // The social button: the page on the theme's network; the theme unlocks when the player comes back.
  void OnSocialMediaPress();
  // Back in the game after leaving it: a page this entry opened unlocks its theme, once.
  void OnReturn();

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  ThemeController* Themes() const;
  void NameAfterTheme();
  void SpawnGraphics();
  void TintPictures(Color colour);

  Ref<ThemeShopController> shop_;
  Connection themeChanged_;
};

}  // namespace gf
