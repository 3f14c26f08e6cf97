/*
 * Offers the shape purchase through one button. Each update writes the spawner's present price,
 * enables the button when the balance covers it and shows the tutorial hand in wave 2. Once the
 * shop is unlocked the object switches itself off. A press looks for room on the board first, then
 * either shows the notice or buys.
 */
#include "game/shop/shape_purchase_ui.h"

#include "engine/core/scene_object.h"
#include "engine/services/text_template.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/shape_spawner.h"
#include "game/core/balance.h"
#include "game/core/game_controller.h"
#include "game/core/play_sound.h"
#include "game/economy/big_value_counter.h"
#include "game/shop/notification_ui.h"
#include "game/shop/shop_controller.h"
#include "game/tutorial/tutorial_hand_press.h"

namespace gf {

void ShapePurchaseUI::Update() {
  ShapeSpawner* spawner = gameController ? gameController->ShapeSpawner : nullptr;
  if (!spawner || !spawner->IsInitialized()) return;
  const BigValue cost = spawner->Cost();
  if (TextLabel* label = textField.Get()) label->text = FillValue(baseText, cost.ValueString());
  const BigValueCounter* balance = Balance(gameController);
  // A balance equal to the cost is enough; without a balance counter nothing is affordable.
  const bool affordable = balance && cost <= balance->LastValue();
  if (Button* pressed = button.Get()) pressed->interactable = affordable;
  const BallWaveSpawner* waves = gameController->BallWaveSpawner;
  ShowHand(waves && waves->CurrentWave() == 2 && affordable);
  if (const ShopController* shop = gameController->ShopController; shop && shop->IsInitialized() && shop->Unlocked())
    Object().SetActive(false);
}

void ShapePurchaseUI::ShowHand(bool shown) {
  TutorialHandPress* hand = tutorialHand.Get();
  // Update calls this every frame, so only a change gets through; otherwise Show or Hide would be
  // called again each frame.
  if (!hand || shown == handShown_) return;
  handShown_ = shown;
  if (shown) {
    hand->Object().SetActive(true);
    hand->Show();
  } else {
    hand->Hide();
  }
}

void ShapePurchaseUI::OnButtonPressed() {
  ShapeSpawner* spawner = gameController ? gameController->ShapeSpawner : nullptr;
  if (!spawner || !spawner->IsInitialized()) return;
  // A full board ends the press here, before BuyShape, so neither the buy tween nor the purchase
  // sound plays.
  if (!spawner->CanSpawnShape()) {
    if (NotificationUI* notice = notificationUI.Get()) notice->Show();
    return;
  }
  spawner->BuyShape();
  Button* pressed = button.Get();
  if (TweenManager* manager = tweens.Get(); manager && pressed) manager->Restart(pressed->Object(), "UI_Buy");
  PlaySound(gameController, "Purchase");
}

}  // namespace gf
