#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/economy/big_value.h"

namespace gf {

class Button;
class DraggableShape;
class GridCell;
class Image;
class SceneObject;
class ShopController;
class TextLabel;

// One entry of the shop: it shows one rank's shape, its price or the wave at which it unlocks, buys a shape of
// its rank onto the first free cell, and, on the highest buyable rank, offers a free shape for a rewarded video.
// The shop controller builds one per rank from its entry template and sets its lock and picture.
class ShopItem : public Component {
 public:
  // "SpawnedShapeCount_Rank" + rank: shapes of the rank bought or granted; rank 0's is the shape spawner's too.
  static constexpr std::string_view SAVEKEY_SPAWNED_SHAPE_COUNT = "SpawnedShapeCount_Rank";
  static std::string SpawnedShapeCountKey(int rank);
  // Canvas units per world unit of the shape shown in the entry.
  static constexpr float kPictureScale = 120;

  // Scene-set (the entry template).
  Ref<Image> image;  // flat picture of the shape, tinted lockedSpriteColor; parent of the shape shown
  Ref<Button> button;
  Ref<Button> rewardedButton;
  Ref<TextLabel> buttonText;  // its authored text is the price template, with "[value]"
  Ref<SceneObject> unlockedState;
  Ref<SceneObject> lockedState;
  Color lockedSpriteColor{0.1f, 0.08f, 0.25f, 1};
  Ref<TextLabel> lockedRankText;  // its authored text is a term whose translation holds "[value]"
  Ref<SceneObject> massDiscountIcon;
  // What the rank is and what one strike on it earns before boosts; each authored with "[value]", or with a
  // term whose translation holds it. Either may be absent.
  Ref<TextLabel> rankText;
  Ref<TextLabel> earningText;

  int rank = 0;
  int spawnedShapeCount = 0;
  Ref<SceneObject> realSprite;
  std::optional<std::string> originalButtonText;
  std::optional<std::string> originalLockedRankText;

  bool Locked() const { return locked; }
  // BasePrices[rank], grown by PriceMultiplier n + 1 times once n = spawnedShapeCount >= 1, x 0.75 while the mass
  // discount runs.
  BigValue Cost() const;

  // Sets the entry up for its rank with the shape instance it shows (made from the rank's template under this
  // entry): the instance becomes a picture inside the UI (scaled, no colliders, no dragging), the texts'
  // templates are kept, and the entry's pressable objects are named "ShopItem.<rank>.button" and
  // "ShopItem.<rank>.rewardedButton".
  void Initialize(ShopController& shop, int rank, SceneObject& instance);
  void SetLockedState(bool isLocked);
  // The real shape shows when visible or the rank is buyable; otherwise only the tinted flat picture.
  void SetSpriteVisible(bool visible);
  void SetIncentivizedAdVisible(bool visible);
  // Reloads the count, fills the price and unlock-wave texts and enables the buy button when affordable.
  void RefreshUI();
  // The buy button's press: with no free cell, the board-full notice; otherwise, when the balance covers the price, the
  // price is taken and a shape of the rank appears on the first free cell. Plays "Purchase" unless the board
  // was full.
  void Buy();
  // The free-shape button's press: a rewarded video, and on success a free shape of the rank on the first free cell,
  // which starts the shop's free-shape cooldown and closes the shop.
  void OnRewardedAd();
  // Makes a shape of the rank on the cell, saves the board and counts it. Null when it could not be made.
  DraggableShape* Spawn(GridCell& targetCell);
  // The rewarded video's answer: true when it was watched to the end.
  void OnFreeShapeResult(bool watched);

 protected:
  // While the shop is open: the buy button, the discount marker and the free-shape button follow the state.
  void Update() override;

 private:
  int SavedCount() const;
  // Fills the rank and earning labels, which change with nothing but the rank.
  void ShowRankAndEarning(const ShopController& shop);

  Ref<ShopController> shop_;
  bool locked = true;
};

}  // namespace gf
