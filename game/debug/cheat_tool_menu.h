#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace gf {

class CheatToolSettingsHelper;
class Clipboard;
class SceneObject;
class TextInput;
class TrustedClock;
class WidgetCanvasObject;

// The testers' menu: at start it builds one row per enabled widget of its settings, in listIndex order, under
// widgetList, and then stays closed until its corner button (or the back-quote key, which presses that button)
// opens it. With the tool switched off in its settings, or outside a development build, it removes itself.
class CheatToolMenu : public Component {
 public:
  Ref<CheatToolSettingsHelper> settings;
  Ref<SceneObject> widgetList;     // parent of the rows
  Ref<SceneObject> panel;          // what opening shows
  TrustedClock* clock = nullptr;   // the offline-time shifter moves it; none: the shifter only counts
  TextInput* textInput = nullptr;  // the rows' text fields take typing from it; none: they cannot be typed in
  Clipboard* clipboard = nullptr;  // where the information rows copy to; none: copying only logs
  Event<> closeMenuEvent;

  void Open();
  void Close();
  void ToggleOpen();
  bool IsOpen() const;
  // The rows built, in menu order.
  const std::vector<Ref<WidgetCanvasObject>>& Rows() const { return rows_; }

 protected:
  void Start() override;

 private:
  void BuildRows();

  std::vector<Ref<WidgetCanvasObject>> rows_;
  Connection closeRequested_;
};

}  // namespace gf
