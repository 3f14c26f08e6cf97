/*
 * Turns the cheat menu's entries into rows of controls and carries out what those controls ask.
 * Setup fills a row through WidgetCanvasObject and leaves it callbacks and event addresses that
 * point back into the widget, which must therefore outlive the row's controls. The time scale and
 * offline widgets keep their own value, pass each change on through a function handed to them, if
 * there is one, and then refresh the row's text.
 */
#include "game/debug/widgets.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/services/clipboard.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "game/debug/cheat_tool_rules.h"
#include "game/debug/cheat_tool_settings_helper.h"
#include "game/debug/widget_canvas_object.h"

namespace gf {

void Widget::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper&) { row.SetWidgetLabel(widgetLabel); }

void WidgetButton::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
  Widget::Setup(row, settings);
  // The row keeps each event's address. The buttons are held by unique_ptr, so growing the list
  // doesn't move them, but removing one while its row is in use would leave a dangling pointer.
  for (const std::unique_ptr<CheatButton>& button : buttons)
    row.CreateButton(button->Label(), button->CloseMenuOnPress(), &button->OnPressedEvent(), {},
                     &settings.CloseMenuEvent());
}

void WidgetToggle::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
  Widget::Setup(row, settings);
  // On a change the row raises the event first and runs these actions after it, so a listener that
  // reads toggleValue finds the old value.
  row.CreateToggle(
      toggleValue, &OnEnabledEvent, &OnDisabledEvent, [this] { toggleValue = true; }, [this] { toggleValue = false; });
  (toggleValue ? OnEnabledEvent : OnDisabledEvent).Invoke();
}

void WidgetTimeScale::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
  Widget::Setup(row, settings);
  inputField = row.CreateInputField([this](std::string_view text) { Submit(text); }).RefAs<TextField>();
  row.CreateButton("reset", false, nullptr, [this] { Reset(); });
  row.CreateButton("-", false, nullptr, [this] { Step(-1); });
  row.CreateButton("+", false, nullptr, [this] { Step(1); });
  // Setup resets and shows the value without calling applyTimeScale; that waits for a press or a
  // typed number.
  currentTimeScale = defaultValue;
  if (TextField* field = inputField.Get()) field->SetTextWithoutNotify(TimeScaleText(currentTimeScale));
}

void WidgetTimeScale::Submit(std::string_view text) {
  // The test is whether a number was parsed, not what it is, so a parsed 0 goes on to Change.
  if (const std::optional<float> scale = ParseTimeScale(text)) {
    Change(*scale);
    return;
  }
  // The field goes back to the scale in force.
  if (TextField* field = inputField.Get()) field->SetTextWithoutNotify(TimeScaleText(currentTimeScale));
}

void WidgetTimeScale::Change(float scale) {
  // Stops at zero: from 0.05, a step of -0.1 gives 0, and the field shows that clamped value.
  currentTimeScale = std::max(0.0f, scale);
  if (applyTimeScale) applyTimeScale(currentTimeScale);
  if (TextField* field = inputField.Get()) field->SetTextWithoutNotify(TimeScaleText(currentTimeScale));
}

void WidgetInfo::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper&) {
  row.SetWidgetLabel("Additional Info:", FontStyle::Bold);
  row.CreateInfoBox("Project Name:", productName);
  row.CreateInfoBox("Version:", version);
  row.CreateInfoBox("Build date:", buildData.BuildDate());
  // The row's text is fixed here, while the callback reads buildData and clipboard at the press,
  // so a clipboard handed over after Setup is still used. A copy that fails logs nothing.
  row.CreateInfoBoxButton(GitRowText(buildData.GitBranch(), buildData.GitCommitHash()), "copy to clipboard", [this] {
    const std::string text = GitClipboardText(buildData.GitBranch(), buildData.GitCommitHash());
    if (!clipboard)
      log::Info("CheatTool: no clipboard to copy {} to", text);
    else if (clipboard->SetText(text))
      log::Info("CheatTool: copied {}", text);
  });
  row.CreateInfoBox("Operating System:", operatingSystem);
  row.CreateInfoBox("Device:", device);
}

void WidgetOfflineRewards::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
  Widget::Setup(row, settings);
  canvasObject = row.RefAs<WidgetCanvasObject>();
  row.CreateButton("0", false, nullptr, [this] { Zero(); });
  row.CreateButton("+30m", false, nullptr, [this] { Add(1800); });
  row.CreateButton("+1h", false, nullptr, [this] { Add(3600); });
  row.CreateButton("+1d", false, nullptr, [this] { Add(86400); });
  // Replaces the plain label set above. Setup keeps timeOffset, so a rebuilt row shows the offset
  // already chosen.
  row.SetWidgetLabel(OfflineOffsetLabel(widgetLabel, timeOffset));
}

void WidgetOfflineRewards::Add(int32_t seconds) {
  timeOffset += seconds;
  Apply();
}

void WidgetOfflineRewards::Zero() {
  timeOffset = 0;
  Apply();
}

void WidgetOfflineRewards::Apply() {
  // The function gets the negated total: "+1h" then "+30m" makes 5400, passed as -5400.
  if (setTestingOffset) setTestingOffset(-static_cast<double>(timeOffset));
  if (WidgetCanvasObject* row = canvasObject.Get()) row->SetWidgetLabel(OfflineOffsetLabel(widgetLabel, timeOffset));
}

void WidgetOverlay::Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) {
  Widget::Setup(row, settings);
  canvasObject = row.RefAs<WidgetCanvasObject>();
  row.CreateToggle(
      toggleValue, nullptr, nullptr, [this] { Show(true); }, [this] { Show(false); });
  // CreateToggle starts the switch silently, so an overlay that starts on has to be shown here;
  // overlayParent must be set by then.
  Show(toggleValue);
}

void WidgetOverlay::Show(bool shown) {
  toggleValue = shown;
  // Once made, the overlay is hidden and shown again, not rebuilt.
  if (SceneObject* overlay = overlayActive.Get()) {
    overlay->SetActive(shown);
    return;
  }
  SceneObject* parent = overlayParent.Get();
  // Nothing is made until the first time it is shown. If it can't be made, overlayActive stays
  // empty and the next Show(true) tries again.
  if (!shown || !parent || overlayTemplate.name.empty()) return;
  if (SceneObject* made = parent->GetScene().Instantiate(overlayTemplate, parent)) {
    made->SetAsFirstSibling();
    overlayActive = made->Self();
  }
}

}  // namespace gf
