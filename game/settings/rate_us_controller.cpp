/*
 * Decides after each counted run whether to ask for a rating, and holds back the caller's callback
 * until the popup is answered. Awake ties the component to the game controller, OnInitialize loads
 * the stored state, and HandleRateUs starts a routine that waits on answeredRateUs, which
 * OnRequestAnswer sets. The setters change the member and the store together.
 */
#include "game/settings/rate_us_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/services/links.h"
#include "game/core/game_controller.h"
#include "game/persistence/save_controller.h"
#include "game/settings/rate_us_count.h"
#include "game/settings/ui_rate_us.h"

namespace gf {

void RateUsController::Awake() {
  GameController* controller = BaseGameController::gameController;
  if (!controller) {
    log::Error("RateUsController on '{}': no game controller has woken; it is never initialised", Object().Name());
    return;
  }
  controller->rateUsController = this;
  controller->AddRestartListener(*this);
}

ISaveController* RateUsController::saveGame() const {
  const GameController* controller = gameController();
  return controller ? controller->saveGame : nullptr;
}

void RateUsController::OnInitialize() {
  data = gameSettings().rateUs;
  ISaveController* store = saveGame();
  // With nothing stored the count starts at minimumRuns, so data must be filled first. If that is
  // 3, two runs leave 2 and then 1, and the third prompts.
  requestCountdown_ = store ? store->GetInt(SAVEKEY_REQUEST_COUNT, data.minimumRuns) : data.minimumRuns;
  requestEnabled_ = store ? store->GetInt(SAVEKEY_ENABLED, 1) != 0 : true;
  rateUsTries_ = store ? store->GetInt(SAVEKEY_TRIES, 0) : 0;
}

void RateUsController::set_nextRequestCountdown(int value) {
  requestCountdown_ = value;
  if (ISaveController* store = saveGame()) store->SetInt(SAVEKEY_REQUEST_COUNT, value);
}

void RateUsController::set_requestEnabled(bool value) {
  requestEnabled_ = value;
  if (ISaveController* store = saveGame()) store->SetInt(SAVEKEY_ENABLED, value ? 1 : 0);
}

void RateUsController::set_rateUsTries(int value) {
  rateUsTries_ = value;
  if (ISaveController* store = saveGame()) store->SetInt(SAVEKEY_TRIES, value);
}

void RateUsController::HandleRateUs(std::function<void()> callback) {
  StartRoutine(HandleRateUsRoutine(std::move(callback)));
}

// The callback is taken by value so that the coroutine owns it across the wait.
Routine RateUsController::HandleRateUsRoutine(std::function<void()> callback) {
  const RateUsRun run = CountRateUsRun(requestCountdown_, requestEnabled_, data.intervalRuns);
  // Stored before the popup shows, so the next interval is already counting while the player
  // decides.
  if (requestEnabled_) set_nextRequestCountdown(run.countdown);
  UIRateUs* popup = uiRateUS.Get();
  if (run.prompt && popup) {
    // Cleared before Show, or the answer to an earlier prompt would end the wait at once.
    answeredRateUs = false;
    const Ref<RateUsController> self = RefAs<RateUsController>();
    popup->Show([self](int answer) {
      if (RateUsController* controller = self.Get()) controller->OnRequestAnswer(answer);
    });
    co_await WaitUntil([this] { return answeredRateUs; });
  } else if (run.prompt) {
    log::Error("RateUsController: a prompt is due but the scene has no rate-us popup");
  }
  if (callback) callback();
}

void RateUsController::OnRequestAnswer(int answer) {
  if (answer == UIRateUs::kLater) {
    set_requestEnabled(true);
  } else if (answer == UIRateUs::kNo) {
    set_requestEnabled(false);
  } else if (answer == UIRateUs::kYes) {
    set_requestEnabled(false);
    OpenStorePage();
  }
  // Set for an unknown answer too, since the waiting routine would otherwise never reach its
  // callback.
  answeredRateUs = true;
}

void RateUsController::OpenStorePage() const {
  const GameController* controller = gameController();
  Links* links = controller ? controller->services.links : nullptr;
  if (!links) {
    log::Error("RateUsController: no way to open the store page here");
    return;
  }
  links->OpenStorePage(storePageAddress, applicationId);
}

}  // namespace gf
