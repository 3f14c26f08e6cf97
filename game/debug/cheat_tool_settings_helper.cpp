/*
 * Flattens the separately typed widget lists into one ordered list for the menu. The pointers
 * returned are borrowed: the helper's lists still own the widgets.
 */
#include "game/debug/cheat_tool_settings_helper.h"

#include <algorithm>

#include "engine/core/log.h"

namespace gf {

namespace {
// A template because a vector of unique_ptr to a derived kind does not convert to one of
// unique_ptr<Widget>, though each raw pointer does.
template <typename Kind>
void Collect(const char* field, const std::vector<std::unique_ptr<Kind>>& list, bool debugLog,
             std::vector<Widget*>& into) {
  if (debugLog) log::Info("GetWidgetList Getting fields:{}", field);
  for (const std::unique_ptr<Kind>& widget : list) {
    if (debugLog) log::Info("Trying to add obj:{}", widget->widgetLabel);
    into.push_back(widget.get());
  }
}
}  // namespace

std::vector<Widget*> CheatToolSettingsHelper::GetWidgetList() const {
  std::vector<Widget*> widgets;
  Collect("widgetsButtons", widgetsButtons, debugLog, widgets);
  Collect("widgetsInfo", widgetsInfo, debugLog, widgets);
  Collect("widgetOfflineRewards", widgetOfflineRewards, debugLog, widgets);
  Collect("widgetOverlays", widgetOverlays, debugLog, widgets);
  Collect("widgetTimescale", widgetTimescale, debugLog, widgets);
  Collect("widgetsToggles", widgetsToggles, debugLog, widgets);
  // With a button at index 2, an info row at 1 and a toggle at 2, the result is info, button,
  // toggle.
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](const Widget* a, const Widget* b) { return a->CompareTo(*b) < 0; });
  return widgets;
}

}  // namespace gf
