#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/command_line_options.h"
#include "engine/core/scene.h"
#include "engine/scene_data/component_loaders.h"
#include "engine/services/date_time.h"
#include "game/core/game_services.h"
#include "game/core/settings_loader.h"

namespace gf {

class GameController;

// The steps every run takes before its first frame, shared by the headless runner and the window.

// The settings of --settings FILE, or the ones embedded in the binary.
SettingsLoadResult LoadSettingsForRun(const CommandLineOptions& options);

// Seeds Random::Shared() with --seed, or with a seed drawn from the system's entropy, and returns the seed so
// the report can name it and a run can be repeated.
uint64_t SeedRandomForRun(const CommandLineOptions& options);

// The component types a scene file may name. The loaders capture the services, which must outlive every scene
// built with them.
ComponentLoaders SceneComponentLoaders(const GameServices& services);

// Wraps the "GameController" loader, when there is one, so that the controller it makes holds the services before
// anything in the scene wakes, and found hears of it.
void HandServicesToController(ComponentLoaders& loaders, const GameServices& services,
                              std::function<void(GameController&)> found);

// Builds --scene FILE, or the scene embedded in the binary when there is one, into scene. Nothing is built when
// neither exists. A message listing every problem (file, line, field) when the scene cannot be built. The loaders
// must outlive the scene: its templates build through them.
std::optional<std::string> BuildSceneForRun(const CommandLineOptions& options, Scene& scene,
                                            const ComponentLoaders& loaders);

// Builds the scene file embedded in the binary under that name (e.g. "splash.toml") into scene; a message when it
// is not embedded or cannot be built.
std::optional<std::string> BuildEmbeddedScene(std::string_view file, Scene& scene, const ComponentLoaders& loaders);

// Prints every line of the message after the program's name on err and returns 1, the runtime failure code.
int ReportFailure(std::ostream& err, const std::string& message);

// Where the trusted clock starts: --clock-start, or the device's current UTC time, moved by --clock-offset.
DateTime TrustedClockStartForRun(const CommandLineOptions& options);

}  // namespace gf
