#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/services/date_time.h"
#include "game/core/game_behaviour.h"
#include "game/economy/big_value.h"
#include "game/shop/shop_unlocks.h"

namespace gf {

struct GameSettingsRecord;

class Button;
class NotificationUI;
class RectTransform;
class SaveStore;
class SceneObject;
class ShopItem;
class ShopScroller;
class TextLabel;
class TweenAnimation;
class TweenManager;

// The shape shop: a scrolling panel with one entry per rank. It decides which ranks are buyable at the current
// wave, prices every rank, runs the two boosts a rewarded video pays for (the mass discount, a 25 % cut on every
// price for a while, and the free shape, followed by a cooldown), opens and closes the panel, and points the
// player at a newly unlocked rank or at the discounted prices. Discount and cooldown run on the trusted clock,
// so they hold across restarts. This component sits on the panel's own object: the panel is open while that
// object is active.
class ShopController : public GameBehaviour {
 public:
  static constexpr std::string_view SAVEKEY_MASS_DISCOUNT_END = "massDiscountEnd";
  static constexpr std::string_view SAVEKEY_FREE_SHAPE_COOLDOWN = "freeShapeCooldownStart";
  static constexpr std::string_view SAVEKEY_SHOP_OPENED = "shopOpened";
  // + the entry index in decimal.
  static constexpr std::string_view SAVEKEY_UNLOCK_ANIM_PLAYED = "unlockAnimPlayed_";
  static std::string UnlockAnimPlayedKey(int entryIndex);

  // Scene-set.
  ObjectTemplate itemTemplate;     // one entry; carries a ShopItem on its root
  Ref<RectTransform> contentRoot;  // the scroll view's content; entries are laid out down it, rank 0 at the top
  Ref<ShopScroller> shopScroller;
  Ref<Button> massDiscountButton;
  Ref<SceneObject> massDiscountInactive;
  Ref<SceneObject> massDiscountActive;
  Ref<TextLabel> massDiscountTimer;  // "mm:ss" left of the discount
  Ref<NotificationUI> notificationUI;
  // The closing tween ("Shop_Out") on the panel; the panel is deactivated when it completes.
  Ref<TweenAnimation> closeAnimation;
  Ref<TweenManager> tweens;
  // Canvas units between two entries.
  float entrySpacing = 0;

  // One entry per rank, index = rank; built by OnInitialize.
  std::vector<Ref<ShopItem>> shopItems;
  DateTime freeShapeCooldownStart;
  DateTime freeShapeCooldownEnd;
  DateTime massDiscountEnd;
  // The trusted-clock time of the pause in progress, and whether the discount ran when it began.
  DateTime pauseStartTime;
  bool pauseDuringDiscount = false;
  bool isClosing = false;

  bool IsOpen() const;
  bool Unlocked() const;
  bool DiscountActive() const;
  bool FreeShapeActive() const;
  // A new rank became buyable at the current wave.
  bool ShapeUnlockedThisWave() const;

  // Refreshes the entries, shows the panel ("Shop_In", "PopupToggle"); the first opening ever is recorded, and a
  // rank unlocked this wave is pointed at once, at the first opening after the first.
  void Open();
  // Starts the closing tween ("Shop_Out", "PopupToggle") unless a close is under way or the panel is closed.
  void Close();
  // The number of buyable ranks (ranks 0 ... result - 1).
  int GetHighestUnlockedShapeRank() const;
  // The unlock rule the settings give the shop.
  static ShopUnlocks UnlocksUnder(const GameSettingsRecord& settings);
  // The current price of one more shape of the rank (the discount included), after refreshing the entries.
  BigValue GetShapeCost(int index);
  // The mean price of the buyable ranks; 0 when none is.
  BigValue GetAverageShapeCost();
  // Lock, picture and free-shape offer of every entry.
  void UpdateShopState();

  // The mass-discount button: a rewarded video, and on success MassDiscountDurationSeconds more of discount.
  void OnRewardedAd_MassDiscount();
  // Extends the discount by the seconds (from now when none runs), never beyond 450 s ahead; saved.
  void AddMassDiscountSeconds(int seconds);
  // A free shape was paid out: its cooldown starts now (saved) and the shop closes.
  void OnFreeShapeCompleted();
  // The board has no free cell: the notice.
  void OnGridFull();
  // The closing tween's end.
  void OnCloseAnimationCompleted();

  // The game's pause and its end: the whole time paused is given back to a discount that ran when the pause
  // began; a pause never starts a discount.
  void OnGamePause();
  void OnGamePauseEnd();

  DateTime GetCurrentTime() const;

 protected:
  // Builds the entries (again on every restart), loads the discount end, refreshes, listens to pauses.
  void OnInitialize() override;
  // Refreshes the entries at every wave start from the first time the panel runs.
  void Start() override;
  void Update() override;
  // The panel shows while this object is active.
  void OnEnable() override;
  void OnDisable() override;

 private:
  ShopUnlocks Unlocks() const;
  int CurrentWave() const;
  SaveStore* Store() const;
  bool IncentivizedAvailable() const;
  void BuildEntries();
  void LoadFreeShapeTime();
  void UpdateIncentivizedAd();
  void SaveDiscountEnd();
  Routine UnlockAnimation(int unlockedIndex);
  // The list's position that shows entry index at the viewport's top, cutting no entry there.
  float EntryInSightPosition(int index) const;
  Routine MassDiscountAnimation();

  Connection pause_;
  Connection pauseEnd_;
  Connection waveStarted_;
  Connection closeDone_;
};

}  // namespace gf
