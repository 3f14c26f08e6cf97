#include "game/core/game_services.h"

#include "engine/core/random.h"
#include "game/core/scene_services.h"

namespace gf {

GameServices MakeGameServices(Scene& scene, SceneServices& stepped, AdNetwork* adNetwork,
                              const LastingServices& lasting) {
  GameServices services;
  services.scene = &scene;
  services.scenes = lasting.scenes;
  services.saveStore = lasting.saveStore;
  services.preferenceStore = lasting.preferenceStore;
  services.clock = lasting.clock;
  services.analytics = lasting.analytics;
  services.localization = lasting.localization;
  services.sound = lasting.sound;
  services.adNetwork = adNetwork;
  services.physics = &stepped.physics;
  services.tweens = &stepped.tweens;
  services.input = &stepped.input;
  services.backKey = &stepped.backKey;
  services.random = &Random::Shared();
  return services;
}

}  // namespace gf
