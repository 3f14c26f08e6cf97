/*
 * Checks addresses before they reach the device. Both store-page calls build their address from an
 * application id and then go through OpenUrl, so each request meets the same scheme and character
 * rules before the subclass's Open sees it.
 */
#include "engine/services/links.h"

#include <algorithm>

#include "engine/core/log.h"

namespace gf {
namespace {
constexpr size_t kMaxUrlLength = 2048;
constexpr std::string_view kPlayStoreDetails = "https://play.google.com/store/apps/details?id=";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lengths must match too, so "http" does not pass for "https".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsSchemeStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSchemeChar(char c) { return IsSchemeStart(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
}  // namespace

std::vector<std::string> DefaultLinkSchemes() { return {"http", "https", "market"}; }

bool IsOpenableUrl(std::string_view url, const std::vector<std::string>& allowedSchemes) {
  if (url.size() > kMaxUrlLength) return false;
  // Bytes of 0x80 and above fail whether char is signed (they are negative) or unsigned (they
  // exceed 0x7f), so raw UTF-8 is refused.
  if (!std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; })) return false;
  const size_t colon = url.find(':');
  // An empty address stops here for want of a colon, and so do ":x" and "market:". This also
  // guarantees that scheme is not empty when front() is read below.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
  const std::string_view scheme = url.substr(0, colon);
  if (!IsSchemeStart(scheme.front()) || !std::all_of(scheme.begin(), scheme.end(), IsSchemeChar)) return false;
  return std::any_of(allowedSchemes.begin(), allowedSchemes.end(),
                     [&](const std::string& allowed) { return EqualsIgnoringCase(scheme, allowed); });
}

std::optional<std::string> StorePageUrl(std::string_view applicationId) {
  return StorePageUrl(kPlayStoreDetails, applicationId);
}

std::optional<std::string> StorePageUrl(std::string_view storeAddress, std::string_view applicationId) {
  // The id goes into the address unescaped, so the permitted characters leave out '&', '/', '#'
  // and '%', which could change the address's meaning. An id is 1 to 255 characters long.
  const bool valid = !applicationId.empty() && applicationId.size() <= 255 &&
                     std::all_of(applicationId.begin(), applicationId.end(), [](char c) {
                       return IsSchemeStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '_';
                     });
  if (!valid) return std::nullopt;
  return std::string(storeAddress) + std::string(applicationId);
}

bool Links::OpenUrl(std::string_view url) {
  // Recorded before the check, so that refused addresses are listed as well.
  requested_.emplace_back(url.substr(0, 200));
  if (!IsOpenableUrl(url, allowedSchemes_)) {
    log::Error("Links: refused to open \"{}\"", url.substr(0, 200));
    return false;
  }
  return Open(std::string(url));
}

bool Links::OpenStorePage(std::string_view applicationId) { return OpenStorePage(kPlayStoreDetails, applicationId); }

bool Links::OpenStorePage(std::string_view storeAddress, std::string_view applicationId) {
  const auto url = StorePageUrl(storeAddress, applicationId);
  // A bad id returns before OpenUrl and so adds nothing to requested_.
  if (!url) {
    log::Error("Links: \"{}\" is not an application id", applicationId.substr(0, 200));
    return false;
  }
  // The caller's storeAddress has not been checked until this call; its scheme must be among
  // allowedSchemes_.
  return OpenUrl(*url);
}

}  // namespace gf
