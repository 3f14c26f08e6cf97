#pragma once

#include <functional>
#include <string_view>

#include "game/core/game_controller.h"

namespace gf {

class FieldReader;
class SceneBuildContext;

// Reads the "gameController" field (the name of the object that carries the GameController) and, once the
// tree is built, registers the component at its step of the restart sequence and hands the controller to
// assign, which sets the controller's reference to the component. An absent field leaves both untouched.
void WireToController(FieldReader& fields, SceneBuildContext& context, GameController::InitStep step,
                      GameBehaviour& component, std::function<void(GameController&)> assign);

}  // namespace gf
