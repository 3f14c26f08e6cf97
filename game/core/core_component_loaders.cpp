/*
 * Turns scene data into the game core's components. A loader adds its component at once, reads
 * plain values into it, and leaves references to other objects to callbacks that run when the
 * context resolves them, so the objects can appear in the scene data in any order.
 * RegisterCoreComponentLoaders ties the loaders to type names and supplies services to those that
 * need them.
 */
#include "game/core/core_component_loaders.h"

#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/ui/text_label.h"
#include "game/balls/total_score_ui.h"
#include "game/core/counter.h"
#include "game/core/high_score.h"
#include "game/core/menus.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/persistence/preferences_controller.h"
#include "game/persistence/save_failure_notice_ui.h"

namespace gf {
namespace {

void LoadBigValueCounter(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& counter = object.AddComponent<BigValueCounter>();
  // The display subscribes itself to the counter through Follow; without the field the counter
  // simply has no display wired here.
  context.ComponentRef<TotalScoreUI>(fields, "totalScoreUI",
                                     [&counter](TotalScoreUI& display) { display.Follow(counter); });
}

void LoadUIController(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& ui = object.AddComponent<UIController>();
  // The callback captures the component by reference, so the component must still exist when
  // references are resolved.
  context.ComponentRef<BigValueCounter>(fields, "score", [&ui](BigValueCounter& score) { ui.score = &score; });
  // The balance lives in this counter and the restart sequence refuses to run without it, so a
  // missing field is reported while loading. The two menus below may be absent.
  if (!fields.Has("score")) fields.Error("score", "names the object that carries the balance's BigValueCounter");
  context.ComponentRef<InGameMenu>(fields, "inGameMenu", [&ui](InGameMenu& menu) { ui.inGameMenu = &menu; });
  context.ComponentRef<MainMenu>(fields, "mainMenu", [&ui](MainMenu& menu) { ui.mainMenu = &menu; });
}

void LoadMainMenu(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& menu = object.AddComponent<MainMenu>();
  // The member's own default is passed as the fallback, so an absent field leaves the value
  // declared in the class.
  menu.displayDelay = fields.Float("displayDelay", menu.displayDelay);
  menu.startMenu = fields.Bool("startMenu", menu.startMenu);
  context.ObjectRef(fields, "audioToggle", [&menu](SceneObject& toggle) { menu.audioToggle = &toggle; });
}

void LoadInGameMenu(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& menu = object.AddComponent<InGameMenu>();
  context.ObjectRef(fields, "tutorial", [&menu](SceneObject& banner) { menu.tutorial = &banner; });
}

void LoadScoreBuffer(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& buffer = object.AddComponent<ScoreBuffer>();
  buffer.timeToRest = fields.Float("timeToRest", buffer.timeToRest);
}

void LoadHighScore(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& high = object.AddComponent<HighScore>();
  high.storedValue = fields.String("storedValue", high.storedValue);
  // The store is handed over through a setter once resolved; until then HighScore has only its
  // storedValue key.
  context.ComponentRef<PreferencesController>(fields, "saveController",
                                              [&high](PreferencesController& store) { high.SetSaveController(store); });
}

void LoadSaveFailureNoticeUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                             const GameServices& services) {
  auto& notice = object.AddComponent<SaveFailureNoticeUI>();
  // Copied from the services at load time, so both must be filled in before the loaders are
  // registered.
  notice.saveStore = services.saveStore;
  notice.localization = services.localization;
  notice.text = fields.String("text", notice.text);
  ObjectField(context, fields, "notice", notice.notice);
  RefField(context, fields, "label", notice.label);
  // The notice object is required, whereas an absent label or text raises no error here.
  if (!fields.Has("notice")) fields.Error("notice", "names the object shown while progress cannot be saved");
}

}  // namespace

void RegisterCoreComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  // The services are captured by value, so the loader does not depend on the caller's object
  // staying alive.
  loaders.Register("PreferencesController", [services](SceneObject& object, FieldReader&, SceneBuildContext&) {
    // Without a preference store no component is added, and a reference to a PreferencesController
    // on this object finds none.
    if (services.preferenceStore) object.AddComponent<PreferencesController>(*services.preferenceStore);
  });
  loaders.Register("BigValueCounter", LoadBigValueCounter);
  loaders.Register("UIController", LoadUIController);
  loaders.Register("MainMenu", LoadMainMenu);
  loaders.Register("InGameMenu", LoadInGameMenu);
  loaders.Register("ScoreBuffer", LoadScoreBuffer);
  loaders.Register("HighScore", LoadHighScore);
  // This loader takes a fourth argument, which WithServices binds to fit the signature the
  // registry expects.
  loaders.Register("SaveFailureNoticeUI", WithServices(LoadSaveFailureNoticeUI, services));
}

}  // namespace gf
