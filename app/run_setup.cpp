/*
 * Turns the command line into what a run needs before its first frame: settings, a seeded
 * generator, component loaders, a built scene and a starting clock. The loaders come first, can be
 * rewrapped so that the controller receives its services, and then go by reference into the scene
 * building. Both scene builders end in one parse-and-build helper, where nullopt means success and
 * a string is the message to show.
 */
#include "app/run_setup.h"

#include <random>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/random.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/services/device_time_source.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/scene/game_component_loaders.h"
#include "game/scene/game_scene_text.h"

namespace gf {

SettingsLoadResult LoadSettingsForRun(const CommandLineOptions& options) {
  if (options.settingsFile) return LoadGameSettingsFile(*options.settingsFile);
  return LoadDefaultGameSettings();
}

uint64_t SeedRandomForRun(const CommandLineOptions& options) {
  uint64_t seed = 0;
  if (options.seed) {
    seed = *options.seed;
  } else {
    std::random_device entropy;
    // Two draws fill the upper and lower 32 bits. The cast must come before the shift, since
    // shifting a 32-bit value by 32 is undefined.
    seed = (static_cast<uint64_t>(entropy()) << 32) | entropy();
  }
  Random::Shared().Seed(seed);
  return seed;
}

ComponentLoaders SceneComponentLoaders(const GameServices& services) {
  ComponentLoaders loaders;
  RegisterGameComponentLoaders(loaders, services);
  return loaders;
}

void HandServicesToController(ComponentLoaders& loaders, const GameServices& services,
                              std::function<void(GameController&)> found) {
  const ComponentLoader* registered = loaders.Find("GameController");
  if (!registered) return;
  // The lambda holds its own copy of the old loader, because registered points into loaders and
  // registering the same name again may replace that entry.
  loaders.Register("GameController", [load = *registered, services, found = std::move(found)](
                                         SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
    // The old loader runs first, as it is what adds the controller looked up next. If it adds
    // none, found is not called.
    load(object, fields, context);
    if (auto* controller = object.GetComponent<GameController>()) {
      controller->services = services;
      if (found) found(*controller);
    }
  });
}

namespace {

std::optional<std::string> BuildSceneText(std::string_view text, const std::string& file, Scene& scene,
                                          const ComponentLoaders& loaders) {
  const SceneLoader loader(loaders);
  DataErrors errors;
  const auto data = loader.Parse(text, file, errors);
  // Build runs only when Parse returned data, and both write to the same errors, so one message
  // covers either stage.
  if (data && loader.Build(*data, scene, errors)) return std::nullopt;
  std::string message = errors.Text();
  // Without this, ReportFailure would print an extra line holding only its prefix.
  if (!message.empty() && message.back() == '\n') message.pop_back();
  return message.empty() ? file + ": the scene could not be built" : message;
}

}  // namespace

std::optional<std::string> BuildSceneForRun(const CommandLineOptions& options, Scene& scene,
                                            const ComponentLoaders& loaders) {
  std::string text;
  std::string file;
  if (options.sceneFile) {
    file = *options.sceneFile;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return file + ": cannot open the scene file";
    std::ostringstream contents;
    contents << stream.rdbuf();
    text = contents.str();
  } else if (std::string embedded = GameSceneText(); !embedded.empty()) {
    file = "scene.toml";
    text = std::move(embedded);
  } else {
    // Callers get the same answer as for a built scene; here the scene is left as it was passed
    // in.
    return std::nullopt;
  }

  return BuildSceneText(text, file, scene, loaders);
}

std::optional<std::string> BuildEmbeddedScene(std::string_view file, Scene& scene, const ComponentLoaders& loaders) {
  const auto embedded = EmbeddedFile(file);
  if (!embedded) return std::string(file) + ": the scene is not built into this binary";
  return BuildSceneText(*embedded, std::string(file), scene, loaders);
}

int ReportFailure(std::ostream& err, const std::string& message) {
  size_t begin = 0;
  while (begin <= message.size()) {
    // When no newline is left, find returns npos, the largest size_t, so min picks the message's
    // end. For "a\nb" the ends are 1 and 3, then begin becomes 4 and the loop stops. An empty
    // message still prints one line.
    const size_t end = std::min(message.find('\n', begin), message.size());
    err << "gloopfall: " << std::string_view(message).substr(begin, end - begin) << "\n";
    begin = end + 1;
  }
  return 1;
}

DateTime TrustedClockStartForRun(const CommandLineOptions& options) {
  const DateTime start = options.clockStart ? *options.clockStart : SystemDeviceTime().WallClockUtc();
  // The offset applies to either start: 12:00:00 with an offset of -30 gives 11:59:30.
  return start.AddSeconds(options.clockOffsetSeconds);
}

}  // namespace gf
