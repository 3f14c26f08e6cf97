// libFuzzer target: the settings loader must answer any bytes with settings or errors, never a crash, and
// every error it gives must name the file.
//
// An input is a whole settings file, unless its first byte is 0x01: then the next two bytes are a position in
// the built-in settings where the rest replaces as many bytes, so the fuzzer also reaches the checks behind a
// mostly valid file without a seed corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/embedded_files.h"
#include "game/core/settings_loader.h"

namespace {

std::string Spliced(const uint8_t* data, size_t size) {
  std::string text(gf::EmbeddedFile("settings.toml").value_or(""));
  if (size < 3 || text.empty()) return text;
  const size_t at = (static_cast<size_t>(data[1]) << 8 | data[2]) % text.size();
  const std::string_view patch(reinterpret_cast<const char*>(data + 3), size - 3);
  text.replace(at, std::min(patch.size(), text.size() - at), patch);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool splice = size > 0 && (data[0] & 1) != 0;
  const std::string text =
      splice ? Spliced(data, size) : std::string(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
  const gf::SettingsLoadResult result = gf::ParseGameSettings(text, "fuzz.toml");
  if (result.settings.has_value() == !result.errors.empty()) std::abort();
  for (const auto& error : result.errors)
    if (error.rfind("fuzz.toml:", 0) != 0) std::abort();
  if (result.settings &&
      result.settings->PurchaseSettings.BasePrices.size() != result.settings->shapeRankTemplates.size())
    std::abort();
  return 0;
}
