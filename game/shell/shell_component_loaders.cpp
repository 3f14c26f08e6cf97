/*
 * Builds the shell's components from scene data: each loader adds its component to the object,
 * hands it the borrowed services, and reads its fields. Optional fields pass the component's own
 * initial value as the default, so a field left out keeps what the component's header sets. Bad
 * values are reported through the field reader or the build context, and loading carries on, so
 * one pass can report several mistakes. References to other objects and button clicks are wired
 * through the build context.
 */
#include "game/shell/shell_component_loaders.h"

#include <memory>

#include "engine/core/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/android_back_button.h"
#include "game/shell/audio_start.h"
#include "game/shell/debug_delete_save_game.h"
#include "game/shell/debug_functions.h"
#include "game/shell/development_build.h"
#include "game/shell/goto_scene.h"
#include "game/shell/iphone_x_fix.h"
#include "game/shell/load_scene_on_start.h"
#include "game/shell/splash_screen.h"

namespace gf {
namespace {

// Reads a scene name that must be one of the application's scenes (when the application names them).
std::string SceneName(FieldReader& fields, std::string_view key, const GameServices& services) {
  // The name is returned even after an error has been reported, so callers get a string in every
  // case. Without a scene manager there is no list to compare with, and only an empty name is an
  // error.
  std::string name = fields.String(key, "");
  if (name.empty())
    fields.Error(key, "names the scene to load");
  else if (services.scenes && !services.scenes->IndexOf(name))
    fields.Error(key, "'" + name + "' is not a scene of the application");
  return name;
}

void LoadSplashScreen(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                      const GameServices& services) {
  auto& splash = object.AddComponent<SplashScreen>();
  splash.sceneManager = services.scenes;
  splash.sceneToWaitFor = fields.String("sceneToWaitFor", splash.sceneToWaitFor);
  splash.fadeTime = fields.Float("fadeTime", splash.fadeTime);
  // Zero is allowed: the fade loop is then skipped and the splash is removed after its first end
  // of frame.
  if (splash.fadeTime < 0) fields.Error("fadeTime", "must not be negative");
  ObjectField(context, fields, "AndroidObject", splash.AndroidObject);
  ObjectField(context, fields, "IOSObjectIPad", splash.IOSObjectIPad);
  ObjectField(context, fields, "IOSObjectIPhone", splash.IOSObjectIPhone);
}

void LoadGotoScene(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices& services) {
  auto& goto_ = object.AddComponent<GotoScene>();
  goto_.sceneManager = services.scenes;
  // Without a button the scene field is not read at all, so leaving out both is no error.
  if (!fields.Has("button")) return;
  const std::string scene = SceneName(fields, "scene", services);
  // The click handler keeps its own copy of the name, because the local string is gone by the time
  // the button is pressed and Goto takes only a view.
  BindClick(context, fields, "button", goto_, [scene](GotoScene& target) { target.Goto(scene); });
}

void LoadAndroidBackButton(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                           const GameServices& services) {
  auto& handler = object.AddComponent<AndroidBackButton>();
  handler.backKey = services.backKey;
  handler.Priority = fields.Int("Priority", handler.Priority);
  context.ObjectRef(fields, "closes", [&handler](SceneObject& panel) {
    // The handler holds a reference to the panel that it looks up again at each press, since the
    // panel may have been destroyed after the scene was built.
    handler.OnBackButton.SubscribeForever([panel = panel.Self()] {
      if (SceneObject* alive = panel.Get()) alive->SetActive(false);
    });
  });
}

void LoadIPhoneXFix(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& fix = object.AddComponent<IPhoneXFix>();
  fix.aspectRatioTrigger = fields.Float("aspectRatioTrigger", fix.aspectRatioTrigger);
  fix.positionOffset = fields.Vector2("positionOffset", fix.positionOffset);
  fix.orthographicSize = fields.Float("orthographicSize", fix.orthographicSize);
  // The component's initial size is 0, so leaving the field out is reported just like a zero or
  // negative value.
  if (fix.orthographicSize <= 0) fields.Error("orthographicSize", "must be above 0");
  RefField(context, fields, "targetCamera", fix.targetCamera);
  if (!fields.Has("targetCamera")) fields.Error("targetCamera", "names the game's camera");
  // Filled in the order listed; an empty name leaves an empty entry, which the fix skips.
  const std::vector<std::string> names = fields.Strings("transformsToMove");
  // Sized once, before the lookups, so that each can write to its own index. With the names "Top",
  // "" and "Score" there are three entries: 0 and 2 are filled later and 1 stays empty.
  fix.transformsToMove.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    // The lookup is deferred because a listed object may not have been built yet. The name and the
    // file are copied, as both belong to this call, while fix and context are held by reference
    // and must still exist when it runs. A name that is not found is reported and leaves its entry
    // empty without stopping the others.
    context.Defer([&fix, &context, i, name = names[i], file = fields.File()] {
      SceneObject* found = context.FindObject(name);
      RectTransform* rect = found ? found->GetComponent<RectTransform>() : nullptr;
      if (!rect) {
        context.Errors().AddPlain(file + ": IPhoneXFix.transformsToMove: '" + name + "' is not a UI element");
        return;
      }
      fix.transformsToMove[i] = rect->RefAs<RectTransform>();
    });
  }
}

void LoadDebugDeleteSaveGame(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                             const GameServices& services) {
  auto& debug = object.AddComponent<DebugDeleteSaveGame>();
  debug.saveStore = services.saveStore;
  debug.sceneManager = services.scenes;
  BindClick(context, fields, "button", debug, &DebugDeleteSaveGame::DeleteSaveGame);
  // Done last, so a player's build reads the same fields and binds the same click as a development
  // build. The whole object is switched off, including whatever else stands on it.
  if (!kDevelopmentBuild) object.SetActive(false);
}

void LoadDebugFunctions(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& debug = object.AddComponent<DebugFunctions>();
  BindClick(context, fields, "adMediationButton", debug, &DebugFunctions::OpenAdMediationScreen);
  if (!kDevelopmentBuild) object.SetActive(false);
}

}  // namespace

// The lambdas here capture services by value because they run later, when a scene is built, and
// the caller's reference may be gone by then. The copied pointers are still borrowed, so the
// services must outlive the components that receive them. Loaders that need no services are
// registered directly.
void RegisterShellComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("SplashScreen", WithServices(LoadSplashScreen, services));
  loaders.Register("LoadSceneOnStart", [services](SceneObject& object, FieldReader& fields, SceneBuildContext&) {
    auto& load = object.AddComponent<LoadSceneOnStart>();
    load.sceneManager = services.scenes;
    // The name is checked while the scene data is read, so a wrong one is reported before the
    // component ever starts.
    load.SceneToLoad = SceneName(fields, "SceneToLoad", services);
  });
  loaders.Register("GotoScene", WithServices(LoadGotoScene, services));
  loaders.Register("AndroidBackButton", WithServices(LoadAndroidBackButton, services));
  loaders.Register("AudioStart", [services](SceneObject& object, FieldReader&, SceneBuildContext&) {
    auto& audio = object.AddComponent<AudioStart>();
    audio.preferences = services.preferenceStore;
    audio.sound = services.sound;
  });
  loaders.Register("IPhoneXFix", LoadIPhoneXFix);
  loaders.Register("DebugDeleteSaveGame", WithServices(LoadDebugDeleteSaveGame, services));
  loaders.Register("DebugFunctions", LoadDebugFunctions);
}

}  // namespace gf
