#pragma once

#include "game/ads/ad_settings.h"
#include "game/core/settings_table_reader.h"

namespace gf {

// Reads the [Ads] group of the settings file: every field required, the identifiers checked for their form
// (without quoting them), the local network's seconds at least 0 and its fill rate within [0, 1].
void ReadAdSettings(SettingsTableReader table, AdSettingsGroup& out);

}  // namespace gf
