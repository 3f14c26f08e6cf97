/*
 * Fills one loader table with the component types a game scene can name. Each area adds its own
 * through a register function, and the GameController loader is written out here, where it ties
 * the scene's settings, camera, UI and stores to the services. Registering builds nothing; a
 * loader runs when a scene or template names its type.
 */
#include "game/scene/game_component_loaders.h"

#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/scene_data/engine_component_loaders.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/scene_data/tween_component_loaders.h"
#include "engine/scene_data/ui_component_loaders.h"
#include "game/ads/ad_component_loaders.h"
#include "game/balls/ball_component_loaders.h"
#include "game/balls/wave_component_loaders.h"
#include "game/board/board_component_loaders.h"
#include "game/board/hands_component_loaders.h"
#include "game/core/core_component_loaders.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/ui_controller.h"
#include "game/idle/idle_component_loaders.h"
#include "game/persistence/preferences_controller.h"
#include "game/settings/settings_component_loaders.h"
#include "game/shell/shell_component_loaders.h"
#include "game/shop/shop_component_loaders.h"
#include "game/themes/theme_component_loaders.h"
#include "game/tutorial/tutorial_component_loaders.h"
#ifdef GLOOPFALL_CHEAT_TOOL
#include "game/debug/debug_component_loaders.h"
#endif

namespace gf {

void RegisterGameComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  // The engine and tween loaders are handed a single service each, not the whole set.
  RegisterEngineComponentLoaders(loaders, services.physics);
  RegisterBoardComponentLoaders(loaders, services);
  RegisterBallComponentLoaders(loaders, services);
  RegisterUiComponentLoaders(loaders);
  RegisterTweenComponentLoaders(loaders, services.tweens);
  RegisterWaveComponentLoaders(loaders);
  RegisterCoreComponentLoaders(loaders, services);
  RegisterShellComponentLoaders(loaders, services);
  RegisterAdComponentLoaders(loaders);
  RegisterHandsComponentLoaders(loaders, services);
  RegisterShopComponentLoaders(loaders, services);
  RegisterThemeComponentLoaders(loaders, services);
  RegisterSettingsComponentLoaders(loaders, services);
  RegisterTutorialComponentLoaders(loaders, services);
  RegisterIdleComponentLoaders(loaders, services);
#ifdef GLOOPFALL_CHEAT_TOOL
  // Compiled under the same macro with which GameSceneText appends the cheat tool's objects, so
  // the scene text and the loaders it needs come and go together.
  RegisterDebugComponentLoaders(loaders, services);
#endif
  // The lambda keeps its own copy of the services struct, but the pointers in it still lead to the
  // caller's services.
  loaders.Register("GameController", [services](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
    auto& controller = object.AddComponent<GameController>();
    controller.services = services;
    // The member's present value serves as the fallback, so a key left out of the scene keeps the
    // default from the class.
    controller.debugSkipTutorial = fields.Bool("debugSkipTutorial", controller.debugSkipTutorial);
    controller.enableWallSpawner = fields.Bool("enableWallSpawner", controller.enableWallSpawner);
    controller.stringYes = fields.String("stringYes", controller.stringYes);
    context.ComponentRef<GameSettings>(fields, "settings",
                                       [&controller](GameSettings& settings) { controller.settings = &settings; });
    // Of the references here, settings is the one whose absence is reported as an error.
    if (!fields.Has("settings")) fields.Error("settings", "names the object that carries the GameSettings");
    context.ComponentRef<Camera>(fields, "GameCamera",
                                 [&controller](Camera& camera) { controller.GameCamera = &camera; });
    context.ComponentRef<UIController>(fields, "uiController",
                                       [&controller](UIController& ui) { controller.uiController = &ui; });
    // preferences and saveGame are separate keys of the same type. RateUsController keeps its
    // countdown and switch in saveGame.
    context.ComponentRef<PreferencesController>(
        fields, "preferences", [&controller](PreferencesController& store) { controller.preferences = &store; });
    context.ComponentRef<PreferencesController>(
        fields, "saveGame", [&controller](PreferencesController& store) { controller.saveGame = &store; });
  });
}

}  // namespace gf
