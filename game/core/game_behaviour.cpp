/*
 * Links a component to its controller before OnInitialize runs, so that the override can already
 * use the controller and its settings.
 */
#include "game/core/game_behaviour.h"

#include <cassert>

#include "engine/core/scene_object.h"
#include "game/core/game_controller.h"

namespace gf {

void GameBehaviour::Initialize(GameController& controller) {
  controller_ = &controller;
  OnInitialize();
  // Set last, so it is false during the first OnInitialize but already true when a restart runs it
  // again.
  initialized_ = true;
}

void GameBehaviour::Initialize(GameBehaviour& parent) {
  if (parent.controller_) Initialize(*parent.controller_);
}

bool GameBehaviour::IsNotRunning() const { return !controller_ || controller_->IsNotRunning(); }

Vec3 GameBehaviour::position() const { return Object().Position(); }
void GameBehaviour::set_position(Vec3 value) { Object().SetPosition(value); }

const GameSettings& GameBehaviour::gameSettings() const {
  assert(controller_ && "gameSettings read before the component was initialised");
  return controller_->gameSettings();
}

}  // namespace gf
