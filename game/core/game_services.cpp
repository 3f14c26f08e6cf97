/*
 * Copies the lasting pointers as a block and takes the addresses of the per-scene services.
 */
#include "game/core/game_services.h"

#include "engine/core/random.h"
#include "game/core/scene_services.h"

namespace gf {

GameServices MakeGameServices(Scene& scene, SceneServices& stepped, AdNetwork* adNetwork,
                              const LastingServices& lasting) {
  GameServices services;
  // Assigns only the base part, so a pointer added to LastingServices is carried over without a
  // change here.
  static_cast<LastingServices&>(services) = lasting;
  services.scene = &scene;
  services.adNetwork = adNetwork;
  services.physics = &stepped.physics;
  services.tweens = &stepped.tweens;
  services.input = &stepped.input;
  services.textInput = &stepped.textInput;
  services.backKey = &stepped.backKey;
  services.random = &Random::Shared();
  return services;
}

}  // namespace gf
