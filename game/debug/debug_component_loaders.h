#pragma once

#include "engine/scene_data/component_loaders.h"
#include "game/core/game_services.h"

namespace gf {

// Registers the loaders of the cheat tool, which only a build with the tool has:
//   "CheatToolLinks"           gameController (it registers at its step of the restart sequence)
//   "CheatToolSettingsHelper"  cheatToolEnabled, debugLog, links (the object with the CheatToolLinks the buttons
//                              call), and the widget lists widgetsButtons, widgetsInfo, widgetOfflineRewards,
//                              widgetOverlays, widgetTimescale, widgetsToggles: tables with widgetLabel,
//                              widgetDescription, widgetEnabled, listIndex and their kind's fields (buttons with
//                              label, action, value, closeMenuOnPress; toggleValue with onEnabled, onDisabled
//                              actions; steps; overlayTemplate). Actions name CheatToolLinks operations.
//   "CheatToolMenu"            settings, widgetList, panel, open (the corner button), close; it moves
//                              services.clock
//   "FPSCounterAveraged"       txtFps, txtFpsAveraged, updateRateSeconds, updateRateSecondsAverage, OkayBelow,
//                              BadBelow
// The build information comes from the build's configuration.
void RegisterDebugComponentLoaders(ComponentLoaders& loaders, const GameServices& services);

}  // namespace gf
