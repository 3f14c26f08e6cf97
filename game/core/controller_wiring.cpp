/*
 * Defers the link between a component and its controller until the scene's references are
 * resolved.
 */
#include "game/core/controller_wiring.h"

#include "engine/scene_data/scene_build_context.h"

namespace gf {

void WireToController(FieldReader& fields, SceneBuildContext& context, GameController::InitStep step,
                      GameBehaviour& component, std::function<void(GameController&)> assign) {
  // Held as a Ref because the callback runs later, when the component may already be gone.
  const Ref<GameBehaviour> target = component.RefAs<GameBehaviour>();
  context.ComponentRef<GameController>(fields, "gameController",
                                       [target, step, assign = std::move(assign)](GameController& controller) {
                                         if (GameBehaviour* behaviour = target.Get()) {
                                           // The step is registered before assign runs, and both
                                           // are skipped together for a dead component.
                                           controller.SetInitStep(step, *behaviour);
                                           assign(controller);
                                         }
                                       });
}

}  // namespace gf
