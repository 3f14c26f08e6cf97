/*
 * Builds the cheat menu once at start and afterwards only shows or hides its panel. Start
 * subscribes to the settings' close event, then either destroys the menu's object or builds the
 * rows and closes. BuildRows takes the ordered widgets, gives certain kinds the hooks they need,
 * and stacks one row object for each enabled widget. Whether the menu is open is read from the
 * panel's own active flag, so there is no second state to keep in step.
 */
#include "game/debug/cheat_tool_menu.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/services/trusted_clock.h"
#include "engine/ui/rect_transform.h"
#include "game/debug/cheat_tool_settings_helper.h"
#include "game/debug/widget_canvas_object.h"
#include "game/shell/development_build.h"

namespace gf {

namespace {
constexpr float kRowGap = 8;

// An object without a parent is its own root.
SceneObject& RootOf(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  return *root;
}
}  // namespace

void CheatToolMenu::Start() {
  CheatToolSettingsHelper* config = settings.Get();
  if (!config) return;
  closeRequested_ = config->CloseMenuEvent().Subscribe([this] {
    closeMenuEvent.Invoke();
    Close();
  });
  // Both conditions must hold for the menu to stay. The return keeps rows from being built on an
  // object that is being destroyed.
  if (!config->IsCheatToolEnabled() || !kDevelopmentBuild) {
    GetScene().Destroy(Object());
    return;
  }
  BuildRows();
  Close();
}

void CheatToolMenu::BuildRows() {
  SceneObject* list = widgetList.Get();
  CheatToolSettingsHelper& config = *settings;
  if (!list) return;
  float top = 0;
  for (Widget* widget : config.GetWidgetList()) {
    if (!widget->WidgetEnabled()) continue;
    // The hooks are filled in before Setup is called, so a widget already has them when it builds
    // its row.
    if (auto* time = dynamic_cast<WidgetTimeScale*>(widget))
      time->applyTimeScale = [this](float scale) { GetScene().SetTimeScale(scale); };
    if (auto* offline = dynamic_cast<WidgetOfflineRewards*>(widget))
      offline->setTestingOffset = [this](double seconds) {
        if (clock) clock->SetTestingOffsetSeconds(seconds);
      };
    if (auto* overlay = dynamic_cast<WidgetOverlay*>(widget)) overlay->overlayParent = RootOf(Object()).Self();
    if (auto* info = dynamic_cast<WidgetInfo*>(widget)) info->clipboard = clipboard;
    // Numbered by rows built, not by position in the settings, so skipped widgets leave no gaps:
    // the first two rows under "List" are "List.0" and "List.1".
    SceneObject& row = GetScene().CreateObject(list->Name() + "." + std::to_string(rows_.size()), list);
    auto& rect = row.AddComponent<RectTransform>();
    // Anchored along the parent's top edge with the pivot at the row's top, so a row spans the
    // full width and top counts downwards. With heights 40 and 60, the first three rows sit at 0,
    // -48 and -116.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, -top};
    auto& canvasObject = row.AddComponent<WidgetCanvasObject>();
    canvasObject.textInput = textInput;
    widget->Setup(canvasObject, config);
    // Height is read only after Setup has worked on the canvas object, so it can reflect what the
    // widget put there.
    rect.sizeDelta = {0, canvasObject.Height()};
    top += canvasObject.Height() + kRowGap;
    rows_.push_back(canvasObject.RefAs<WidgetCanvasObject>());
  }
}

void CheatToolMenu::Open() {
  if (SceneObject* shown = panel.Get()) shown->SetActive(true);
}

void CheatToolMenu::Close() {
  if (SceneObject* shown = panel.Get()) shown->SetActive(false);
}

void CheatToolMenu::ToggleOpen() { IsOpen() ? Close() : Open(); }

bool CheatToolMenu::IsOpen() const {
  const SceneObject* shown = panel.Get();
  return shown && shown->ActiveSelf();
}

}  // namespace gf
