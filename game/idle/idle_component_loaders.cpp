#include "game/idle/idle_component_loaders.h"

#include "engine/scene_data/reference_fields.h"
#include "engine/ui/text_label.h"
#include "game/core/game_controller.h"
#include "game/idle/currency_doubler_ui.h"

namespace gf {
namespace {

void LoadCurrencyDoublerUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                           const GameServices& services) {
  auto& doubler = object.AddComponent<CurrencyDoublerUI>();
  doubler.tweens = TweensOf(services.tweens);
  context.ComponentRef<GameController>(fields, "gameController",
                                       [owner = doubler.RefAs<CurrencyDoublerUI>()](GameController& controller) {
                                         if (CurrencyDoublerUI* alive = owner.Get()) {
                                           alive->gameController = &controller;
                                           controller.CurrencyDoublerUI = alive;
                                         }
                                       });
  if (!fields.Has("gameController")) fields.Error("gameController", "needs the game controller's object");
  RefField(context, fields, "rewardedButton", doubler.rewardedButton);
  if (!fields.Has("rewardedButton")) fields.Error("rewardedButton", "names the offer's button");
  BindClick(context, fields, "rewardedButton", doubler, &CurrencyDoublerUI::OnPress);
  RefField(context, fields, "timerText", doubler.timerText);
  ObjectField(context, fields, "currencyDoublerFX", doubler.currencyDoublerFX);
  ObjectField(context, fields, "timerParent", doubler.timerParent);
  ObjectField(context, fields, "videoIcon", doubler.videoIcon);
  doubler.endDelay = fields.Float("endDelay", doubler.endDelay);
  if (!(doubler.endDelay >= 0)) fields.Error("endDelay", "must be 0 or more");
}

}  // namespace

void RegisterIdleComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("CurrencyDoublerUI", WithServices(LoadCurrencyDoublerUI, services));
}

}  // namespace gf
