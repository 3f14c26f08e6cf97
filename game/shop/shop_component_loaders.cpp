/*
 * Turns the scene data of the shop's objects into components. Each loader adds its component to
 * the object, then fills the references, numbers and texts from the fields by key and binds button
 * presses to the component's methods. Components that the game controller must know about also
 * hand over a callback that stores their address in it at a named step of the restart sequence.
 * Wrong data is reported through the field reader, and loading carries on with a default or with
 * what was read. The registration function at the end ties each loader to the component name used
 * in scene data.
 */
#include "game/shop/shop_component_loaders.h"

#include <string>

#include "engine/core/particle_effect.h"
#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "game/core/controller_wiring.h"
#include "game/shop/free_shape_ui.h"
#include "game/shop/gem_counter.h"
#include "game/shop/gem_counter_ui.h"
#include "game/shop/level_up_ui.h"
#include "game/shop/notification_ui.h"
#include "game/shop/shape_purchase_ui.h"
#include "game/shop/shop_button_ui.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_scroller.h"
#include "game/shop/upgrade_roulette.h"
#include "game/tutorial/tutorial_hand_press.h"

namespace gf {
namespace {

// The callback keeps field by reference and writes to it whenever the context runs it, so pass a
// member of the new component here, never a local variable of the loader.
void ControllerField(SceneBuildContext& context, FieldReader& fields, GameController*& field) {
  context.ComponentRef<GameController>(fields, "gameController",
                                       [&field](GameController& controller) { field = &controller; });
  // This tests only that the key is present. Without the report a forgotten key would show up
  // later, as a component whose controller pointer is still null.
  if (!fields.Has("gameController")) fields.Error("gameController", "needs the game controller's object");
}

// A designer's curve under key: [[time, value], ...] keys, or an ease name for that ease from 0 to 1.
ScrollCurve ReadCurve(FieldReader& fields, std::string_view key) {
  // A missing key is no error: the curve is optional and a straight line stands in for it. A key
  // that is present but wrong is reported, and then falls back to the same line.
  const toml::node* node = fields.Node(key);
  if (!node) return ScrollCurve::Linear();
  if (node->is_string()) {
    const std::string name = fields.String(key, "");
    const std::optional<Ease> ease = ParseEase(name);
    if (!ease) {
      fields.Error(key, "unknown ease '" + name + "'");
      return ScrollCurve::Linear();
    }
    // Sampled finely enough that the straight pieces cannot be seen in a half-second scroll.
    constexpr int kSamples = 32;
    // The loop includes its upper end, so there are 33 keys at i / 32: the first at time 0, i = 8
    // at 0.25 and the last at exactly 1. The cast to float matters, because whole-number division
    // would put every key but the last at time 0.
    ScrollCurve curve;
    for (int i = 0; i <= kSamples; ++i) {
      const float t = static_cast<float>(i) / kSamples;
      curve.keys.push_back({t, Evaluate(*ease, t)});
    }
    return curve;
  }
  ScrollCurve curve;
  fields.Consume(key);
  const toml::array* keys = node->as_array();
  // keys is null when the node is neither a string nor an array. The loop is then skipped and the
  // check after it makes the report, as it does for an empty array.
  for (size_t i = 0; keys && i < keys->size(); ++i) {
    const toml::array* pair = keys->get(i)->as_array();
    // A pair of the wrong length gives no time and no value, so [0.5] fails the same test as [0,
    // "a"]. Whole numbers are accepted as well: [0, 1] reads as 0.0 and 1.0.
    const std::optional<double> time = pair && pair->size() == 2 ? pair->get(0)->value<double>() : std::nullopt;
    const std::optional<double> value = pair && pair->size() == 2 ? pair->get(1)->value<double>() : std::nullopt;
    if (!time || !value) {
      fields.Error(key, "keys are [time, value] pairs of numbers");
      return ScrollCurve::Linear();
    }
    // Each key is compared with the last one kept: 0.25 after 0.5 is refused. One bad key discards
    // the whole curve instead of being left out, since a curve with a gap would play differently
    // from the authored one without anyone noticing.
    if (!curve.keys.empty() && *time < curve.keys.back().x) {
      fields.Error(key, "keys must come in ascending time");
      return ScrollCurve::Linear();
    }
    curve.keys.push_back({static_cast<float>(*time), static_cast<float>(*value)});
  }
  if (!keys || curve.keys.empty()) {
    fields.Error(key, "expected [[time, value], ...] or an ease name");
    return ScrollCurve::Linear();
  }
  return curve;
}

// The presses and the wiring callback hold on to this component, not to a copy. The entries are
// not built here: that waits for the shop's step of the restart sequence, when the settings with
// the shape ranks can be reached.
void LoadShopController(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                        const GameServices& services) {
  auto& shop = object.AddComponent<ShopController>();
  shop.tweens = TweensOf(services.tweens);
  shop.itemTemplate = context.TemplateRef(fields, "itemTemplate");
  // Reported at load time because BuildEntries creates no entry at all without a template.
  if (!shop.itemTemplate) fields.Error("itemTemplate", "the shop needs the template of one entry");
  RefField(context, fields, "contentRoot", shop.contentRoot);
  RefField(context, fields, "shopScroller", shop.shopScroller);
  RefField(context, fields, "massDiscountButton", shop.massDiscountButton);
  // The same key is read twice on purpose: once to keep the button, which Update shows, hides and
  // disables, and once to bind its press.
  BindClick(context, fields, "massDiscountButton", shop, &ShopController::OnRewardedAd_MassDiscount);
  ObjectField(context, fields, "massDiscountInactive", shop.massDiscountInactive);
  ObjectField(context, fields, "massDiscountActive", shop.massDiscountActive);
  RefField(context, fields, "massDiscountTimer", shop.massDiscountTimer);
  RefField(context, fields, "notificationUI", shop.notificationUI);
  // The id must stay the one that ShopController::Close restarts. The shop waits for this
  // animation's completion before it deactivates itself, so with another id here it would wait for
  // an animation that Close never started.
  TweenField(context, fields, "closeAnimation", "Shop_Out", shop.closeAnimation);
  // Bound without keeping a reference, because the controller never changes this button's state.
  BindClick(context, fields, "close", shop, &ShopController::Close);
  // The member's own initial value is passed as the fallback, so a missing key keeps the default
  // written in the class. The other optional numbers follow the same pattern.
  shop.entrySpacing = fields.Float("entrySpacing", shop.entrySpacing);
  WireToController(fields, context, GameController::InitStep::ShopController, shop,
                   [&shop](GameController& controller) { controller.ShopController = &shop; });
}

// An entry has no gameController key: it belongs to the template that the shop instantiates once
// per shape rank, and BuildEntries passes it the shop, its rank and its shape through Initialize.
void LoadShopItem(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& item = object.AddComponent<ShopItem>();
  RefField(context, fields, "image", item.image);
  RefField(context, fields, "button", item.button);
  BindClick(context, fields, "button", item, &ShopItem::Buy);
  RefField(context, fields, "rewardedButton", item.rewardedButton);
  BindClick(context, fields, "rewardedButton", item, &ShopItem::OnRewardedAd);
  RefField(context, fields, "buttonText", item.buttonText);
  ObjectField(context, fields, "unlockedState", item.unlockedState);
  ObjectField(context, fields, "lockedState", item.lockedState);
  item.lockedSpriteColor = fields.Colour("lockedSpriteColor", item.lockedSpriteColor);
  RefField(context, fields, "lockedRankText", item.lockedRankText);
  ObjectField(context, fields, "massDiscountIcon", item.massDiscountIcon);
  RefField(context, fields, "rankText", item.rankText);
  RefField(context, fields, "earningText", item.earningText);
}

void LoadShopScroller(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& scroller = object.AddComponent<ShopScroller>();
  RefField(context, fields, "scrollRect", scroller.scrollRect);
  scroller.scrollTime = fields.Float("scrollTime", scroller.scrollTime);
  // Zero is refused too. The shop's routines also rely on this time: the unlock animation waits
  // for it before it plays, and the discount animation divides it among the entries.
  if (scroller.scrollTime <= 0) fields.Error("scrollTime", "must be above 0 seconds");
  scroller.scrollCurve = ReadCurve(fields, "scrollCurve");
}

void LoadShopButtonUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& ui = object.AddComponent<ShopButtonUI>();
  RefField(context, fields, "button", ui.button);
  BindClick(context, fields, "button", ui, &ShopButtonUI::Open);
  ObjectField(context, fields, "notification", ui.notification);
  RefField(context, fields, "shopController", ui.shopController);
}

void LoadShapePurchaseUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                         const GameServices& services) {
  auto& ui = object.AddComponent<ShapePurchaseUI>();
  ui.tweens = TweensOf(services.tweens);
  ControllerField(context, fields, ui.gameController);
  RefField(context, fields, "button", ui.button);
  BindClick(context, fields, "button", ui, &ShapePurchaseUI::OnButtonPressed);
  // The label's text has to be copied while it is still the authored one. Once a price has been
  // written into the label, the "[value]" mark is gone and no later price could be filled in.
  context.ComponentRef<TextLabel>(fields, "textField", [&ui](TextLabel& label) {
    ui.textField = label.RefAs<TextLabel>();
    ui.baseText = label.text;
  });
  RefField(context, fields, "tutorialHand", ui.tutorialHand);
  RefField(context, fields, "notificationUI", ui.notificationUI);
}

void LoadFreeShapeUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& ui = object.AddComponent<FreeShapeUI>();
  ControllerField(context, fields, ui.gameController);
  ObjectField(context, fields, "visualRoot", ui.visualRoot);
  // visualRoot plays two parts: it is the object the component holds and also the button whose
  // press claims the shape, so the named object needs a button on it.
  BindClick(context, fields, "visualRoot", ui, &FreeShapeUI::Claim);
}

void LoadGemCounter(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& gems = object.AddComponent<GemCounter>();
  WireToController(fields, context, GameController::InitStep::GemCounter, gems,
                   [&gems](GameController& controller) { controller.GemCounter = &gems; });
}

void LoadGemCounterUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                      const GameServices& services) {
  auto& ui = object.AddComponent<GemCounterUI>();
  ui.tweens = TweensOf(services.tweens);
  ControllerField(context, fields, ui.gameController);
  RefField(context, fields, "gemCounter", ui.gemCounter);
  RefField(context, fields, "gemParticles", ui.gemParticles);
  RefField(context, fields, "inAnimation", ui.inAnimation);
  RefField(context, fields, "outAnimation", ui.outAnimation);
}

void LoadNotificationUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                        const GameServices& services) {
  auto& notice = object.AddComponent<NotificationUI>();
  notice.tweens = TweensOf(services.tweens);
  ControllerField(context, fields, notice.gameController);
}

void LoadLevelUpUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& screen = object.AddComponent<LevelUpUI>();
  ObjectField(context, fields, "root", screen.root);
  if (!fields.Has("root")) fields.Error("root", "the level-up screen needs its panel");
  RefField(context, fields, "levelText", screen.levelText);
  RefField(context, fields, "headerText", screen.headerText);
  RefField(context, fields, "rewardText", screen.rewardText);
  RefField(context, fields, "gemsRewardText", screen.gemsRewardText);
  ObjectField(context, fields, "shapeParent", screen.shapeParent);
  ObjectField(context, fields, "randomShapeParent", screen.randomShapeParent);
  ObjectField(context, fields, "kickstartParent", screen.kickstartParent);
  RefField(context, fields, "randomShapeImage", screen.randomShapeImage);
  RefField(context, fields, "rewardedButton", screen.rewardedButton);
  BindClick(context, fields, "rewardedButton", screen, &LevelUpUI::ShowRewardedVideo);
  BindClick(context, fields, "continue", screen, &LevelUpUI::CloseScreen);
  RefField(context, fields, "rewardedParticles", screen.rewardedParticles);
  ObjectField(context, fields, "levelParent", screen.levelParent);
  ObjectField(context, fields, "levelMiddlePosition", screen.levelMiddlePosition);
  ObjectField(context, fields, "levelHighPosition", screen.levelHighPosition);
  // Pairs each key with the address of its member, so that reading and checking are written once.
  // Only the first element names std::pair: that fixes the list's type, and the others convert to
  // it. A new delay needs just one more line here.
  for (auto [key, field] : {std::pair{"openDelay", &screen.openDelay},
                            {"changeLevelCounterDelay", &screen.changeLevelCounterDelay},
                            {"unlockedShapeDelay", &screen.unlockedShapeDelay},
                            {"kickstartDelay", &screen.kickstartDelay},
                            {"continueDelay", &screen.continueDelay},
                            {"closeDelay", &screen.closeDelay},
                            {"randomShapeDelay", &screen.randomShapeDelay}}) {
    *field = fields.Float(key, *field);
    // Unlike the scroll time, 0 is allowed and means no wait. The check runs on the default as
    // well when the key is missing.
    if (*field < 0) fields.Error(key, "must be 0 seconds or more");
  }
  screen.currentLevelText = fields.String("currentLevelText", screen.currentLevelText);
  screen.nextLevelText = fields.String("nextLevelText", screen.nextLevelText);
  screen.randomSprites = fields.Strings("randomSprites");
  if (screen.randomSprites.size() < 2) fields.Error("randomSprites", "needs at least two pictures to change between");
  // An unreadable colour is reported and left out, so the count below covers the readable ones
  // only: two entries with one misspelt leave a single tint and produce both errors.
  for (const std::string& text : fields.Strings("randomSpriteColors")) {
    if (const std::optional<Color> colour = ParseColour(text))
      screen.randomSpriteColors.push_back(*colour);
    else
      fields.Error("randomSpriteColors", "expected colours \"#rrggbb\" or \"#rrggbbaa\"");
  }
  if (screen.randomSpriteColors.size() < 2) fields.Error("randomSpriteColors", "needs at least two tints");
  WireToController(fields, context, GameController::InitStep::LevelUpUI, screen,
                   [&screen](GameController& controller) { controller.LevelUpUI = &screen; });
}

