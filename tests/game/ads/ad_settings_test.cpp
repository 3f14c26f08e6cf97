/*
 * Checks the [Ads] settings from two sides: the embedded text must load with the expected values,
 * and the same text with one line replaced must be refused with a given message. Starting from the
 * embedded text leaves the replaced line as the only cause of an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/embedded_files.h"
#include "game/core/settings_loader.h"

namespace gf {
namespace {

std::string DefaultText() { return std::string(EmbeddedFile("settings.toml").value()); }

// The newline after each message keeps a search from matching across two of them.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// The default settings with the line of the [Ads] group that starts with `key =` replaced.
std::string WithAdsLine(const std::string& key, const std::string& line) {
  std::string text = DefaultText();
  // Searching from the group header skips a key of the same name in an earlier group.
  const size_t group = text.find("[Ads]");
  // The leading newline ties the match to a line start, so a longer key ending in this name is not
  // taken.
  const size_t at = text.find("\n" + key + " =", group);
  EXPECT_NE(at, std::string::npos) << key;
  const size_t end = text.find('\n', at + 1);
  // The old line's newline stays. An empty replacement therefore removes the key, and one
  // containing a newline adds a second setting.
  return text.replace(at + 1, end - at - 1, line);
}

TEST(AdSettings, TheEmbeddedSettingsHoldWellFormedPlaceholdersAndTheLocalNetwork) {
  const SettingsLoadResult result = LoadDefaultGameSettings();
  ASSERT_TRUE(result) << Joined(result.errors);
  const AdSettingsGroup& ads = result.settings->Ads;
  EXPECT_TRUE(IsPublisherId(ads.publisherId));
  EXPECT_TRUE(IsNetworkKey(ads.networkKey));
  const LocalAdNetworkDef local = ads.LocalNetwork();
  EXPECT_DOUBLE_EQ(local.adSeconds, 5);
  EXPECT_DOUBLE_EQ(local.fetchDelaySeconds, 2);
  EXPECT_DOUBLE_EQ(local.fillRate, 1);
  EXPECT_DOUBLE_EQ(local.maxRetryDelaySeconds, 60);
}

TEST(AdSettings, RefusesMalformedIdentifiersAndValuesWithoutQuotingThem) {
  struct Case {
    std::string key;
    std::string line;
    std::string expected;
  };
  // The first identifier has the right length and fails only by its upper case. The last case
  // keeps a valid adSeconds and adds an unknown key beneath it.
  const std::vector<Case> cases = {
      {"publisherId", "publisherId = \"0123456789ABCDEF0123456789ABCDEF\"",
       "Ads.publisherId: must be 32 lower-case hexadecimal characters"},
      {"publisherId", "publisherId = 7", "Ads.publisherId: expected a string"},
      {"networkKey", "networkKey = \"secret/with/slashes\"", "Ads.networkKey: must be 86 letters, digits, '-' or '_'"},
      {"networkKey", "", "Ads.networkKey: missing"},
      {"fillRate", "fillRate = 1.5", "Ads.fillRate: must be at most 1"},
      {"adSeconds", "adSeconds = -1", "Ads.adSeconds: must be at least 0"},
      {"adSeconds", "adSeconds = 5\nadLength = 5", "Ads.adLength"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const SettingsLoadResult result = ParseGameSettings(WithAdsLine(c.key, c.line), "settings.toml");
    ASSERT_FALSE(result);
    const std::string errors = Joined(result.errors);
    EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
    // Both searched words are pieces of the malformed values above, so finding one would mean the
    // message repeats its input.
    EXPECT_EQ(errors.find("secret"), std::string::npos) << "a key is never quoted";
    EXPECT_EQ(errors.find("ABCDEF"), std::string::npos);
  }
}

}  // namespace
}  // namespace gf
