/*
 * Builds the theme components of a scene from its data tables. Each loader adds its component to
 * the scene object, then fills plain values, references and button clicks from the fields,
 * reporting bad data through the FieldReader and carrying on. The two controllers also pass
 * themselves to the game controller through WireToController, each under its own initialisation
 * step. The registration at the end ties every loader to the type name it answers to.
 */
#include "game/themes/theme_component_loaders.h"

#include <set>
#include <string>

#include "engine/core/particle_effect.h"
#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/core/controller_wiring.h"
#include "game/shop/shop_scroller.h"
#include "game/themes/theme_controller.h"
#include "game/themes/theme_shop_button.h"
#include "game/themes/theme_shop_controller.h"
#include "game/themes/theme_shop_item.h"
#include "game/themes/theme_unlock_ui.h"

namespace gf {
namespace {

using ShopTheme = ThemeController::ShopTheme;

// One list of theme records: each table read by read, which returns the record.
template <typename Record, typename Read>
std::vector<Record> ReadThemes(FieldReader& fields, std::string_view key, Read read) {
  std::vector<Record> records;
  std::set<std::string, std::less<>> names;
  for (const toml::table* entry : fields.Tables(key)) {
    // The nested reader writes to the parent's error list, and its context is the parent's
    // followed by the list key, such as ".shopThemes".
    FieldReader record(*entry, fields.File(), fields.Context() + "." + std::string(key), fields.Errors());
    Record made = read(record);
    if (made.Name.empty()) record.Error("Name", "every theme needs a name");
    // insert reports false for a name already seen. Names are compared within one list only, so a
    // shop theme and a ball theme may share a name, as the look check in LoadThemeController
    // requires. A faulty record is reported but still kept.
    if (!names.insert(made.Name).second) record.Error("Name", "'" + made.Name + "' is listed twice");
    // Comes after read, because no list of valid keys is passed: the keys that read has asked for
    // are the ones known by then.
    record.RejectUnknownKeys();
    records.push_back(std::move(made));
  }
  return records;
}

// Fills the three lists first and cross-checks them afterwards, since a shop theme refers to its
// ball and turret looks by name alone.
void LoadThemeController(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& themes = object.AddComponent<ThemeController>();
  themes.shopThemes = ReadThemes<ShopTheme>(fields, "shopThemes", [&context](FieldReader& record) {
    ShopTheme theme;
    theme.Name = record.String("Name", "");
    theme.BallTemplate = context.TemplateRef(record, "BallTemplate");
    theme.TurretTemplate = context.TemplateRef(record, "TurretTemplate");
    theme.UnlockTemplate = context.TemplateRef(record, "UnlockTemplate");
    // Of the three templates only this one is required here; the ball and turret templates may be
    // left out without an error.
    if (!theme.UnlockTemplate) record.Error("UnlockTemplate", "the unlock screen needs the theme's presentation");
    // A missing key takes the same path as an explicit "NULL". A word that cannot be parsed is
    // reported, and the record keeps its own default.
    const std::string social = record.String("UnlockSocialMedia", "NULL");
    if (const auto media = ParseSocialMedia(social))
      theme.UnlockSocialMedia = *media;
    else
      record.Error("UnlockSocialMedia", "expected NULL, Facebook, Instagram or Twitter, not '" + social + "'");
    return theme;
  });
  themes.ballThemes = ReadThemes<ThemeController::BallTheme>(fields, "ballThemes", [&context](FieldReader& record) {
    ThemeController::BallTheme theme;
    theme.Name = record.String("Name", "");
    theme.BallTemplate = context.TemplateRef(record, "BallTemplate");
    return theme;
  });
  themes.turretThemes = ReadThemes<ThemeController::TurretTheme>(fields, "turretThemes", [](FieldReader& record) {
    ThemeController::TurretTheme theme;
    theme.Name = record.String("Name", "");
    theme.BarrelSprite = record.String("BarrelSprite", "");
    theme.UnderBarrelSprite = record.String("UnderBarrelSprite", "");
    theme.BaseSprite = record.String("BaseSprite", "");
    // Assigned only when the key is present, so a theme without a tint keeps the record's default
    // instead of being given Color{}.
    if (record.Has("Tint")) theme.Tint = record.Colour("Tint", Color{});
    return theme;
  });
  // The default theme is checked along with the sold ones, even when shopThemes does not list it.
  // With shop themes A and B, three names are tested: the default, A and B. A failure is filed
  // under "ballThemes" even when the turret look is the missing one.
  std::vector<std::string> current{std::string(ThemeController::kDefaultTheme)};
  for (const ShopTheme& theme : themes.shopThemes) current.push_back(theme.Name);
  for (const std::string& name : current)
    if (!themes.HasLook(name)) fields.Error("ballThemes", "theme '" + name + "' needs a ball and a turret look");
  // The capture refers to the component itself and not to a local copy, so the callback can run
  // after this loader has returned, as long as the component lives.
  WireToController(fields, context, GameController::InitStep::ThemeController, themes,
                   [&themes](GameController& controller) { controller.ThemeController = &themes; });
}

void LoadThemeShopController(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                             const GameServices& services) {
  auto& shop = object.AddComponent<ThemeShopController>();
  // The tween manager comes from the game's services and not from the scene data, which is why
  // this loader takes a fourth parameter and is registered through WithServices.
  shop.tweens = TweensOf(services.tweens);
  shop.shopItemTemplate = context.TemplateRef(fields, "shopItemTemplate");
  if (!shop.shopItemTemplate) fields.Error("shopItemTemplate", "the theme shop needs the template of one entry");
  RefField(context, fields, "gemText", shop.gemText);
  RefField(context, fields, "themeCostText", shop.themeCostText);
  // The same key is read twice: once to keep a reference to the button, once to bind its click. A
  // change of key has to be made in both calls.
  RefField(context, fields, "buyThemeButton", shop.buyThemeButton);
  BindClick(context, fields, "buyThemeButton", shop, &ThemeShopController::BuyRandomTheme);
  RefField(context, fields, "gemParticles", shop.gemParticles);
  ObjectField(context, fields, "extraGemsButton", shop.extraGemsButton);
  BindClick(context, fields, "extraGemsButton", shop, &ThemeShopController::OnRewardedAd_Gems);
  RefField(context, fields, "shopItemTarget", shop.shopItemTarget);
  RefField(context, fields, "themeUnlockUI", shop.themeUnlockUI);
  RefField(context, fields, "shopScroller", shop.shopScroller);
  TweenField(context, fields, "closeAnimation", "ThemeShop_Out", shop.closeAnimation);
  // Only the click is bound; the shop keeps no reference to its close button.
  BindClick(context, fields, "close", shop, &ThemeShopController::Close);
  // The member's present value is passed as the fallback, so a scene that omits the key keeps the
  // component's own default.
  shop.entrySpacing = fields.Float("entrySpacing", shop.entrySpacing);
  WireToController(fields, context, GameController::InitStep::ThemeShopController, shop,
                   [&shop](GameController& controller) { controller.ThemeShopController = &shop; });
}

// Sets up one entry of the theme shop. Colours and icon names fall back on the component's
// defaults, so a template needs to list only those it changes. No theme is named here, and nothing
// is wired to the game controller.
void LoadThemeShopItem(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& item = object.AddComponent<ThemeShopItem>();
  item.lockedColor = fields.Colour("lockedColor", item.lockedColor);
  item.itemLockedColor = fields.Colour("itemLockedColor", item.itemLockedColor);
  item.unlockedColor = fields.Colour("unlockedColor", item.unlockedColor);
  item.selectedColor = fields.Colour("selectedColor", item.selectedColor);
  item.facebookIcon = fields.String("facebookIcon", item.facebookIcon);
  item.twitterIcon = fields.String("twitterIcon", item.twitterIcon);
  item.instagramIcon = fields.String("instagramIcon", item.instagramIcon);
  ObjectField(context, fields, "ballTarget", item.ballTarget);
  ObjectField(context, fields, "turretTarget", item.turretTarget);
  RefField(context, fields, "background", item.background);
  ObjectField(context, fields, "lockedCheckbox", item.lockedCheckbox);
  ObjectField(context, fields, "unlockedCheckbox", item.unlockedCheckbox);
  RefField(context, fields, "socialButton", item.socialButton);
  BindClick(context, fields, "socialButton", item, &ThemeShopItem::OnSocialMediaPress);
  RefField(context, fields, "socialIcon", item.socialIcon);
  ObjectField(context, fields, "selectedIcon", item.selectedIcon);
  RefField(context, fields, "unlockButton", item.unlockButton);
  BindClick(context, fields, "unlockButton", item, &ThemeShopItem::OnSelect_Editor);
}

// Links the button to the theme shop by reference alone; it takes no services and no
// initialisation step.
void LoadThemeShopButton(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& button = object.AddComponent<ThemeShopButton>();
  RefField(context, fields, "button", button.button);
  BindClick(context, fields, "button", button, &ThemeShopButton::Open);
  ObjectField(context, fields, "notification", button.notification);
  RefField(context, fields, "themeShopController", button.themeShopController);
}

void LoadThemeUnlockUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                       const GameServices& services) {
  auto& presentation = object.AddComponent<ThemeUnlockUI>();
  presentation.tweens = TweensOf(services.tweens);
  ObjectField(context, fields, "spawnParent", presentation.spawnParent);
  RefField(context, fields, "themeShop", presentation.themeShop);
  // Tests that the key is present in the data, not that the reference has been filled.
  if (!fields.Has("themeShop")) fields.Error("themeShop", "names the theme shop the presentation reports back to");
  presentation.skipDelay = fields.Float("skipDelay", presentation.skipDelay);
  // Zero is accepted; a negative delay is reported after it has been stored.
  if (presentation.skipDelay < 0) fields.Error("skipDelay", "must be 0 seconds or more");
}

}  // namespace

// The strings are the type names under which the loaders are looked up, so they have to match the
// scene data exactly. WithServices adapts the two loaders that take the services as an extra
// parameter; the other three are registered as they are.
void RegisterThemeComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("ThemeController", LoadThemeController);
  loaders.Register("ThemeShopController", WithServices(LoadThemeShopController, services));
  loaders.Register("ThemeShopItem", LoadThemeShopItem);
  loaders.Register("ThemeShopButton", LoadThemeShopButton);
  loaders.Register("ThemeUnlockUI", WithServices(LoadThemeUnlockUI, services));
}

}  // namespace gf
