/*
 * Builds the idle components from scene data: each loader adds its component to the object, binds
 * the scene's fields to it and reports missing or out-of-range ones, carrying on so that one load
 * can show several problems. References to other components arrive through callbacks, which fill a
 * field, a list or the controller's pointer once the target is known. The registration at the end
 * ties the loaders to their scene names.
 */
#include "game/idle/idle_component_loaders.h"

#include <string>

#include "engine/core/particle_effect.h"
#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/services/text_template.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/core/controller_wiring.h"
#include "game/core/game_controller.h"
#include "game/idle/currency_doubler_ui.h"
#include "game/idle/idle_popup_ui.h"
#include "game/idle/offline_earnings.h"

namespace gf {
namespace {

void LoadCurrencyDoublerUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                           const GameServices& services) {
  auto& doubler = object.AddComponent<CurrencyDoublerUI>();
  doubler.tweens = TweensOf(services.tweens);
  // The link goes both ways: the doubler gets its controller and the controller gets the doubler.
  // The callback holds a Ref and tests it, so nothing is written for a component that no longer
  // resolves.
  context.ComponentRef<GameController>(fields, "gameController",
                                       [owner = doubler.RefAs<CurrencyDoublerUI>()](GameController& controller) {
                                         if (CurrencyDoublerUI* alive = owner.Get()) {
                                           alive->gameController = &controller;
                                           controller.CurrencyDoublerUI = alive;
                                         }
                                       });
  // Without a controller the doubler's Start and Update return at once, so the key is required.
  if (!fields.Has("gameController")) fields.Error("gameController", "needs the game controller's object");
  RefField(context, fields, "rewardedButton", doubler.rewardedButton);
  if (!fields.Has("rewardedButton")) fields.Error("rewardedButton", "names the offer's button");
  // The same key serves twice: above it gives the component the button to show, hide and disable,
  // here it routes the press to OnPress.
  BindClick(context, fields, "rewardedButton", doubler, &CurrencyDoublerUI::OnPress);
  RefField(context, fields, "timerText", doubler.timerText);
  ObjectField(context, fields, "currencyDoublerFX", doubler.currencyDoublerFX);
  ObjectField(context, fields, "timerParent", doubler.timerParent);
  ObjectField(context, fields, "videoIcon", doubler.videoIcon);
  doubler.endDelay = fields.Float("endDelay", doubler.endDelay);
  // The negated comparison also rejects not-a-number, for which every ordered comparison is false.
  if (!(doubler.endDelay >= 0)) fields.Error("endDelay", "must be 0 or more");
}

void LoadOfflineEarnings(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& earnings = object.AddComponent<OfflineEarnings>();
  RefField(context, fields, "idlePopupUI", earnings.idlePopupUI);
  if (!fields.Has("idlePopupUI")) fields.Error("idlePopupUI", "the offline earnings need the popup that pays them");
  WireToController(fields, context, GameController::InitStep::OfflineEarnings, earnings,
                   [&earnings](GameController& controller) { controller.OfflineEarnings = &earnings; });
}

// A label whose authored text must carry the value's placeholder.
void TemplateLabel(SceneBuildContext& context, FieldReader& fields, std::string_view key, Ref<TextLabel>& field) {
  if (!fields.Has(key)) {
    fields.Error(key, "is required: the label the popup writes its reward into");
    return;
  }
  // Composed now and copied into the callback, which therefore does not need the reader. The field
  // and the context are captured by reference and must still exist when it runs.
  const std::string where = fields.Context() + "." + std::string(key);
  context.ComponentRef<TextLabel>(fields, key, [&field, &context, where](TextLabel& label) {
    field = label.RefAs<TextLabel>();
    // The popup keeps this authored text as its template and fills the amount in at the
    // placeholder: "Earned [value]" passes, plain "Earned" is reported.
    if (label.text.find(kValuePlaceholder) == std::string::npos)
      context.Errors().AddPlain(context.File() + ": " + where + ": its text must contain \"[value]\"");
  });
}

// There is no WireToController call here, because the offline earnings initialise the popup and it
// takes no step of its own in the controller's sequence.
void LoadIdlePopupUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& popup = object.AddComponent<IdlePopupUI>();
  ObjectField(context, fields, "root", popup.root);
  if (!fields.Has("root")) fields.Error("root", "the idle popup needs its panel");
  TemplateLabel(context, fields, "earningText", popup.earningText);
  TemplateLabel(context, fields, "doubleRewardText", popup.doubleRewardText);
  // Both buttons go in the list the popup enables and disables together.
  for (std::string_view key : {"collect", "double"}) {
    if (!fields.Has(key)) fields.Error(key, "is required: the popup offers to collect and to double");
    // The list follows the order in which the callbacks run, which is harmless because the popup
    // treats its buttons alike.
    context.ComponentRef<Button>(fields, key,
                                 [&popup](Button& button) { popup.buttons.push_back(button.RefAs<Button>()); });
  }
  BindClick(context, fields, "collect", popup, &IdlePopupUI::Accept);
  BindClick(context, fields, "double", popup, &IdlePopupUI::AcceptRewarded);
  RefField(context, fields, "collectParticles", popup.collectParticles);
  RefField(context, fields, "rewardedCollectParticles", popup.rewardedCollectParticles);
  // Each key is paired with the member it fills, and that member's present value is passed as the
  // fallback, so a scene that omits closeDelay keeps 2 seconds.
  for (auto [key, field] : {std::pair{"closeTimeSeconds", &popup.closeTimeSeconds},
                            {"closeDelay", &popup.closeDelay},
                            {"doublerTextDelay", &popup.doublerTextDelay}}) {
    *field = fields.Float(key, *field);
    if (*field < 0) fields.Error(key, "must be 0 seconds or more");
  }
}

}  // namespace

void RegisterIdleComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  // Only the doubler's loader takes the services, for its tweens; the popup reaches them through
  // its controller.
  loaders.Register("CurrencyDoublerUI", WithServices(LoadCurrencyDoublerUI, services));
  loaders.Register("OfflineEarnings", LoadOfflineEarnings);
  loaders.Register("IdlePopupUI", LoadIdlePopupUI);
}

}  // namespace gf
