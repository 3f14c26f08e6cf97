/*
 * Builds the application shell's components from scene entries. A loader adds its component, hands
 * it the service pointers it needs and reads its plain fields; links to other objects go through
 * SceneBuildContext as callbacks that fill references or subscribe to events. Errors are recorded
 * and loading goes on. Those callbacks hold the new component by plain reference or by Ref, and
 * the plain ones need it to stay in place until they have run. Handlers that fire later, on a
 * click or a back press, hold a Ref and check it first.
 */
#include "game/shell/shell_component_loaders.h"

#include <memory>

#include "engine/core/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/scene/scene_build_context.h"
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
  std::string name = fields.String(key, "");
  // A missing field and an empty string both arrive as an empty name and share this error. The
  // name is returned even after an error, so callers must not take it as valid.
  if (name.empty())
    fields.Error(key, "names the scene to load");
  else if (services.scenes && !services.scenes->IndexOf(name))
    fields.Error(key, "'" + name + "' is not a scene of the application");
  return name;
}

// Calls click on the component, through a reference that reads as none once it is gone, whenever the button
// named under key is clicked.
template <typename T>
void OnButtonClick(FieldReader& fields, std::string_view key, SceneBuildContext& context, T& component,
                   std::function<void(T&)> click) {
  // The outer callback runs when the button is resolved, the inner one on a click long after the
  // loader has returned. Both therefore own copies of target and click and borrow none of this
  // function's parameters.
  context.ComponentRef<Button>(fields, key, [target = component.template RefAs<T>(), click](Button& button) {
    button.onClick.SubscribeForever([target, click] {
      if (T* alive = target.Get()) click(*alive);
    });
  });
}

void LoadSplashScreen(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                      const GameServices& services) {
  auto& splash = object.AddComponent<SplashScreen>();
  splash.sceneManager = services.scenes;
  splash.sceneToWaitFor = fields.String("sceneToWaitFor", splash.sceneToWaitFor);
  splash.fadeTime = fields.Float("fadeTime", splash.fadeTime);
  // Zero is allowed: FadeOut then skips its loop, so it never divides by fadeTime, and destroys
  // the splash after one end of frame.
  if (splash.fadeTime < 0) fields.Error("fadeTime", "must not be negative");
  // The splash keeps references, not pointers, so art destroyed in the meantime is skipped when
  // Start switches the pictures.
  context.ObjectRef(fields, "AndroidObject", [&splash](SceneObject& art) { splash.AndroidObject = art.Self(); });
  context.ObjectRef(fields, "IOSObjectIPad", [&splash](SceneObject& art) { splash.IOSObjectIPad = art.Self(); });
  context.ObjectRef(fields, "IOSObjectIPhone", [&splash](SceneObject& art) { splash.IOSObjectIPhone = art.Self(); });
}

void LoadGotoScene(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices& services) {
  auto& goto_ = object.AddComponent<GotoScene>();
  goto_.sceneManager = services.scenes;
  // Without a button the component still has its scene manager and can be called through Goto;
  // scene is then neither read nor required.
  if (!fields.Has("button")) return;
  const std::string scene = SceneName(fields, "scene", services);
  OnButtonClick<GotoScene>(fields, "button", context, goto_, [scene](GotoScene& target) { target.Goto(scene); });
}

void LoadAndroidBackButton(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                           const GameServices& services) {
  auto& handler = object.AddComponent<AndroidBackButton>();
  handler.backKey = services.backKey;
  handler.Priority = fields.Int("Priority", handler.Priority);
  // The handler is needed only while the link is made, but the panel may be gone by the time the
  // key is pressed, hence the Ref. Closing a panel that carries this handler also disables the
  // handler.
  context.ObjectRef(fields, "closes", [&handler](SceneObject& panel) {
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
  // The component's own default is 0, so leaving the field out is reported as well.
  if (fix.orthographicSize <= 0) fields.Error("orthographicSize", "must be above 0");
  context.ComponentRef<Camera>(fields, "targetCamera",
                               [&fix](Camera& camera) { fix.targetCamera = camera.RefAs<Camera>(); });
  // Required because without a camera the fix only logs an error and leaves the layout alone.
  if (!fields.Has("targetCamera")) fields.Error("targetCamera", "names the game's camera");
  // Filled in the order listed; an empty name leaves an empty entry, which the fix skips.
  const std::vector<std::string> names = fields.Strings("transformsToMove");
  // Sized before any callback is queued, so each one writes to its own index and the order holds
  // whichever runs first. ["Top", "", "Score"] makes three entries, of which 0 and 2 are filled.
  fix.transformsToMove.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    // Deferred because the named element may be built after this one. The name and file are
    // copied, as the local list is gone by then; fix and context are borrowed and must still
    // exist.
    context.Defer([&fix, &context, i, name = names[i], file = fields.File()] {
      SceneObject* found = context.FindObject(name);
      RectTransform* rect = found ? found->GetComponent<RectTransform>() : nullptr;
      // A name that finds no object and an object without a RectTransform end in the same error,
      // and the entry stays empty.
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
  OnButtonClick<DebugDeleteSaveGame>(fields, "button", context, debug,
                                     [](DebugDeleteSaveGame& target) { target.DeleteSaveGame(); });
  // The fields are read and the button wired in either kind of build, so mistakes in them show up
  // in both. Deactivating the object, not just the component, also switches off whatever else
  // stands on it.
  if (!kDevelopmentBuild) object.SetActive(false);
}

void LoadDebugFunctions(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& debug = object.AddComponent<DebugFunctions>();
  OnButtonClick<DebugFunctions>(fields, "adMediationButton", context, debug,
                                [](DebugFunctions& target) { target.OpenAdMediationScreen(); });
  // Done after the component is added and its button link requested, as for the save-deleting
  // button.
  if (!kDevelopmentBuild) object.SetActive(false);
}

}  // namespace

void RegisterShellComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("SplashScreen", WithServices(LoadSplashScreen, services));
  // Captures a copy of services, so the caller's struct may go away after registration. The
  // services its pointers lead to must still exist whenever a scene is built.
  loaders.Register("LoadSceneOnStart", [services](SceneObject& object, FieldReader& fields, SceneBuildContext&) {
    auto& load = object.AddComponent<LoadSceneOnStart>();
    load.sceneManager = services.scenes;
    load.SceneToLoad = SceneName(fields, "SceneToLoad", services);
  });
  loaders.Register("GotoScene", WithServices(LoadGotoScene, services));
  loaders.Register("AndroidBackButton", WithServices(LoadAndroidBackButton, services));
  loaders.Register("AudioStart", [services](SceneObject& object, FieldReader&, SceneBuildContext&) {
    auto& audio = object.AddComponent<AudioStart>();
    audio.preferences = services.preferenceStore;
    audio.sound = services.sound;
  });
  // Registered directly, since this loader takes nothing from services.
  loaders.Register("IPhoneXFix", LoadIPhoneXFix);
  loaders.Register("DebugDeleteSaveGame", WithServices(LoadDebugDeleteSaveGame, services));
  loaders.Register("DebugFunctions", LoadDebugFunctions);
}

}  // namespace gf
