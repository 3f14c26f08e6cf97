#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace gf {

class Button;
class SceneObject;
class TextField;
class TextInput;
class TextLabel;
class Toggle;

enum class FontStyle { Normal, Bold };

// One row of the cheat menu: a label on the left and, to its right, the controls a widget asks for, laid out
// one after the other in the order they are made. The row builds its controls itself; each is a UI element
// child of the row's object.
class WidgetCanvasObject : public Component {
 public:
  Ref<TextLabel> widgetLabel;
  TextInput* textInput = nullptr;  // borrowed: what the row's text field takes typing from

  void SetWidgetLabel(std::string_view label, FontStyle style = FontStyle::Normal);
  // A press raises onButtonPressEvent if given, else runs onButtonPressAction; with closeMenuOnAction it also
  // raises closeMenuEvent.
  Button& CreateButton(std::string_view label, bool closeMenuOnAction = false, Event<>* onButtonPressEvent = nullptr,
                       std::function<void()> onButtonPressAction = {}, Event<>* closeMenuEvent = nullptr);
  // The switch starts at enabled; turning it on raises onEnabledEvent, then runs onEnabledAction (each if given);
  // turning it off does the same with the disabled pair.
  Toggle& CreateToggle(bool enabled, Event<>* onEnabledEvent = nullptr, Event<>* onDisabledEvent = nullptr,
                       std::function<void()> onEnabledAction = {}, std::function<void()> onDisabledAction = {});
  // A text field, focused by a tap: its text is handed to onValueChange when editing ends.
  TextField& CreateInputField(std::function<void(std::string_view)> onValueChange);
  // Two texts side by side.
  void CreateInfoBox(std::string_view leftText, std::string_view rightText);
  void CreateInfoBoxButton(std::string_view text, std::string_view buttonText, std::function<void()> onPress);

  // The row's controls, in the order they were made.
  size_t ControlCount() const { return controls_; }
  // Canvas units the row takes: one line, and one more for each time its controls wrapped.
  float Height() const;

 private:
  SceneObject& AddControl(std::string_view name, float width);
  // Starts a new line unless the current one still has room for width.
  void KeepTogether(float width);
  TextLabel& AddText(SceneObject& parent, std::string_view text, float fontSize, bool bold);

  float nextX_ = 0;
  int lines_ = 0;
  size_t controls_ = 0;
  std::vector<Connection> connections_;
};

}  // namespace gf
