#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class Button;
class GemCounter;
class ParticleEffect;
class RectTransform;
class SceneObject;
class ShopScroller;
class TextLabel;
class ThemeController;
class ThemeShopItem;
class ThemeUnlockUI;
class TweenAnimation;
class TweenManager;

// The theme shop: a panel listing every shop theme, selling a random locked gem-sold theme for a price that
// rises by 10 gems with every purchase, paying 25 gems for a rewarded video, and presenting every unlock before
// the new theme becomes current. This component sits on the panel's own object: the panel is open while that
// object is active.
class ThemeShopController : public GameBehaviour {
 public:
  static constexpr int kGemVideoReward = 25;

  // Scene-set.
  ObjectTemplate shopItemTemplate;  // one entry; carries a ThemeShopItem on its root
  Ref<TextLabel> gemText;
  Ref<TextLabel> themeCostText;
  Ref<Button> buyThemeButton;
  Ref<ParticleEffect> gemParticles;
  Ref<SceneObject> extraGemsButton;
  Ref<RectTransform> shopItemTarget;  // the entries are laid out down it, in list order
  Ref<ThemeUnlockUI> themeUnlockUI;
  Ref<ShopScroller> shopScroller;
  // The closing tween ("ThemeShop_Out") on the panel; the panel is deactivated when it completes.
  Ref<TweenAnimation> closeAnimation;
  Ref<TweenManager> tweens;
  float entrySpacing = 0;  // canvas units between two entries

  bool isClosing = false;
  int currentThemeCost = 0;
  int lastUnlockedIndex = -1;

  bool IsOpen() const;
  const std::vector<Ref<ThemeShopItem>>& Items() const { return items_; }

  // Refreshes, shows the panel ("ThemeShop_In", "PopupToggle").
  void Open();
  // Starts the closing tween ("ThemeShop_Out", "PopupToggle") unless a close is under way or the panel is closed.
  void Close();
  // Gem balance, price, and whether the buy button may be pressed.
  void UpdateState();
  // Unlocks a random locked gem-sold theme for currentThemeCost gems and presents it; nothing when the balance
  // is short or nothing is left to sell.
  void BuyRandomTheme();
  // lastUnlockedIndex = the index of the first shop theme of that name (-1 when none).
  void SetLastUnlockedIndex(std::string_view themeName);
  void ShowUnlockUI(std::string_view themeName);
  // A rewarded video for kGemVideoReward gems.
  void OnRewardedAd_Gems();
  // The presentation has closed: the new price, the new theme current, the list scrolled to it.
  void FinishUnlock();
  // The closing tween's end.
  void OnCloseAnimationCompleted();

  // Some gem-sold theme is still locked.
  bool AnyGemThemeLocked() const;

 protected:
  // Builds the entries (again on every restart), computes the price and listens to the gem balance.
  void OnInitialize() override;
  // The gem video button follows the ad network's offer.
  void Update() override;
  void OnEnable() override { isClosing = false; }
  void OnDisable() override { isClosing = false; }

 private:
  ThemeController* Themes() const;
  GemCounter* Gems() const;
  int ComputeThemeCost() const;
  void SpawnItems();
  bool IncentivizedAvailable() const;

  std::vector<Ref<ThemeShopItem>> items_;
  Connection gemsAdded_;
  Connection gemsRemoved_;
  Connection closeDone_;
};

}  // namespace gf
