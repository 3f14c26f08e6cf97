/*
 * Keeps the name of the current theme and the marks of unlocked ones, and looks up theme records
 * by name. A name passes through Usable before it becomes current, so currentTheme_ is either a
 * theme with both looks or "Default". The save store is fetched through the game controller on
 * each use; without one, reads find nothing, writes are dropped and the current theme lives in
 * memory only.
 */
#include "game/themes/theme_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"

namespace gf {
namespace {

// The result points into the vector itself, so it must not be kept across a change to that vector.
template <typename Record>
const Record* FindByName(const std::vector<Record>& records, std::string_view name) {
  const auto found = std::find_if(records.begin(), records.end(), [name](const Record& r) { return r.Name == name; });
  return found == records.end() ? nullptr : &*found;
}

}  // namespace

SaveStore* ThemeController::Store() const {
  const GameController* controller = gameController();
  return controller ? controller->services.saveStore : nullptr;
}

std::string ThemeController::Usable(std::string_view name, std::string_view source) const {
  if (HasLook(name)) return std::string(name);
  log::Error("ThemeController: the {} theme '{}' has no ball and turret look; \"Default\" is current instead", source,
             name);
  // The fallback is not checked itself: the scene data must give "Default" both looks for the
  // current-look getters to find a record.
  return std::string(kDefaultTheme);
}

void ThemeController::OnInitialize() {
  UnlockTheme(kDefaultTheme);
  const SaveStore* store = Store();
  // Having no store ends the same way as having no saved name: "Default" is taken.
  const std::optional<std::string> saved = store ? store->LoadString(SAVEKEY_CURRENT_THEME) : std::nullopt;
  // The saved name stays in the save as it is: a theme that comes back in a later version is current again.
  currentTheme_ = saved ? Usable(*saved, "saved") : std::string(kDefaultTheme);
}

void ThemeController::SetTheme(std::string_view name) {
  // Set before the event is raised, because listeners read the new look through the current theme.
  currentTheme_ = Usable(name, "requested");
  OnThemeChanged.Invoke();
  // Saves the checked name, so a refused request stores "Default" over the earlier choice.
  if (SaveStore* store = Store()) store->SaveString(SAVEKEY_CURRENT_THEME, currentTheme_);
}

void ThemeController::UnlockTheme(std::string_view theme) {
  if (SaveStore* store = Store()) store->SaveBool(ThemeUnlockedKey(theme), true);
}

bool ThemeController::IsUnlocked(std::string_view theme) const {
  const SaveStore* store = Store();
  // Without a store this is false for every name, "Default" included, since UnlockTheme had
  // nowhere to write.
  return store && store->HasKey(ThemeUnlockedKey(theme));
}

const ThemeController::ShopTheme* ThemeController::GetShopTheme(std::string_view theme) const {
  return FindByName(shopThemes, theme);
}
const ThemeController::BallTheme* ThemeController::GetBallTheme(std::string_view theme) const {
  return FindByName(ballThemes, theme);
}
const ThemeController::TurretTheme* ThemeController::GetTurretTheme(std::string_view theme) const {
  return FindByName(turretThemes, theme);
}

std::string_view UnlockKindName(const ThemeController::ShopTheme& theme) {
  switch (theme.UnlockSocialMedia) {
    case ThemeController::SocialMedia::Facebook:
      return "facebook";
    case ThemeController::SocialMedia::Instagram:
      return "instagram";
    case ThemeController::SocialMedia::Twitter:
      return "twitter";
    case ThemeController::SocialMedia::Null:
      break;
  }
  // Reached only by themes without a network: one tied to Facebook reports "facebook" whatever its
  // name.
  return theme.Name == ThemeController::kDefaultTheme ? "default" : "gems";
}

// Matching is exact, so "facebook" gives none, which a caller can tell apart from the valid value
// Null.
std::optional<ThemeController::SocialMedia> ParseSocialMedia(std::string_view text) {
  using SocialMedia = ThemeController::SocialMedia;
  if (text == "NULL" || text == "0") return SocialMedia::Null;
  if (text == "Facebook" || text == "1") return SocialMedia::Facebook;
  if (text == "Instagram" || text == "2") return SocialMedia::Instagram;
  if (text == "Twitter" || text == "3") return SocialMedia::Twitter;
  return std::nullopt;
}

}  // namespace gf
