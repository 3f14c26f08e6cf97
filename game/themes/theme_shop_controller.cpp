/*
 * Runs the theme shop panel: builds its entries, sells a random locked theme for gems and hands
 * the unlock to the presentation. A purchase has two stages. BuyRandomTheme records the pick,
 * saves the unlock and takes the gems; FinishUnlock then computes the next price and makes the
 * theme current. In between, lastUnlockedIndex carries the pick and currentThemeCost still holds
 * the price just paid. Gem balance events refresh the labels and the buy button through
 * UpdateState.
 */
#include "game/themes/theme_shop_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/particle_effect.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_controller.h"
#include "game/ads/ad_loader_ui.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/play_sound.h"
#include "game/shop/gem_counter.h"
#include "game/shop/shop_scroller.h"
#include "game/themes/theme_controller.h"
#include "game/themes/theme_prices.h"
#include "game/themes/theme_shop_item.h"
#include "game/themes/theme_unlock_ui.h"

namespace gf {
namespace {
constexpr std::string_view kPanelName = "ThemeShopController";
}  // namespace

ThemeController* ThemeShopController::Themes() const {
  return gameController() ? gameController()->ThemeController : nullptr;
}

GemCounter* ThemeShopController::Gems() const { return gameController() ? gameController()->GemCounter : nullptr; }

bool ThemeShopController::IsOpen() const { return Object().ActiveSelf(); }

bool ThemeShopController::IncentivizedAvailable() const {
  const GameController* controller = gameController();
  return controller && controller->adController && controller->adController->IsIncentivizedAvailable();
}

// Unlocks are read afresh on each call, while the shop works with the copy in currentThemeCost,
// which OnInitialize and FinishUnlock renew.
int ThemeShopController::ComputeThemeCost() const {
  const ThemeController* themes = Themes();
  const int base = gameSettings().ThemeShopSettings.ThemeCost.start;
  if (!themes) return base;
  return ThemePrice(base, themes->ShopThemes(), [themes](std::string_view name) { return themes->IsUnlocked(name); });
}

// Network-tied themes do not count, so this can be false while the list still shows locked
// entries.
bool ThemeShopController::AnyGemThemeLocked() const {
  const ThemeController* themes = Themes();
  return themes && !PurchaseCandidates(themes->ShopThemes(), [themes](std::string_view name) {
                      return themes->IsUnlocked(name);
                    }).empty();
}

void ThemeShopController::OnInitialize() {
  SpawnItems();
  // Needed before UpdateState, which prints this price and compares the balance with it.
  currentThemeCost = ComputeThemeCost();
  UpdateState();
  if (GemCounter* gems = Gems()) {
    gemsAdded_ = gems->OnGemsAdded.Subscribe([this] { UpdateState(); });
    gemsRemoved_ = gems->OnGemsRemoved.Subscribe([this] { UpdateState(); });
  }
  if (TweenAnimation* closing = closeAnimation.Get())
    closeDone_ = closing->onComplete.Subscribe([this] { OnCloseAnimationCompleted(); });
  // A wave that has run out waits for the player to leave the theme shop before the next one starts.
  if (BallWaveSpawner* waves = gameController()->BallWaveSpawner) {
    // The spawner keeps this function, so it looks the shop up on each call instead of holding a
    // bare pointer. A shop that is gone answers false and holds no wave back.
    waves->themeShopIsOpen = [self = RefAs<ThemeShopController>()] {
      const ThemeShopController* shop = self.Get();
      return shop && shop->IsOpen();
    };
  }
}

void ThemeShopController::SpawnItems() {
  // Entries of an earlier initialisation go first, or a restart would list each theme twice.
  for (const Ref<ThemeShopItem>& entry : items_)
    if (ThemeShopItem* item = entry.Get()) GetScene().Destroy(item->Object());
  items_.clear();
  RectTransform* content = shopItemTarget.Get();
  const ThemeController* themes = Themes();
  if (!content || !shopItemTemplate || !themes) {
    log::Error("ThemeShopController: no entry template, entry list or theme controller to build the shop with");
    return;
  }
  float top = 0;
  for (const ThemeController::ShopTheme& theme : themes->ShopThemes()) {
    SceneObject* entry = GetScene().Instantiate(shopItemTemplate, &content->Object());
    ThemeShopItem* item = entry ? entry->GetComponent<ThemeShopItem>() : nullptr;
    if (!item) {
      log::Error("ThemeShopController: the entry of theme '{}' could not be built", theme.Name);
      if (entry) GetScene().Destroy(*entry);
      // The theme is left out without a gap, as top has not moved.
      continue;
    }
    item->Initialize(*this, theme);
    if (RectTransform* rect = entry->GetComponent<RectTransform>()) {
      // y falls as the list goes on. Entries 200 high with a spacing of 20 sit at 0, -220 and
      // -440, and the list becomes 660 high, the spacing after the last one included.
      rect->anchoredPosition.y = -top;
      top += rect->sizeDelta.y + entrySpacing;
    }
    items_.push_back(item->RefAs<ThemeShopItem>());
  }
  content->sizeDelta.y = top;
}

void ThemeShopController::Open() {
  // Done before the panel is activated, so it appears with the present balance and price.
  UpdateState();
  Object().SetActive(true);
  if (TweenManager* manager = tweens.Get()) manager->Restart("ThemeShop_In");
  PlaySound(gameController(), "PopupToggle");
  GameController::ReportPanel(kPanelName, true);
}

void ThemeShopController::Close() {
  // isClosing keeps a second press from restarting the tween; OnEnable and OnDisable clear it.
  if (isClosing || !IsOpen()) return;
  isClosing = true;
  PlaySound(gameController(), "PopupToggle");
  TweenManager* manager = tweens.Get();
  // A count of 0 is taken to mean that no tween started. In that case, or with no closeAnimation
  // to subscribe to, no completion would arrive and the panel would stay open with isClosing set,
  // so the close is finished here.
  if (!closeAnimation || !manager || manager->Restart("ThemeShop_Out") == 0) OnCloseAnimationCompleted();
}

void ThemeShopController::OnCloseAnimationCompleted() {
  // This makes IsOpen false, which also lets a waiting wave start.
  Object().SetActive(false);
  GameController::ReportPanel(kPanelName, false);
}

void ThemeShopController::UpdateState() {
  const GemCounter* gems = Gems();
  const int balance = gems ? gems->Gems() : 0;
  if (TextLabel* label = gemText.Get()) label->text = std::to_string(balance);
  if (TextLabel* label = themeCostText.Get()) label->text = std::to_string(currentThemeCost);
  // Both conditions matter: with 80 gems and a price of 70 the button works until the last
  // gem-sold theme is unlocked. A missing gem counter counts as a balance of 0.
  if (Button* buy = buyThemeButton.Get()) buy->interactable = balance >= currentThemeCost && AnyGemThemeLocked();
}

void ThemeShopController::BuyRandomTheme() {
  GemCounter* gems = Gems();
  ThemeController* themes = Themes();
  // The balance is tested here as well as for the button, so a call from elsewhere cannot buy on
  // too few gems.
  if (!gems || !themes || gems->Gems() < currentThemeCost) return;
  const std::vector<size_t> candidates =
      PurchaseCandidates(themes->ShopThemes(), [themes](std::string_view name) { return themes->IsUnlocked(name); });
  if (candidates.empty()) return;
  Random* random = gameController()->services.random;
  // Relies on Range leaving out its upper end: three candidates must give 0, 1 or 2. Without a
  // random source the first candidate is taken.
  const int pick = random ? random->Range(0, static_cast<int>(candidates.size())) : 0;
  // Candidates are themselves indices into the theme list: with candidates {2, 5} and a pick of 1,
  // the theme is number 5 of the list, not number 1.
  const std::string name = themes->ShopThemes()[candidates[static_cast<size_t>(pick)]].Name;
  SetLastUnlockedIndex(name);
  // Comes before RemoveGems so that listeners to the balance, which test what is still locked,
  // already find this theme unlocked.
  themes->UnlockTheme(name);
  gems->RemoveGems(currentThemeCost, "BuyTheme");
  ShowUnlockUI(name);
}

void ThemeShopController::SetLastUnlockedIndex(std::string_view themeName) {
  // Cleared first, so an unknown name leaves -1 and FinishUnlock changes no theme instead of
  // applying the previous pick again.
  lastUnlockedIndex = -1;
  const ThemeController* themes = Themes();
  if (!themes) return;
  const auto& list = themes->ShopThemes();
  for (size_t index = 0; index < list.size() && lastUnlockedIndex < 0; ++index)
    if (list[index].Name == themeName) lastUnlockedIndex = static_cast<int>(index);
}

// SetLastUnlockedIndex must have run for the same theme: FinishUnlock takes the theme from that
// index, not from this name.
void ThemeShopController::ShowUnlockUI(std::string_view themeName) {
  if (ThemeUnlockUI* presentation = themeUnlockUI.Get()) {
    presentation->Open(themeName);
    return;
  }
  // Without a presentation the unlock still completes, at once.
  log::Error("ThemeShopController: no unlock presentation; theme '{}' is made current at once", themeName);
  FinishUnlock();
}

void ThemeShopController::OnRewardedAd_Gems() {
  GameController* controller = gameController();
  AdLoaderUI* loader = controller ? controller->AdLoaderUI : nullptr;
  if (!loader) {
    log::Error("ThemeShopController: no ad loading screen; the gem video is not offered");
    return;
  }
  if (Analytics* analytics = controller->services.analytics)
    analytics->SendDesignEvent("RewardedVideos:Shown:GemBoost");
  // The answer may come after the shop is gone, so the callback looks it up again. An unwatched
  // video pays nothing and sends no completion event.
  loader->AsyncLoadRewardedVideoAd([self = RefAs<ThemeShopController>()](bool watched) {
    ThemeShopController* shop = self.Get();
    if (!shop || !watched) return;
    if (GemCounter* gems = shop->Gems()) gems->AddGems(kGemVideoReward, "GemVideoAd");
    if (ParticleEffect* particles = shop->gemParticles.Get()) particles->Play();
    if (Analytics* analytics = shop->gameController()->services.analytics)
      analytics->SendDesignEvent("RewardedVideos:Complete:GemBoost");
    PlaySound(shop->gameController(), "GemPop");
  });
}

void ThemeShopController::FinishUnlock() {
  // The unlock is already saved, so it is counted: with a base of 50, "Default" and one bought
  // theme give 50 + 20 - 10 = 60.
  currentThemeCost = ComputeThemeCost();
  ThemeController* themes = Themes();
  const int count = themes ? static_cast<int>(themes->ShopThemes().size()) : 0;
  // An index that passes also proves that count is at least 1, so the division below is never by
  // zero.
  if (themes && lastUnlockedIndex >= 0 && lastUnlockedIndex < count) {
    themes->SetTheme(themes->ShopThemes()[static_cast<size_t>(lastUnlockedIndex)].Name);
    // The position falls from 1 in equal steps: with five themes, index 0 scrolls to 1 and index 4
    // to 1 - 4 * 0.2 = 0.2.
    if (ShopScroller* scroller = shopScroller.Get())
      scroller->Scroll(1, 1 - static_cast<float>(lastUnlockedIndex) * (1 / static_cast<float>(count)));
  }
  UpdateState();
}

void ThemeShopController::Update() {
  SceneObject* video = extraGemsButton.Get();
  const bool offered = IncentivizedAvailable();
  // The object is touched only when the offer has changed, not on each update.
  if (video && video->ActiveSelf() != offered) video->SetActive(offered);
}

}  // namespace gf
