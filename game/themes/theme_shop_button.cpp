/*
 * Opens the theme shop and drives the dot on its button. Subscribe reaches the gem counter through
 * the shop and its game controller, and succeeds only once the counter is initialised; Start tries
 * first and Update retries until it works. From then on the balance events call Evaluate, which
 * works out the dot afresh.
 */
#include "game/themes/theme_shop_button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/shop/gem_counter.h"
#include "game/themes/theme_controller.h"
#include "game/themes/theme_prices.h"
#include "game/themes/theme_shop_controller.h"

namespace gf {

void ThemeShopButton::Open() {
  // The shop builds its entries and price in OnInitialize, so a press before that does nothing.
  if (ThemeShopController* shop = themeShopController.Get(); shop && shop->IsInitialized()) shop->Open();
}

bool ThemeShopButton::Subscribe() {
  const ThemeShopController* shop = themeShopController.Get();
  GameController* controller = shop ? shop->gameController() : nullptr;
  GemCounter* gems = controller ? controller->GemCounter : nullptr;
  // Tested before either subscription is made, so a failed try leaves nothing behind and can be
  // repeated.
  if (!gems || !gems->IsInitialized()) return false;
  gemsAdded_ = gems->OnGemsAdded.Subscribe([this] { Evaluate(); });
  gemsRemoved_ = gems->OnGemsRemoved.Subscribe([this] { Evaluate(); });
  return true;
}

void ThemeShopButton::Start() {
  if (Subscribe()) {
    reviewed_ = true;
    Evaluate();
  }
}

void ThemeShopButton::Update() {
  // reviewed_ is tested first; otherwise each update would subscribe again.
  if (reviewed_ || !Subscribe()) return;
  reviewed_ = true;
  Evaluate();
}

void ThemeShopButton::Evaluate() {
  const ThemeShopController* shop = themeShopController.Get();
  const GameController* controller = shop ? shop->gameController() : nullptr;
  const GemCounter* gems = controller ? controller->GemCounter : nullptr;
  const ThemeController* themes = controller ? controller->ThemeController : nullptr;
  SceneObject* dot = notification.Get();
  if (!gems || !themes || !dot) return;
  // With a base of 50 and a shop price of 70, a balance of 60 already counts as affordable here.
  const bool affordable = gems->Gems() >= controller->gameSettings().ThemeShopSettings.ThemeCost.start;
  dot->SetActive(affordable && AnyThemeLocked(themes->ShopThemes(),
                                              [themes](std::string_view name) { return themes->IsUnlocked(name); }));
}

}  // namespace gf
