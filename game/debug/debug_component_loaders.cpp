/*
 * Registers the loaders that turn scene data into the cheat menu's components and the frame rate
 * counter. The settings loader does most of the work: it reads each widget list and, through a
 * table of action names, subscribes calls on CheatToolLinks to button and toggle events. Those
 * subscriptions share one reference to the links, which is looked up when an event fires, and a
 * component on the same object keeps their connections. Problems in the data are reported through
 * the field reader, and loading carries on.
 */
#include "game/debug/debug_component_loaders.h"

#include <functional>
#include <map>
#include <string>

#include "debug/build_info.h"
#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/ui/text_label.h"
#include "game/core/controller_wiring.h"
#include "game/debug/cheat_tool_links.h"
#include "game/debug/cheat_tool_menu.h"
#include "game/debug/cheat_tool_settings_helper.h"
#include "game/debug/fps_counter_averaged.h"

namespace gf {
namespace {

using Action = std::function<void(CheatToolLinks&, int)>;

// The map is built on the first call, so it does not depend on the order in which static objects
// are initialised. Every action has the same signature; those that need no number ignore it. A new
// cheat becomes usable from scene data once it has an entry here.
const std::map<std::string, Action, std::less<>>& Actions() {
  static const std::map<std::string, Action, std::less<>> actions{
      {"ResetData", [](CheatToolLinks& links, int) { links.ResetData(); }},
      {"SetScore", [](CheatToolLinks& links, int value) { links.SetScore(value); }},
      {"AddScore", [](CheatToolLinks& links, int value) { links.AddScore(value); }},
      {"ForceLevelUp", [](CheatToolLinks& links, int) { links.ForceLevelUp(); }},
      {"AddGems", [](CheatToolLinks& links, int value) { links.AddGems(value); }},
      {"ResetGems", [](CheatToolLinks& links, int) { links.ResetGems(); }},
      {"ResetTime", [](CheatToolLinks& links, int) { links.ResetTime(); }},
      {"AddDay", [](CheatToolLinks& links, int) { links.AddDay(); }},
      {"RemoveDay", [](CheatToolLinks& links, int) { links.RemoveDay(); }},
      {"PauseGame", [](CheatToolLinks& links, int) { links.PauseGame(); }},
      {"UnpauseGame", [](CheatToolLinks& links, int) { links.UnpauseGame(); }},
  };
  return actions;
}

// The named action, called on the links once they are known, with value; an unknown name is an error.
void WireAction(FieldReader& fields, std::string_view key, int value, Event<>& event,
                std::shared_ptr<Ref<CheatToolLinks>> links, std::vector<Connection>& keep) {
  // The key is optional: without it the event simply gets no subscription.
  if (!fields.Has(key)) return;
  const std::string name = fields.String(key, "");
  const auto found = Actions().find(name);
  if (found == Actions().end()) {
    fields.Error(key, "no cheat tool action '" + name + "'");
    return;
  }
  // The action and value are copied into the handler, while links is shared, so the handler sees
  // whatever the reference holds when the event fires. If it yields null then, the press does
  // nothing.
  keep.push_back(event.Subscribe([action = found->second, links, value] {
    if (CheatToolLinks* target = links->Get()) action(*target, value);
  }));
}

// Each current value is passed as the fallback, so the defaults of the widget's own type apply to
// fields left out of the data.
void ReadWidget(FieldReader& fields, Widget& widget) {
  widget.widgetEnabled = fields.Bool("widgetEnabled", widget.widgetEnabled);
  widget.widgetDescription = fields.String("widgetDescription", widget.widgetDescription);
  widget.widgetLabel = fields.String("widgetLabel", widget.widgetLabel);
  widget.listIndex = fields.Int("listIndex", widget.listIndex);
}

// Every entry of the list under key, read into a new widget of its kind by read.
template <typename Kind, typename Read>
void ReadList(FieldReader& fields, std::string_view key, std::vector<std::unique_ptr<Kind>>& into, Read read) {
  for (const toml::table* entry : fields.Tables(key)) {
    // The entry's context extends the parent's, so a list "widgetsInfo" inside "Menu" reports as
    // "Menu.widgetsInfo". Errors go to the parent's collection.
    FieldReader entryFields(*entry, fields.File(), fields.Context() + "." + std::string(key), fields.Errors());
    auto widget = std::make_unique<Kind>();
    ReadWidget(entryFields, *widget);
    // Must run before RejectUnknownKeys, or the fields that belong to this kind alone would be
    // reported as unknown.
    read(entryFields, *widget);
    entryFields.RejectUnknownKeys();
    // Only the pointer moves. The widget keeps its address even when the vector grows, so
    // references taken to its events while reading stay valid.
    into.push_back(std::move(widget));
  }
}

// The helper holds the connections from its widgets' events to the links.
class ActionConnections : public Component {
 public:
  // Filled by WireAction while the settings load, and kept for as long as this component lives.
  std::vector<Connection> connections;
};

void LoadSettings(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& settings = object.AddComponent<CheatToolSettingsHelper>();
  auto& keep = object.AddComponent<ActionConnections>();
  settings.cheatToolEnabled = fields.Bool("cheatToolEnabled", settings.cheatToolEnabled);
  settings.debugLog = fields.Bool("debugLog", settings.debugLog);
  // Set before the lists are read, because every widgetsInfo entry copies it.
  settings.buildData = {build_info::kBuildDate, build_info::kGitCommitHash, build_info::kGitBranch};
  // Held by shared_ptr because the event handlers outlive this function and each needs the same
  // reference that RefField is given.
  auto links = std::make_shared<Ref<CheatToolLinks>>();
  RefField(context, fields, "links", *links);
  ReadList(fields, "widgetsButtons", settings.widgetsButtons, [&](FieldReader& entry, WidgetButton& widget) {
    // Drops whatever buttons a new widget starts with, so it ends up with just those listed in the
    // data.
    widget.buttons.clear();
    for (const toml::table* buttonTable : entry.Tables("buttons")) {
      FieldReader button(*buttonTable, entry.File(), entry.Context() + ".buttons", entry.Errors());
      auto made = std::make_unique<CheatButton>();
      made->label = button.String("label", "");
      made->closeMenuOnPress = button.Bool("closeMenuOnPress", false);
      // The number is fixed at load time: action "AddGems" with value 50 calls AddGems(50) on
      // every press, and a missing value counts as 0.
      WireAction(button, "action", button.Int("value", 0), made->onPressedEvent, links, keep.connections);
      button.RejectUnknownKeys();
      widget.buttons.push_back(std::move(made));
    }
  });
  ReadList(fields, "widgetsInfo", settings.widgetsInfo, [&](FieldReader&, WidgetInfo& widget) {
    widget.buildData = settings.buildData;
    widget.version = "0.1";
    widget.operatingSystem = "Linux";
    widget.device = "desktop";
  });
  ReadList(fields, "widgetOfflineRewards", settings.widgetOfflineRewards, [](FieldReader&, WidgetOfflineRewards&) {});
  ReadList(fields, "widgetOverlays", settings.widgetOverlays, [&](FieldReader& entry, WidgetOverlay& widget) {
    widget.toggleValue = entry.Bool("toggleValue", widget.toggleValue);
    widget.overlayTemplate = context.TemplateRef(entry, "overlayTemplate");
  });
  ReadList(fields, "widgetTimescale", settings.widgetTimescale, [](FieldReader& entry, WidgetTimeScale& widget) {
    widget.steps = entry.Float("steps", widget.steps);
    // Zero is refused as well as negative steps. The error is only recorded; the widget still
    // joins the list with the value read.
    if (widget.steps <= 0) entry.Error("steps", "must be above 0");
  });
  ReadList(fields, "widgetsToggles", settings.widgetsToggles, [&](FieldReader& entry, WidgetToggle& widget) {
    widget.toggleValue = entry.Bool("toggleValue", widget.toggleValue);
    // Toggles pass 0 as the number, which suits pairs such as PauseGame and UnpauseGame that
    // ignore it.
    WireAction(entry, "onEnabled", 0, widget.OnEnabledEvent, links, keep.connections);
    WireAction(entry, "onDisabled", 0, widget.OnDisabledEvent, links, keep.connections);
  });
}

void LoadMenu(SceneObject& object, FieldReader& fields, SceneBuildContext& context, const GameServices& services) {
  auto& menu = object.AddComponent<CheatToolMenu>();
  menu.clock = services.clock;
  menu.textInput = services.textInput;
  menu.clipboard = services.clipboard;
  RefField(context, fields, "settings", menu.settings);
  ObjectField(context, fields, "widgetList", menu.widgetList);
  ObjectField(context, fields, "panel", menu.panel);
  // The "open" button toggles, so a second press closes the menu again, whereas "close" only ever
  // closes.
  BindClick(context, fields, "open", menu, &CheatToolMenu::ToggleOpen);
  BindClick(context, fields, "close", menu, &CheatToolMenu::Close);
}

// As with the widgets, the counter's own values serve as fallbacks for its rates and thresholds.
void LoadFps(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& counter = object.AddComponent<FPSCounterAveraged>();
  RefField(context, fields, "txtFps", counter.txtFps);
  RefField(context, fields, "txtFpsAveraged", counter.txtFpsAveraged);
  counter.updateRateSeconds = fields.Float("updateRateSeconds", counter.updateRateSeconds);
  counter.updateRateSecondsAverage = fields.Float("updateRateSecondsAverage", counter.updateRateSecondsAverage);
  counter.OkayBelow = fields.Float("OkayBelow", counter.OkayBelow);
  counter.BadBelow = fields.Float("BadBelow", counter.BadBelow);
}

}  // namespace

void RegisterDebugComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("CheatToolLinks", [](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
    auto& links = object.AddComponent<CheatToolLinks>();
    WireToController(fields, context, GameController::InitStep::CheatToolLinks, links,
                     [&links](GameController& controller) { controller.CheatToolLinks = &links; });
  });
  loaders.Register("CheatToolSettingsHelper", LoadSettings);
  // services is captured by value, so the loader does not depend on the caller's object staying
  // alive; the service pointers inside are copied as they stand at registration.
  loaders.Register("CheatToolMenu", [services](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
    LoadMenu(object, fields, context, services);
  });
  loaders.Register("FPSCounterAveraged", LoadFps);
}

}  // namespace gf
