/*
 * Turns scene data into the merge, spawner and sell components and connects each to the game
 * controller. Every loader adds its component to the object, then passes WireToController an init
 * step and a callback that stores the component's address in the controller. The sell loader also
 * resolves its object references and ties the end of its animation back to the zone.
 */
#include "game/board/hands_component_loaders.h"

#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "game/board/merge_controller.h"
#include "game/board/sell_controller.h"
#include "game/board/shape_spawner.h"
#include "game/core/controller_wiring.h"

namespace gf {
namespace {

void LoadMergeController(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& merge = object.AddComponent<MergeController>();
  WireToController(fields, context, GameController::InitStep::MergeController, merge,
                   [&merge](GameController& controller) { controller.MergeController = &merge; });
}

void LoadShapeSpawner(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& spawner = object.AddComponent<ShapeSpawner>();
  WireToController(fields, context, GameController::InitStep::ShapeSpawner, spawner,
                   [&spawner](GameController& controller) { controller.ShapeSpawner = &spawner; });
}

void LoadSellController(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                        const GameServices& services) {
  auto& sell = object.AddComponent<SellController>();
  sell.tweens = TweensOf(services.tweens);
  ObjectField(context, fields, "shapeTarget", sell.shapeTarget);
  ObjectField(context, fields, "visualRoot", sell.visualRoot);
  // The animation's subscription holds a Ref rather than the component itself, so a completion
  // that arrives after the zone is gone finds null and does nothing.
  const Ref<SellController> ref = sell.RefAs<SellController>();
  context.ComponentRef<TweenAnimation>(fields, "sellAnimation", [ref](TweenAnimation& animation) {
    animation.onComplete.SubscribeForever([ref] {
      if (SellController* zone = ref.Get()) zone->OnSellCompleted();
    });
  });
  // A missing target is reported as a field error here, at load; SellController::Sell would
  // otherwise just skip the jump.
  if (!fields.Has("shapeTarget")) fields.Error("shapeTarget", "a sold shape needs a place in the zone to jump to");
  WireToController(fields, context, GameController::InitStep::SellController, sell,
                   [&sell](GameController& controller) { controller.SellController = &sell; });
}

}  // namespace

void RegisterHandsComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("MergeController", LoadMergeController);
  loaders.Register("ShapeSpawner", LoadShapeSpawner);
  // This loader takes the services as a fourth argument, so WithServices binds them to give it the
  // same form as the other two.
  loaders.Register("SellController", WithServices(LoadSellController, services));
}

}  // namespace gf
