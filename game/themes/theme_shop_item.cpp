/*
 * Keeps one shop entry in step with the theme controller. Initialize copies the theme record,
 * renames the entry's objects, subscribes to theme changes and spawns the pictures; after that
 * UpdateState derives what is shown from whether the theme is unlocked and whether it is current.
 * Selecting goes through SetTheme. The social path spans two moments: OnSocialMediaPress arms
 * unlockOnReturn and opens a page, and a later pause or focus callback reaches OnReturn, which
 * spends the flag and unlocks the theme.
 */
#include "game/themes/theme_shop_item.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/game_controller.h"
#include "game/core/play_sound.h"
#include "game/settings/settings_controller.h"
#include "game/themes/theme_shop_controller.h"
#include "game/themes/theme_unlock_ui.h"

namespace gf {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

// Looked up through the shop on each call instead of being stored. Null when the shop reference is
// empty or the shop has no game controller, so callers must test the result.
ThemeController* ThemeShopItem::Themes() const {
  const ThemeShopController* shop = shop_.Get();
  return shop && shop->gameController() ? shop->gameController()->ThemeController : nullptr;
}

void ThemeShopItem::Initialize(ThemeShopController& shop, const ThemeController::ShopTheme& theme) {
  shop_ = shop.RefAs<ThemeShopController>();
  shopTheme = theme;
  NameAfterTheme();
  if (ThemeController* themes = Themes()) themeChanged_ = themes->OnThemeChanged.Subscribe([this] { UpdateState(); });
  SpawnGraphics();
  // Has to follow SpawnGraphics: TintPictures colours only the images that already exist under the
  // two targets.
  UpdateState();
}

void ThemeShopItem::NameAfterTheme() {
  // The entry's parts are named "ThemeShopItem.<part>" in its template; each entry's become
  // "ThemeShopItem.<theme>.<part>", so a script or a test can reach one entry's select or social button.
  constexpr std::string_view kPrefix = "ThemeShopItem";
  const std::string entry = std::string(kPrefix) + "." + shopTheme.Name;
  // Walks the entry and all its descendants with an explicit stack, so parts are found at any
  // depth.
  std::vector<SceneObject*> parts{&Object()};
  while (!parts.empty()) {
    SceneObject* part = parts.back();
    parts.pop_back();
    const std::string& name = part->Name();
    // For a theme named "Neon", "ThemeShopItem" becomes "ThemeShopItem.Neon" and
    // "ThemeShopItem.select" becomes "ThemeShopItem.Neon.select"; other names stay. A second run
    // would match the renamed parts and insert the theme again, so this is for one call per entry.
    if (name == kPrefix)
      part->SetName(entry);
    else if (name.rfind(std::string(kPrefix) + ".", 0) == 0)
      part->SetName(entry + name.substr(kPrefix.size()));
    for (size_t i = 0; i < part->ChildCount(); ++i) parts.push_back(&part->Child(i));
  }
}

// Both templates and both targets are optional. Nothing is cleared first, so a second call would
// add a second set of pictures.
void ThemeShopItem::SpawnGraphics() {
  Scene& scene = GetScene();
  if (SceneObject* target = ballTarget.Get(); target && shopTheme.BallTemplate)
    scene.Instantiate(shopTheme.BallTemplate, target);
  if (SceneObject* target = turretTarget.Get(); target && shopTheme.TurretTemplate)
    scene.Instantiate(shopTheme.TurretTemplate, target);
}

// Overwrites the colour instead of multiplying it, so passing white fully undoes an earlier locked
// tint.
void ThemeShopItem::TintPictures(Color colour) {
  for (const Ref<SceneObject>& target : {ballTarget, turretTarget}) {
    SceneObject* holder = target.Get();
    if (!holder) continue;
    std::vector<Image*> pictures;
    holder->GetComponentsInChildren(pictures);
    for (Image* picture : pictures) picture->color = colour;
  }
}

void ThemeShopItem::UpdateState() {
  const ThemeController* themes = Themes();
  if (!themes) return;
  isUnlocked = themes->IsUnlocked(shopTheme.Name);
  isSelected = shopTheme.Name == themes->CurrentTheme();
  using SocialMedia = ThemeController::SocialMedia;
  // A locked theme with a network shows the social button and neither checkbox. Once unlocked,
  // awaitsVisit turns false, the button goes and the unlocked checkbox appears. A theme without a
  // network only swaps its two checkboxes.
  const bool awaitsVisit = shopTheme.UnlockSocialMedia != SocialMedia::Null && !isUnlocked;
  SetShown(lockedCheckbox, !awaitsVisit && !isUnlocked);
  SetShown(unlockedCheckbox, !awaitsVisit && isUnlocked);
  if (Button* social = socialButton.Get()) social->Object().SetActive(awaitsVisit);
  if (Image* icon = socialIcon.Get(); icon && awaitsVisit) {
    switch (shopTheme.UnlockSocialMedia) {
      case SocialMedia::Twitter:
        icon->sprite = twitterIcon;
        break;
      case SocialMedia::Instagram:
        icon->sprite = instagramIcon;
        break;
      case SocialMedia::Facebook:
        icon->sprite = facebookIcon;
        break;
      case SocialMedia::Null:
        break;
    }
  }
  SetShown(selectedIcon, isSelected);
  // The current theme cannot be selected again, so its control is off just as a locked one's is.
  if (Button* select = unlockButton.Get()) select->interactable = isUnlocked && !isSelected;
  // Selected wins over unlocked, and unlocked over locked.
  if (Image* back = background.Get())
    back->color = isSelected ? selectedColor : isUnlocked ? unlockedColor : lockedColor;
  TintPictures(isUnlocked ? kWhite : itemLockedColor);
}

void ThemeShopItem::OnSelect_Editor() {
  ThemeController* themes = Themes();
  // Asks the controller afresh, because isUnlocked is only as recent as the last UpdateState.
  if (!themes || !themes->IsUnlocked(shopTheme.Name)) return;
  themes->SetTheme(shopTheme.Name);
  const ThemeShopController* shop = shop_.Get();
  if (TweenManager* manager = shop ? shop->tweens.Get() : nullptr) manager->Restart(Object(), "SelectTheme");
  PlaySound(shop ? shop->gameController() : nullptr, "ButtonPress");
}

void ThemeShopItem::OnSocialMediaPress() {
  const ThemeShopController* shop = shop_.Get();
  SettingsController* settings = shop && shop->gameController() ? shop->gameController()->SettingsController : nullptr;
  using SocialMedia = ThemeController::SocialMedia;
  // Tested before the settings panel, so the error below is logged only for a theme that really
  // has a page to open.
  if (shopTheme.UnlockSocialMedia == SocialMedia::Null) return;
  if (!settings) {
    log::Error("ThemeShopItem: no settings panel to open the page of theme '{}' with", shopTheme.Name);
    return;
  }
  // Armed before the page opens, so a return reported straight afterwards already finds it set.
  unlockOnReturn = true;
  switch (shopTheme.UnlockSocialMedia) {
    case SocialMedia::Twitter:
      settings->OpenTwitterPage();
      break;
    case SocialMedia::Instagram:
      settings->OpenInstagramPage();
      break;
    case SocialMedia::Facebook:
      settings->OpenFacebookPage();
      break;
    case SocialMedia::Null:
      break;
  }
}

void ThemeShopItem::OnReturn() {
  if (!unlockOnReturn) return;
  // Cleared first because one return can arrive as both an unpause and a focus gain; the second
  // call then stops at the test above.
  unlockOnReturn = false;
  ThemeController* themes = Themes();
  ThemeShopController* shop = shop_.Get();
  // The flag is already spent here, so a theme unlocked by another route in the meantime gets no
  // presentation now or on a later return.
  if (!themes || !shop || themes->IsUnlocked(shopTheme.Name)) return;
  themes->UnlockTheme(shopTheme.Name);
  shop->SetLastUnlockedIndex(shopTheme.Name);
  shop->ShowUnlockUI(shopTheme.Name);
}

void ThemeShopItem::OnApplicationPause(bool paused) {
  if (!paused) OnReturn();
}

void ThemeShopItem::OnApplicationFocus(bool focused) {
  if (focused) OnReturn();
}

}  // namespace gf