void LoadUpgradeRoulette(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& roulette = object.AddComponent<UpgradeRoulette>();
  // The curve gives seconds, not a position: with [[0, 0.05], [1, 0.4]] the wait between
  // highlights grows from 0.05 to 0.4 seconds over the run.
  roulette.betweenDelay = ReadCurve(fields, "betweenDelay");
  roulette.stepCount = fields.Int("stepCount", roulette.stepCount);
  if (roulette.stepCount < 1) fields.Error("stepCount", "needs at least one highlight");
  WireToController(fields, context, GameController::InitStep::UpgradeRoulette, roulette,
                   [&roulette](GameController& controller) { controller.UpgradeRoulette = &roulette; });
}

}  // namespace

// Loaders that put tweens on services.tweens take the services as a fourth parameter, and
// WithServices adapts them to the three-parameter form that Register accepts for the rest. The
// names are what scene data refers to, so renaming one means changing the scenes too.
void RegisterShopComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("ShopController", WithServices(LoadShopController, services));
  loaders.Register("ShopItem", LoadShopItem);
  loaders.Register("ShopScroller", LoadShopScroller);
  loaders.Register("ShopButtonUI", LoadShopButtonUI);
  loaders.Register("ShapePurchaseUI", WithServices(LoadShapePurchaseUI, services));
  loaders.Register("FreeShapeUI", LoadFreeShapeUI);
  loaders.Register("GemCounter", LoadGemCounter);
  loaders.Register("GemCounterUI", WithServices(LoadGemCounterUI, services));
  loaders.Register("NotificationUI", WithServices(LoadNotificationUI, services));
  loaders.Register("LevelUpUI", LoadLevelUpUI);
  loaders.Register("UpgradeRoulette", LoadUpgradeRoulette);
}

}  // namespace gf
