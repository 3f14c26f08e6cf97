#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The schemes an address may use unless the caller allows others (a social network's app deep link).
std::vector<std::string> DefaultLinkSchemes();

// True when the address is safe to hand to the device: its scheme (case aside) is one of allowedSchemes,
// something follows the colon, and it is at most 2048 printable ASCII characters with no spaces (anything else
// must be percent-encoded).
bool IsOpenableUrl(std::string_view url, const std::vector<std::string>& allowedSchemes);

// The app-store page of an application id such as "com.example.game"; nullopt when the id has characters other
// than letters, digits, '.' and '_'. The web form, which opens the store app on a phone and a browser elsewhere.
std::optional<std::string> StorePageUrl(std::string_view applicationId);
// The same page under another store's app-details address, to which the id is appended as it is.
std::optional<std::string> StorePageUrl(std::string_view storeAddress, std::string_view applicationId);

// Opening web addresses, deep links and the store page. Used on the main thread.
class Links {
 public:
  explicit Links(std::vector<std::string> allowedSchemes = DefaultLinkSchemes())
      : allowedSchemes_(std::move(allowedSchemes)) {}
  virtual ~Links() = default;

  // Opens the address in whatever handles it (browser, store, another app). Returns false (logged) when the
  // address is refused by IsOpenableUrl or nothing could be started; true means the request went out.
  bool OpenUrl(std::string_view url);
  // Opens this application's page in the app store (StorePageUrl); false as for OpenUrl or for a bad id.
  bool OpenStorePage(std::string_view applicationId);
  bool OpenStorePage(std::string_view storeAddress, std::string_view applicationId);

  // Every address asked for, in order, whether or not it was opened (a refused one as it was given, cut to 200
  // characters).
  const std::vector<std::string>& Requested() const { return requested_; }

 protected:
  // Hands a checked address to the device.
  virtual bool Open(const std::string& url) = 0;

 private:
  std::vector<std::string> allowedSchemes_;
  std::vector<std::string> requested_;
};

}  // namespace gf
