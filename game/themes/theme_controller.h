#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "game/core/game_behaviour.h"

namespace gf {

class SaveStore;

// The looks of the ball and of the turret, by theme name: which one is current, which are unlocked, and the
// announcement of every change, on which the wave spawner swaps its ball and the turret its three pieces.
// "Default" is always unlocked and current until the player picks another.
class ThemeController : public GameBehaviour {
 public:
  static constexpr std::string_view SAVEKEY_CURRENT_THEME = "currentTheme";  // string
  // bool, existence only; the theme name follows ("themeUnlocked_Default").
  static constexpr std::string_view SAVEKEY_THEME_UNLOCKED = "themeUnlocked_";
  static constexpr std::string_view kDefaultTheme = "Default";

  static std::string ThemeUnlockedKey(std::string_view theme) {
    return std::string(SAVEKEY_THEME_UNLOCKED) + std::string(theme);
  }

  // How a theme is unlocked: bought with gems in the theme shop (Null), or by visiting the publisher's page on
  // that network. Stored as a 32-bit number in designers' data.
  enum class SocialMedia : int32_t { Null = 0, Facebook = 1, Instagram = 2, Twitter = 3 };

  struct ShopTheme {
    std::string Name;               // the key shared by the three records
    ObjectTemplate BallTemplate;    // the ball shown on the theme's shop entry (optional)
    ObjectTemplate TurretTemplate;  // the turret shown on the theme's shop entry (optional)
    ObjectTemplate UnlockTemplate;  // the presentation of the unlock screen
    SocialMedia UnlockSocialMedia = SocialMedia::Null;
  };
  struct BallTheme {
    std::string Name;
    ObjectTemplate BallTemplate;  // the ball the wave spawner makes while this theme is current
  };
  struct TurretTheme {
    std::string Name;
    std::string BarrelSprite;
    std::string UnderBarrelSprite;
    std::string BaseSprite;
    // The colour the three pieces are drawn in; none keeps the scene's own.
    std::optional<Color> Tint;
  };

  // Raised by every SetTheme, before the name is saved.
  Event<> OnThemeChanged;

  // Scene-set, in display order.
  std::vector<ShopTheme> shopThemes;
  std::vector<BallTheme> ballThemes;
  std::vector<TurretTheme> turretThemes;

  const std::string& CurrentTheme() const { return currentTheme_; }
  const std::vector<ShopTheme>& ShopThemes() const { return shopThemes; }
  const std::vector<BallTheme>& BallThemes() const { return ballThemes; }
  const std::vector<TurretTheme>& TurretThemes() const { return turretThemes; }

  // Makes the theme current, raises OnThemeChanged (also for the current name) and saves the name. A name
  // without a ball and a turret look is logged and "Default" is made current instead.
  void SetTheme(std::string_view name);
  // Saves true under "themeUnlocked_" + theme. Unlocks only grow.
  void UnlockTheme(std::string_view theme);
  // The key "themeUnlocked_" + theme exists.
  bool IsUnlocked(std::string_view theme) const;

  // The first record of that name (exact, case-sensitive), or null.
  const ShopTheme* GetShopTheme(std::string_view theme) const;
  const BallTheme* GetBallTheme(std::string_view theme) const;
  const TurretTheme* GetTurretTheme(std::string_view theme) const;
  const ShopTheme* GetCurrentShopTheme() const { return GetShopTheme(currentTheme_); }
  const BallTheme* GetCurrentBallTheme() const { return GetBallTheme(currentTheme_); }
  const TurretTheme* GetCurrentTurretTheme() const { return GetTurretTheme(currentTheme_); }
  // The theme has both a ball and a turret look, so it can be current.
  bool HasLook(std::string_view theme) const { return GetBallTheme(theme) && GetTurretTheme(theme); }

 protected:
  // Unlocks "Default" and takes the saved current theme (or "Default"). Raises nothing: the spawner and the
  // turret read the current theme at their own initialisation, which comes later.
  void OnInitialize() override;

 private:
  SaveStore* Store() const;
  // The name itself when it has a look, else "Default" (logged with the reason).
  std::string Usable(std::string_view name, std::string_view source) const;

  std::string currentTheme_ = std::string(kDefaultTheme);
};

// The report's and the data file's name of an unlock: "gems", "facebook", "instagram", "twitter"; "default" for
// the theme named "Default".
std::string_view UnlockKindName(const ThemeController::ShopTheme& theme);
// Parses "NULL"/"Facebook"/"Instagram"/"Twitter" (or their numbers 0-3 as text); none for anything else.
std::optional<ThemeController::SocialMedia> ParseSocialMedia(std::string_view text);

}  // namespace gf
