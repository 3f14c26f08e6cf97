/*
 * Fills the settings group field by field from its table, giving each read the rule its value must
 * meet; Finish comes last, once all the fields have been read.
 */
#include "game/ads/ad_settings_reader.h"

namespace gf {

void ReadAdSettings(SettingsTableReader table, AdSettingsGroup& out) {
  table.Text("publisherId", out.publisherId, IsPublisherId, "32 lower-case hexadecimal characters");
  table.Text("networkKey", out.networkKey, IsNetworkKey, "86 letters, digits, '-' or '_'");
  table.Double("fetchDelaySeconds", out.fetchDelaySeconds, AtLeast(0));
  table.Double("fillRate", out.fillRate, Between(0, 1));
  table.Double("maxRetryDelaySeconds", out.maxRetryDelaySeconds, AtLeast(0));
  table.Double("adSeconds", out.adSeconds, AtLeast(0));
  table.Finish();
}

}  // namespace gf
