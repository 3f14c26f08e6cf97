/*
 * Show arms a countdown, and Update runs it out and then plays the notice's tween backwards.
 */
#include "game/shop/notification_ui.h"

#include "engine/core/frame_time.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/play_sound.h"

namespace gf {

void NotificationUI::Show() {
  Object().SetActive(true);
  TweenManager* manager = tweens.Get();
  // Tested before timer is set below: a positive value means the notice is already up.
  if (timer <= 0 && manager) manager->Restart(Object(), "Notification");
  timer = gameController ? static_cast<float>(gameController->gameSettings().NotificationSettings.ShowDuration) : 0;
  PlaySound(gameController, "Cancel");
}

void NotificationUI::Update() {
  if (timer <= 0) return;
  timer -= Time().deltaTime;
  // Passed only in the frame that uses up the time, so the backward tween starts once per showing.
  if (timer > 0) return;
  if (TweenManager* manager = tweens.Get()) manager->PlayBackwards(Object(), "Notification");
}

}  // namespace gf
