#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/debug/widgets.h"

namespace gf {

// The cheat menu's configuration: its widgets, by kind, as the scene declares them.
class CheatToolSettingsHelper : public Component {
 public:
  bool cheatToolEnabled = true;
  BuildData buildData;
  bool debugLog = false;
  Event<> closeMenuEvent;
  std::vector<std::unique_ptr<WidgetButton>> widgetsButtons;
  std::vector<std::unique_ptr<WidgetInfo>> widgetsInfo;
  std::vector<std::unique_ptr<WidgetOfflineRewards>> widgetOfflineRewards;
  std::vector<std::unique_ptr<WidgetOverlay>> widgetOverlays;
  std::vector<std::unique_ptr<WidgetTimeScale>> widgetTimescale;
  std::vector<std::unique_ptr<WidgetToggle>> widgetsToggles;

  bool IsCheatToolEnabled() const { return cheatToolEnabled; }
  Event<>& CloseMenuEvent() { return closeMenuEvent; }

  // Every widget of every list, in the lists' order, then ordered by listIndex (equal indices keep that order).
  std::vector<Widget*> GetWidgetList() const;
};

}  // namespace gf
