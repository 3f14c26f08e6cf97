/*
 * Runs the unlock presentation from opening to hand-over. Open activates the panel, spawns the
 * theme's template, mutes the effects category and starts the skip delay; Close starts PlayClose,
 * which reverses the tween, restores the volume, waits, clears up and calls the shop's
 * FinishUnlock. closing_ marks a close that has begun, and the two routine handles let a new Open
 * stop whatever the previous one left running.
 */
#include "game/themes/theme_unlock_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/services/sound_manager.h"
#include "engine/tween/tween_manager.h"
#include "game/core/game_controller.h"
#include "game/core/play_sound.h"
#include "game/themes/theme_controller.h"
#include "game/themes/theme_shop_controller.h"

namespace gf {
namespace {
constexpr std::string_view kPanelName = "ThemeUnlockUI";
// Time the reversed opening tween gets before the panel is cleared and hidden.
constexpr float kCloseSeconds = 0.25f;
}  // namespace

GameController* ThemeUnlockUI::Controller() const {
  const ThemeShopController* shop = themeShop.Get();
  return shop ? shop->gameController() : nullptr;
}

bool ThemeUnlockUI::IsOpen() const { return Object().ActiveSelf(); }

void ThemeUnlockUI::Open(std::string_view theme) {
  GameController* controller = Controller();
  // Opened again while it shows, the volume to give back is still the one from before the first opening.
  const bool alreadyShowing = IsOpen() && !closing_;
  // A close still waiting must be stopped, or its tail would destroy the new presentation and hide
  // the panel. alreadyShowing is read above because the next lines change both of its inputs.
  StopRoutine(close_);
  Object().SetActive(true);
  closing_ = false;
  const ThemeController* themes = controller ? controller->ThemeController : nullptr;
  const ThemeController::ShopTheme* record = themes ? themes->GetShopTheme(theme) : nullptr;
  // A missing presentation is logged but the panel still opens, so closing it still leads to
  // FinishUnlock.
  if (SceneObject* parent = spawnParent.Get(); parent && record && record->UnlockTemplate)
    GetScene().Instantiate(record->UnlockTemplate, parent);
  else
    log::Error("ThemeUnlockUI: theme '{}' has no presentation to show", theme);
  if (TweenManager* manager = tweens.Get()) manager->Restart("ThemeUnlock_In");
  // An earlier countdown left running would set canSkip too soon for this presentation.
  StopRoutine(skipDelay_);
  skipDelay_ = StartRoutine(SkipDelay());
  if (SoundManager* sound = controller ? controller->services.sound : nullptr) {
    // A reopening during the close reads the volume afresh, since PlayClose gives it back before
    // its wait.
    if (!alreadyShowing) soundFXVolume = sound->GetCategoryVolume(kSoundFx);
    sound->SetCategoryVolume(kSoundFx, 0);
  }
  PlaySound(controller, "ThemeUnlock");
  GameController::ReportPanel(kPanelName, true);
}

Routine ThemeUnlockUI::SkipDelay() {
  canSkip = false;
  co_await WaitSeconds(skipDelay);
  canSkip = true;
}

void ThemeUnlockUI::OnPointerUp(const PointerEventData&) {
  // A release during the delay is dropped, not remembered; the player has to release again
  // afterwards.
  if (canSkip) Close();
}

void ThemeUnlockUI::Close() {
  // Does not look at canSkip, so a control bound to it can close the panel during the delay.
  // closing_ stays set after the panel has gone, until the next Open clears it.
  if (closing_ || !IsOpen()) return;
  closing_ = true;
  canSkip = false;
  close_ = StartRoutine(PlayClose());
}

Routine ThemeUnlockUI::PlayClose() {
  GameController* controller = Controller();
  if (TweenManager* manager = tweens.Get()) manager->PlayBackwards("ThemeUnlock_In");
  if (SoundManager* sound = controller ? controller->services.sound : nullptr)
    sound->SetCategoryVolume(kSoundFx, soundFXVolume);
  co_await WaitSeconds(kCloseSeconds);
  if (SceneObject* parent = spawnParent.Get())
    for (size_t i = 0; i < parent->ChildCount(); ++i) GetScene().Destroy(parent->Child(i));
  // Nothing is awaited from here on, so the report and the hand-over to the shop follow in the
  // same step.
  Object().SetActive(false);
  GameController::ReportPanel(kPanelName, false);
  if (ThemeShopController* shop = themeShop.Get()) shop->FinishUnlock();
}

}  // namespace gf
