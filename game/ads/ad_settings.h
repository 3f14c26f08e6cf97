#pragma once

#include <string>
#include <string_view>

#include "engine/services/local_ad_network.h"

namespace gf {

// The [Ads] group of the game's settings: the mediation account's identifiers, which are configuration of the
// account and never constants of the code, and how the local rewarded-ad network behaves.
struct AdSettingsGroup {
  std::string publisherId;  // the mediation SDK's publisher identifier: 32 lower-case hexadecimal characters
  std::string networkKey;   // the SDK key of the one mediated network: 86 letters, digits, '-' or '_'; never logged
  double fetchDelaySeconds = 2;      // local network: from a fetch request to its answer, real seconds
  double fillRate = 1;               // local network: the share of fetches that find an ad, 0 to 1
  double maxRetryDelaySeconds = 60;  // local network: the longest wait between fetches that find nothing
  double adSeconds = 5;              // local network: the length of one ad
  bool operator==(const AdSettingsGroup&) const = default;

  // The local network's definition from these values (the seed and the overlay's look are the caller's).
  LocalAdNetworkDef LocalNetwork() const;
};

bool IsPublisherId(std::string_view text);
bool IsNetworkKey(std::string_view text);

}  // namespace gf
