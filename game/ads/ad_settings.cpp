#include "game/ads/ad_settings.h"

#include <algorithm>

namespace gf {
namespace {

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsKeyCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

}  // namespace

LocalAdNetworkDef AdSettingsGroup::LocalNetwork() const {
  LocalAdNetworkDef def;
  def.fetchDelaySeconds = fetchDelaySeconds;
  def.fillRate = fillRate;
  def.maxRetryDelaySeconds = maxRetryDelaySeconds;
  def.adSeconds = adSeconds;
  // In the game's style: a rounded panel, a coral close disc with a white cross, a rounded countdown plate.
  def.overlay.pictureSprite = "ui.panel";
  def.overlay.closeSprite = "ui.circle";
  def.overlay.closeIconSprite = "ui.icon.close";
  def.overlay.countdownSprite = "ui.pill";
  return def;
}

bool IsPublisherId(std::string_view text) {
  // The length test is what rejects an empty text; all_of alone would accept it.
  return text.size() == 32 && std::all_of(text.begin(), text.end(), IsLowerHex);
}

bool IsNetworkKey(std::string_view text) {
  return text.size() == 86 && std::all_of(text.begin(), text.end(), IsKeyCharacter);
}

}  // namespace gf
