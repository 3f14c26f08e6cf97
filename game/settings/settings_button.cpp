/*
 * Opens the linked settings panel unless it is missing or already open.
 */
#include "game/settings/settings_button.h"

#include "game/settings/settings_controller.h"

namespace gf {

void SettingsButton::Open() {
  if (SettingsController* panel = settings.Get(); panel && !panel->IsOpen()) panel->Open();
}

}  // namespace gf
