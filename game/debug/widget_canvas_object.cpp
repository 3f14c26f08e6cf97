/*
 * Lays out one menu row by hand: a label column on the left, then controls placed left to right
 * from a running cursor, wrapping to further lines when the width runs out. The Create methods go
 * through AddControl, which places a child object from nextX_ and lines_ and moves the cursor on,
 * then add the graphics and behaviour to it. Captions come from AddText, and the listeners'
 * connections are gathered in connections_. The order of the calls is the order on screen, and
 * Height is final once the last control is made.
 */
#include "game/debug/widget_canvas_object.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"

namespace gf {

namespace {
constexpr float kLabelWidth = 330;
constexpr float kGap = 12;
// The height of one line, not of the whole row, which is a multiple of it once controls wrap.
constexpr float kRowHeight = 84;
// The width the controls of a line may take beside the label, in a menu as wide as the reference canvas less its
// margins; a control that would pass it starts a new line.
constexpr float kControlsWidth = 1032 - 20 - 330 - 2 * 12;
constexpr float kFontSize = 34;
constexpr Color kButtonColour{0.32f, 0.81f, 0.4f, 1};
constexpr Color kFieldColour{0.16f, 0.13f, 0.33f, 1};

// A text's width as a first guess of its preferred width: about half its font size a character.
float PreferredWidth(std::string_view text, float fontSize) {
  return static_cast<float>(text.size()) * fontSize * 0.55f;
}
}  // namespace

// lines_ counts wraps, so a row that never wrapped is 84 high and one that wrapped twice is 3 * 84
// = 252.
float WidgetCanvasObject::Height() const { return kRowHeight * static_cast<float>(lines_ + 1); }

void WidgetCanvasObject::SetWidgetLabel(std::string_view label, FontStyle style) {
  // Only the first call makes a label; later calls rewrite it, so a widget can change its caption
  // while the row is in use.
  if (!widgetLabel) widgetLabel = AddText(Object(), label, kFontSize, style == FontStyle::Bold).RefAs<TextLabel>();
  TextLabel& text = *widgetLabel;
  text.text = std::string(label);
  text.bold = style == FontStyle::Bold;
  if (auto* rect = text.Object().GetComponent<RectTransform>()) {
    // AddText stretches a label over its parent, here the whole row, so it is pinned to the top
    // left instead and stays beside the first line when controls wrap.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {20, 0};
    rect->sizeDelta = {kLabelWidth, kRowHeight};
  }
  text.alignment = TextAlignment::MiddleLeft;
}

SceneObject& WidgetCanvasObject::AddControl(std::string_view name, float width) {
  SceneObject& control = GetScene().CreateObject(Object().Name() + "." + std::string(name), &Object());
  // Must come before nextX_ and lines_ are read below, since it may move both to a new line.
  KeepTogether(width);
  auto& rect = control.AddComponent<RectTransform>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  // Controls start 20 + 330 + 12 = 362 from the left edge. A control is 68 high with 8 free above
  // and below, so the second line starts at -8 - 84 = -92.
  rect.anchoredPosition = {20 + kLabelWidth + kGap + nextX_, -8 - kRowHeight * static_cast<float>(lines_)};
  rect.sizeDelta = {width, kRowHeight - 16};
  nextX_ += width + kGap;
  ++controls_;
  return control;
}

TextLabel& WidgetCanvasObject::AddText(SceneObject& parent, std::string_view text, float fontSize, bool bold) {
  SceneObject& holder = GetScene().CreateObject(parent.Name() + ".text", &parent);
  auto& rect = holder.AddComponent<RectTransform>();
  // The anchors span the parent and the size adds nothing to it, so the text fills a parent of any
  // size.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  auto& label = holder.AddComponent<TextLabel>();
  label.text = std::string(text);
  label.fontSize = fontSize;
  label.bold = bold;
  label.color = {1, 1, 1, 1};
  return label;
}

// A five-character caption gives 5 * 34 * 0.55 + 40 = 133.5; a single character gives 58.7, raised
// to 90. Both events are kept as plain pointers and must outlive the listener.
Button& WidgetCanvasObject::CreateButton(std::string_view label, bool closeMenuOnAction, Event<>* onButtonPressEvent,
                                         std::function<void()> onButtonPressAction, Event<>* closeMenuEvent) {
  // As wide as its caption, less the pill's rounded ends, and never too narrow to press.
  const float width = std::max(90.0f, PreferredWidth(label, kFontSize) + 50 - 10);
  // controls_ is read before AddControl raises it, so the number is the control's place in the
  // row, from 0.
  SceneObject& control = AddControl("button" + std::to_string(controls_), width);
  auto& image = control.AddComponent<Image>();
  image.sprite = "ui.pill";
  image.color = kButtonColour;
  auto& button = control.AddComponent<Button>();
  AddText(control, label, kFontSize, true);
  connections_.push_back(button.onClick.Subscribe(
      [closeMenuOnAction, onButtonPressEvent, action = std::move(onButtonPressAction), closeMenuEvent] {
        if (onButtonPressEvent)
          onButtonPressEvent->Invoke();
        else if (action)
          action();
        if (closeMenuOnAction && closeMenuEvent) closeMenuEvent->Invoke();
      }));
  return button;
}

Toggle& WidgetCanvasObject::CreateToggle(bool enabled, Event<>* onEnabledEvent, Event<>* onDisabledEvent,
                                         std::function<void()> onEnabledAction,
                                         std::function<void()> onDisabledAction) {
  SceneObject& control = AddControl("toggle", 120);
  auto& image = control.AddComponent<Image>();
  image.sprite = "ui.pill";
  image.color = kFieldColour;
  auto& toggle = control.AddComponent<Toggle>();
  // Set without notifying and before the listener is attached, so building the row runs no event
  // or action; a caller that wants the starting state applied does so itself.
  toggle.SetIsOnWithoutNotify(enabled);
  TextLabel& state = AddText(control, enabled ? "ON" : "OFF", kFontSize, true);
  connections_.push_back(toggle.onValueChanged.Subscribe([state = state.RefAs<TextLabel>(), onEnabledEvent,
                                                          onDisabledEvent, onEnabledAction = std::move(onEnabledAction),
                                                          onDisabledAction = std::move(onDisabledAction)](bool on) {
    if (TextLabel* shown = state.Get()) shown->text = on ? "ON" : "OFF";
    // The event goes out before the action, so its listeners still see the state the action is
    // about to change.
    Event<>* raised = on ? onEnabledEvent : onDisabledEvent;
    if (raised) raised->Invoke();
    const std::function<void()>& action = on ? onEnabledAction : onDisabledAction;
    if (action) action();
  }));
  return toggle;
}

TextField& WidgetCanvasObject::CreateInputField(std::function<void(std::string_view)> onValueChange) {
  SceneObject& control = AddControl("inputField", 120);
  auto& image = control.AddComponent<Image>();
  image.sprite = "ui.pill";
  image.color = kFieldColour;
  auto& field = control.AddComponent<TextField>();
  // The pointer is copied here, so the row's textInput has to be set before this call.
  field.input = textInput;
  field.characterLimit = 16;
  field.textComponent = AddText(control, "", kFontSize, false).RefAs<TextLabel>();
  if (onValueChange) connections_.push_back(field.onEndEdit.Subscribe(std::move(onValueChange)));
  return field;
}

void WidgetCanvasObject::KeepTogether(float width) {
  // The first control of a line stays however wide it is, since wrapping would only leave an empty
  // line. The limit is 658: from nextX_ 469.5, a width of 120 ends at 589.5 and fits, while 200
  // ends at 669.5 and wraps.
  if (nextX_ == 0 || nextX_ + width <= kControlsWidth) return;
  nextX_ = 0;
  ++lines_;
}

void WidgetCanvasObject::CreateInfoBox(std::string_view leftText, std::string_view rightText) {
  // Reserves room for both boxes at once, so a line break falls before the pair and not inside it.
  // The 20 is the padding of 10 each box gets below, and kGap the space between them. A pair wider
  // than a whole line can still be split by the second AddControl.
  KeepTogether(PreferredWidth(leftText, kFontSize * 0.8f) + PreferredWidth(rightText, kFontSize * 0.8f) + 20 + kGap);
  SceneObject& left = AddControl("info" + std::to_string(controls_), PreferredWidth(leftText, kFontSize * 0.8f) + 10);
  AddText(left, leftText, kFontSize * 0.8f, true);
  SceneObject& right = AddControl("info" + std::to_string(controls_), PreferredWidth(rightText, kFontSize * 0.8f) + 10);
  AddText(right, rightText, kFontSize * 0.8f, false);
}

void WidgetCanvasObject::CreateInfoBoxButton(std::string_view text, std::string_view buttonText,
                                             std::function<void()> onPress) {
  // Text and button are checked for room one at a time, so the button may land on the line below
  // its text.
  SceneObject& shown = AddControl("info" + std::to_string(controls_), PreferredWidth(text, kFontSize * 0.8f) + 10);
  AddText(shown, text, kFontSize * 0.8f, false);
  CreateButton(buttonText, false, nullptr, std::move(onPress));
}

}  // namespace gf
