#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/services/ad_network.h"
#include "engine/ui/image.h"
#include "game/ads/ad_loader_ui.h"
#include "game/ads/mediated_ad_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf::test {

inline constexpr const char* kPublisherId = "0123456789abcdef0123456789abcdef";

// The game's advertising as the restart sequence wires it: a controller with the ad network in its services,
// the mediated ad controller and the loading screen with its panel and picture. The network is made after the
// scene and destroyed before it.
template <typename Network>
struct AdScene {
  Scene scene;
  std::unique_ptr<Network> network;
  GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
  GameSettings& settings = controller.Object().AddComponent<GameSettings>();
  MediatedAdController& ads = scene.CreateObject("AdController").AddComponent<MediatedAdController>();
  SceneObject& loaderObject = scene.CreateObject("AdLoaderUI");
  AdLoaderUI& loader = loaderObject.AddComponent<AdLoaderUI>();
  SceneObject& screen = scene.CreateObject("AdLoaderUI.screen", &loaderObject);
  Image& picture = scene.CreateObject("AdLoaderUI.picture", &screen).AddComponent<Image>();

  template <typename... Args>
  explicit AdScene(Args&&... args) : network(std::make_unique<Network>(scene, std::forward<Args>(args)...)) {
    controller.services.scene = &scene;
    controller.services.adNetwork = network.get();
    controller.adController = &ads;
    controller.AdLoaderUI = &loader;
    settings.Ads.publisherId = kPublisherId;
    settings.Ads.networkKey = std::string(86, 'k');
    controller.settings = &settings;
    ads.automaticPreloading = IAdController::Preload::Incentivized;
    loader.screen = screen.Self();
    loader.randomShapeImage = picture.RefAs<Image>();
    loader.randomSprites = {"Shape0", "Shape1", "Shape2"};
  }
  ~AdScene() {
    // The scene's objects may hold callbacks into the network's queue; the network goes first, as in the game.
    network.reset();
  }

  // The restart sequence's part: the ad controller, then the loading screen; then the game runs.
  void Initialize() {
    ads.Initialize(controller);
    loader.Initialize(controller);
    controller.StartGame();
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Tick();
  }
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60 + 0.5)); }
};

// Records the answers a requester receives.
struct Answers {
  std::vector<bool> received;
  AdLoaderUI::ResultCallback Callback() {
    return [this](bool success) { received.push_back(success); };
  }
};

}  // namespace gf::test
