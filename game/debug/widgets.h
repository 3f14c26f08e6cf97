#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"

namespace gf {

class CheatToolSettingsHelper;
class SceneObject;
class Clipboard;
class TextField;
class TextLabel;
class WidgetCanvasObject;

// Build date and version-control data, as taken when the build was configured.
struct BuildData {
  std::string buildDate;
  std::string gitCommitHash;
  std::string gitBranch;
  const std::string& BuildDate() const { return buildDate; }
  const std::string& GitCommitHash() const { return gitCommitHash; }
  const std::string& GitBranch() const { return gitBranch; }
};

// One entry of the cheat menu. Widgets order by listIndex, whichever list of the settings holds them.
class Widget {
 public:
  virtual ~Widget() = default;
  bool widgetEnabled = true;
  std::string widgetDescription;
  std::string widgetLabel;
  int32_t listIndex = 0;
  std::vector<uint8_t> stateBytes;

  bool WidgetEnabled() const { return widgetEnabled; }
  // Negative, zero or positive as this widget comes before, with or after the other in the menu.
  virtual int CompareTo(const Widget& other) const { return listIndex - other.listIndex; }
  // Builds the widget's row: the base sets the row's label.
  virtual void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings);
};

struct CheatButton {
  std::string label;
  bool closeMenuOnPress = false;
  Event<> onPressedEvent;
  const std::string& Label() const { return label; }
  bool CloseMenuOnPress() const { return closeMenuOnPress; }
  Event<>& OnPressedEvent() { return onPressedEvent; }
};

class WidgetButton : public Widget {
 public:
  WidgetButton() { buttons.push_back(std::make_unique<CheatButton>()); }
  std::vector<std::unique_ptr<CheatButton>> buttons;
  void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
};

class WidgetToggle : public Widget {
 public:
  bool toggleValue = false;
  Event<> OnEnabledEvent;
  Event<> OnDisabledEvent;
  // Also raises the event matching the starting value once.
  void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
};

// The game's time scale: a field that takes a typed number, and "reset", "-" and "+".
class WidgetTimeScale : public Widget {
 public:
  static constexpr float defaultValue = 1.0f;
  float steps = 0.1f;
  float currentTimeScale = defaultValue;
  Ref<TextField> inputField;
  // Sets the scale the game runs at; handed over by the menu (the scene's time scale).
  std::function<void(float)> applyTimeScale;

  void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
  void Reset() { Change(defaultValue); }
  void Step(float sign) { Change(currentTimeScale + sign * steps); }
  // A typed value that is no number changes nothing.
  void Submit(std::string_view text);

 private:
  void Change(float scale);
};

class WidgetInfo : public Widget {
 public:
  BuildData buildData;
  std::string productName = "Gloopfall";
  std::string version;
  std::string operatingSystem;
  std::string device;
  Clipboard* clipboard = nullptr;  // borrowed, handed over by the menu; none: the copy button only logs

  void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
};

// Moves the trusted clock forward for testing the offline earnings: "0", "+30m", "+1h", "+1d".
class WidgetOfflineRewards : public Widget {
 public:
  int32_t timeOffset = 0;  // seconds
  Ref<WidgetCanvasObject> canvasObject;
  // Sets the trusted clock's testing offset, in seconds; handed over by the menu.
  std::function<void(double)> setTestingOffset;

  void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
  void Add(int32_t seconds);
  void Zero();

 private:
  void Apply();
};

// A switch that shows a user-interface overlay made from a template (the frame-rate counter).
class WidgetOverlay : public Widget {
 public:
  bool toggleValue = false;
  ObjectTemplate overlayTemplate;
  Ref<SceneObject> overlayActive;
  Ref<WidgetCanvasObject> canvasObject;
  // Where the overlay is made, as the first child: the root of the menu's hierarchy. Drawn first there, the
  // overlay needs a canvas of its own that sorts above the menu to stay in sight while the menu is open.
  Ref<SceneObject> overlayParent;
  void Setup(WidgetCanvasObject& row, CheatToolSettingsHelper& settings) override;
  void Show(bool shown);
};

}  // namespace gf
