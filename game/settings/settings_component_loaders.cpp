/*
 * Builds the settings panel, the button that opens it and the rate-us components from their scene
 * fields. Each loader adds its component, reads the plain values, then binds references and clicks
 * by key. Wrong or missing required values are reported through the field reader and loading
 * carries on, so one pass can collect several errors. The panel's loader is the one that also
 * takes the services.
 */
#include "game/settings/settings_component_loaders.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/services/links.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "game/core/game_controller.h"
#include "game/settings/rate_us_controller.h"
#include "game/settings/settings_button.h"
#include "game/settings/settings_controller.h"
#include "game/settings/ui_rate_us.h"

namespace gf {
namespace {

void LoadRateUsController(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& rateUs = object.AddComponent<RateUsController>();
  RefField(context, fields, "uiRateUS", rateUs.uiRateUS);
  rateUs.storePageAddress = fields.String("storePageAddress", rateUs.storePageAddress);
  rateUs.applicationId = fields.String("applicationId", rateUs.applicationId);
  // The order of the two tests matters: the second dereferences the address, which the first has
  // shown to exist. A bad id is therefore reported alone, and the scheme is checked once the id is
  // accepted.
  if (!StorePageUrl(rateUs.storePageAddress, rateUs.applicationId))
    fields.Error("applicationId", "expected letters, digits, '.' and '_' only");
  else if (!IsOpenableUrl(*StorePageUrl(rateUs.storePageAddress, rateUs.applicationId), DefaultLinkSchemes()))
    fields.Error("storePageAddress", "expected an http, https or market address");
}

void LoadUIRateUs(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& popup = object.AddComponent<UIRateUs>();
  ObjectField(context, fields, "popup", popup.popup);
  BindClick(context, fields, "yes", popup, &UIRateUs::Yes);
  BindClick(context, fields, "later", popup, &UIRateUs::Later);
  BindClick(context, fields, "no", popup, &UIRateUs::No);
}

// A missing table gives one error and empty links, not seven errors for the seven pages. With the
// table present, each page that lacks an address is reported under its own key.
SocialLinks ReadSocialLinks(FieldReader& fields) {
  SocialLinks links;
  const toml::table* table = fields.Table("socialLinks");
  if (!table) {
    fields.Error("socialLinks", "the panel needs the publisher's pages");
    return links;
  }
  // The nested reader shares the file name and error list of the outer one and extends its
  // context, so a message points at the key inside socialLinks.
  FieldReader pages(*table, fields.File(), fields.Context() + ".socialLinks", fields.Errors());
  // The empty fallback makes an absent key and an empty address the same error.
  const auto page = [&pages](std::string_view key) {
    std::string address = pages.String(key, "");
    if (address.empty()) pages.Error(key, "needs an address");
    return address;
  };
  links.facebookAppLink = page("facebookAppLink");
  links.facebookAndroidAppLink = page("facebookAndroidAppLink");
  links.facebookWebLink = page("facebookWebLink");
  links.instagramAppLink = page("instagramAppLink");
  links.instagramWebLink = page("instagramWebLink");
  links.twitterAppLink = page("twitterAppLink");
  links.twitterWebLink = page("twitterWebLink");
  // Comes after the seven reads. A misspelt key is thus reported as unknown, besides the error for
  // the address it leaves empty.
  pages.RejectUnknownKeys();
  return links;
}

// A switch calls change with its new state on every flip, for as long as the panel lives.
void BindToggle(SceneBuildContext& context, FieldReader& fields, std::string_view key, SettingsController& panel,
                Ref<Toggle>& field, void (SettingsController::*change)(bool)) {
  // Two lifetimes meet here. The field is written through a plain reference, so the panel must
  // still exist when the toggle is resolved, while the handler for later flips goes through a Ref
  // to the panel.
  context.ComponentRef<Toggle>(fields, key,
                               [&field, owner = panel.RefAs<SettingsController>(), change](Toggle& toggle) {
                                 field = toggle.RefAs<Toggle>();
                                 // The subscription is never taken back, so each flip first checks
                                 // that the panel is still alive and does nothing once it has
                                 // gone.
                                 toggle.onValueChanged.SubscribeForever([owner, change](bool on) {
                                   if (SettingsController* alive = owner.Get()) (alive->*change)(on);
                                 });
                               });
}

void LoadSettingsController(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                            const GameServices& services) {
  auto& panel = object.AddComponent<SettingsController>();
  panel.tweens = TweensOf(services.tweens);
  panel.sound = services.sound;
  panel.preferences = services.preferenceStore;
  panel.links = services.links;
  panel.socialLinks = ReadSocialLinks(fields);
  // Unlike the rate-us loader, which falls back on the component's own id, the panel starts from
  // an empty one and so requires the scene to give it.
  panel.applicationId = fields.String("applicationId", "");
  if (panel.applicationId.empty()) fields.Error("applicationId", "the store page needs this game's id");
  ObjectField(context, fields, "holder", panel.holder);
  // The holder is required, whereas a scene without a gdprButton draws no error here.
  if (!fields.Has("holder")) fields.Error("holder", "names the panel's content");
  ObjectField(context, fields, "gdprButton", panel.gdprButton);
  // Both switches share one binding function; the member pointer passed last decides whether a
  // flip reaches the sound or the music handler.
  BindToggle(context, fields, "soundToggle", panel, panel.soundToggle, &SettingsController::OnToggleSound);
  BindToggle(context, fields, "musicToggle", panel, panel.musicToggle, &SettingsController::OnToggleMusic);
  RefField(context, fields, "soundSwitchAnimation", panel.soundSwitchAnimation);
  RefField(context, fields, "musicSwitchAnimation", panel.musicSwitchAnimation);
  panel.switchOnColor = fields.Colour("switchOnColor", panel.switchOnColor);
  panel.switchOffColor = fields.Colour("switchOffColor", panel.switchOffColor);
  RefField(context, fields, "notationText", panel.notationText);
  TweenField(context, fields, "closeAnimation", "Settings_Out", panel.closeAnimation);
  BindClick(context, fields, "close", panel, &SettingsController::Close);
  BindClick(context, fields, "rateUs", panel, &SettingsController::OnButtonPressRateUs);
  BindClick(context, fields, "facebook", panel, &SettingsController::OpenFacebookPage);
  BindClick(context, fields, "instagram", panel, &SettingsController::OpenInstagramPage);
  BindClick(context, fields, "twitter", panel, &SettingsController::OpenTwitterPage);
  BindClick(context, fields, "notation", panel, &SettingsController::CycleNotation);
  // Links both ways in one step: the panel learns its game controller and the controller learns
  // its panel. If the panel has gone by the time the reference is resolved, neither side is set.
  context.ComponentRef<GameController>(fields, "gameController",
                                       [owner = panel.RefAs<SettingsController>()](GameController& controller) {
                                         if (SettingsController* alive = owner.Get()) {
                                           alive->gameController = &controller;
                                           controller.SettingsController = alive;
                                         }
                                       });
}

void LoadSettingsButton(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& button = object.AddComponent<SettingsButton>();
  RefField(context, fields, "button", button.button);
  // The same key is used twice, once to keep the reference and once to route the press to Open,
  // which does nothing while settings is unresolved.
  BindClick(context, fields, "button", button, &SettingsButton::Open);
  RefField(context, fields, "settings", button.settings);
}

}  // namespace

void RegisterSettingsComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("RateUsController", LoadRateUsController);
  loaders.Register("UIRateUs", LoadUIRateUs);
  // WithServices binds the services to a loader that takes four arguments, giving the form
  // Register accepts. RateUsController needs no such binding, as it reaches the links service
  // through the game controller when the store page is opened.
  loaders.Register("SettingsController", WithServices(LoadSettingsController, services));
  loaders.Register("SettingsButton", LoadSettingsButton);
}

}  // namespace gf
