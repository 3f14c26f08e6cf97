/*
 * Mirrors the shop's state onto the button every frame, once the shop is initialized. A press
 * checks again that the shop is unlocked before opening it.
 */
#include "game/shop/shop_button_ui.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/shop/shop_controller.h"

namespace gf {

void ShopButtonUI::Open() {
  ShopController* shop = shopController.Get();
  if (!shop || !shop->Unlocked()) return;
  shop->Open();
  if (SceneObject* dot = notification.Get()) dot->SetActive(false);
}

void ShopButtonUI::Update() {
  const ShopController* shop = shopController.Get();
  Button* pressed = button.Get();
  if (!shop || !shop->IsInitialized() || !pressed) return;
  pressed->Object().SetActive(shop->Unlocked());
  // One running boost is not enough to clear the dot: it stays until free shape and discount are
  // both active.
  if (SceneObject* dot = notification.Get()) dot->SetActive(!shop->FreeShapeActive() || !shop->DiscountActive());
  pressed->interactable = !shop->IsOpen();
}

}  // namespace gf
